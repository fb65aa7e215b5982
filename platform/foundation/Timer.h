// Owns one timer of a scheduler and cancels it when destroyed. Move-only.
#pragma once

#include "platform/foundation/Scheduler.h"

#include <memory>

namespace pf {

class Timer {
public:
    Timer() = default;
    ~Timer();
    Timer(Timer &&other) noexcept;
    Timer &operator=(Timer &&other) noexcept;
    Timer(const Timer &) = delete;
    Timer &operator=(const Timer &) = delete;

    // Starts a timer on the shared scheduler (see Scheduler::after / every).
    static Timer after(double seconds, QObject *context, std::function<void()> fn);
    static Timer every(double seconds, QObject *context, std::function<void()> fn);
    // Takes over a timer already started on `scheduler`.
    Timer(Scheduler &scheduler, TimerId id);

    void cancel();
    // Whether this handle holds a timer; a fired one-shot timer still counts until cancelled or reset.
    bool isSet() const { return m_id != 0; }
    TimerId id() const { return m_id; }

private:
    Scheduler *m_scheduler = nullptr;
    std::weak_ptr<void> m_lifetime;
    TimerId m_id = 0;
};

} // namespace pf
