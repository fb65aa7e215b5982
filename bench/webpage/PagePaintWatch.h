// Watches an area of the X screen (the root window's pixels, where a person sees them) on a thread and an X
// connection of its own, so that looking costs the watched program's event loop nothing. Each look counts
// the area's new ink: pixels dark now that were not dark in the first look, such as a page's text drawn
// where the screen before showed none.
#pragma once

#include <QRect>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

class PagePaintWatch {
public:
    using Clock = std::chrono::steady_clock;
    struct Look {
        Clock::time_point at;
        int ink = 0;
    };

    // Starts looking at `area` (screen pixels) on the display that DISPLAY names.
    explicit PagePaintWatch(const QRect &area);
    ~PagePaintWatch();
    PagePaintWatch(const PagePaintWatch &) = delete;
    PagePaintWatch &operator=(const PagePaintWatch &) = delete;

    // False when the display could not be reached or its pixels read.
    bool ok() const { return !m_failed; }
    std::vector<Look> looks() const;

private:
    void run();

    QRect m_area;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_failed{false};
    mutable std::mutex m_mutex;
    std::vector<Look> m_looks;
    std::thread m_thread;
};
