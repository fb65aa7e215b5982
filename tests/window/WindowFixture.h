// What the window tests share: the skip without an X server, the host window on the test's display, and
// looking at its pixels as the X server has them.
#pragma once

#include "platform/foundation/VirtualScheduler.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/WindowHost.h"
#include "tests/support/TestSupport.h"
#include "tests/window/WindowDisplay.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#define SKIP_WITHOUT_WINDOW_DISPLAY()                                                                        \
    do {                                                                                                     \
        if (!windowtest::hasDisplay())                                                                       \
            GTEST_SKIP() << "no X server for the window tests: "                                             \
                         << windowtest::whyNoDisplay().toStdString();                                        \
    } while (0)

namespace windowtest {

// The host window's pixels as the X server shows them (what a person sees, native widgets included).
inline QImage grabHost(const pf::WindowHost &host)
{
    return host.screen()->grabWindow(host.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// The pixels of `view`'s frame in the host, `inset` pixels in from every edge.
inline QRect pixelRect(const pf::WindowHost &host, const pf::View *view, int inset = 0)
{
    const QRectF inScene = view->mapRectToScene(QRectF(QPointF(), view->frame().size()));
    return host.viewportTransform().mapRect(inScene).toAlignedRect().adjusted(inset, inset, -inset, -inset);
}

inline bool near(QRgb pixel, const QColor &colour, int tolerance = 8)
{
    return qAbs(qRed(pixel) - colour.red()) <= tolerance &&
           qAbs(qGreen(pixel) - colour.green()) <= tolerance &&
           qAbs(qBlue(pixel) - colour.blue()) <= tolerance;
}

// How many pixels of `area` in `image` are `colour` (each channel within `tolerance`), and how many
// outside it.
struct ColourCount {
    int inside = 0;
    int outside = 0;
};
inline ColourCount countColour(const QImage &image, const QRect &area, const QColor &colour,
                               int tolerance = 8)
{
    ColourCount count;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (near(line[x], colour, tolerance))
                ++(area.contains(x, y) ? count.inside : count.outside);
        }
    }
    return count;
}

// Shows the host on the display and waits until the X server has it.
inline bool showHost(pf::WindowHost &host)
{
    host.move(0, 0);
    host.show();
    return QTest::qWaitForWindowExposed(&host, testsupport::timeLeftMs(20000));
}

// Runs the event loop, moving the virtual clock along, until `done` holds for the host's pixels (at
// most the engine's wait of real time: the web engine paints in its own time, slowly on a busy machine).
// Answers the last picture looked at.
inline QImage waitForPixels(const pf::WindowHost &host, pf::VirtualScheduler &clock,
                            const std::function<bool(const QImage &)> &done)
{
    QImage image;
    testsupport::waitFor(
        [&] {
            clock.advance(0.05);
            image = grabHost(host);
            return done(image);
        },
        testsupport::kEngineWaitMs);
    return image;
}

} // namespace windowtest
