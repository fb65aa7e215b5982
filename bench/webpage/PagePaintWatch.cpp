/*
 * A thread samples the area from the root window through its own X connection. The first grab's
 * dark pixels become the baseline, and each later grab counts the pixels dark now that were not
 * dark then. Each count is appended with its time under the mutex, and looks() copies the list
 * under the same lock. The destructor raises the stop flag and joins the thread.
 */
#include "PagePaintWatch.h"

#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {

// Text and the dark parts of pictures; the greys of blank areas, spinners and lines are lighter.
bool pagePaintDark(uint32_t pixel)
{
    // The three channels come from the low 24 bits. A pixel is dark only when all of them are
    // below 110, so 0x6E6E6E (110 each) is not dark.
    const int red = (pixel >> 16) & 0xff;
    const int green = (pixel >> 8) & 0xff;
    const int blue = pixel & 0xff;
    return red < 110 && green < 110 && blue < 110;
}

} // namespace

// m_thread is the last member, so the area, the flags, the mutex and the list all exist before
// run() starts.
PagePaintWatch::PagePaintWatch(const QRect &area) : m_area(area), m_thread([this] { run(); }) {}

PagePaintWatch::~PagePaintWatch()
{
    // The flag is checked once per look, so join can wait for one grab plus the 5 ms sleep.
    m_stop = true;
    m_thread.join();
}

std::vector<PagePaintWatch::Look> PagePaintWatch::looks() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_looks;
}

void PagePaintWatch::run()
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        m_failed = true;
        xcb_disconnect(connection);
        return;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    std::vector<bool> darkAtFirst;
    while (!m_stop) {
        const xcb_get_image_cookie_t cookie =
            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, int16_t(m_area.x()),
                          int16_t(m_area.y()), uint16_t(m_area.width()), uint16_t(m_area.height()), ~0u);
        std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(
            xcb_get_image_reply(connection, cookie, nullptr), &std::free);
        // A 300 × 400 area is 120,000 pixels, which needs at least 480,000 bytes of reply.
        const size_t pixels = size_t(m_area.width()) * size_t(m_area.height());
        // A 24-bit screen sends 32 bits a pixel.
        if (!reply || size_t(xcb_get_image_data_length(reply.get())) < pixels * 4) {
            m_failed = true;
            break;
        }
        const auto *data = reinterpret_cast<const uint32_t *>(xcb_get_image_data(reply.get()));
        const Clock::time_point at = Clock::now();
        int ink = 0;
        // The first look only records the baseline and is stored with ink 0.
        if (darkAtFirst.empty()) {
            darkAtFirst.resize(pixels);
            for (size_t i = 0; i < pixels; ++i)
                darkAtFirst[i] = pagePaintDark(data[i]);
        } else {
            for (size_t i = 0; i < pixels; ++i)
                ink += pagePaintDark(data[i]) && !darkAtFirst[i];
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_looks.push_back({at, ink});
        }
        // About two hundred looks a second at most: the X server has the app's own drawing to do too.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    xcb_disconnect(connection);
}
