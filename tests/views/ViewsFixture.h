// A key window on a virtual clock, with text measured by fixed metrics: every character is as wide as
// the font's size and a line is 1.2 times the size high, so layouts that depend on text are predictable.
#pragma once

#include "platform/foundation/VirtualScheduler.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

class FixedMeasurer : public pf::TextMeasurer {
public:
    QSizeF measure(const QString &text, const pf::Font &font, QSizeF limit, bool wrap,
                   int maxLines) const override
    {
        const qreal advance = font.pointSize();
        const qreal lineHeight = std::ceil(font.pointSize() * 1.2);
        const qreal full = advance * text.size();
        const qreal width = limit.width() > 0 ? limit.width() : 0;
        int lines = 1;
        qreal shownWidth = full;
        // Wraps only when asked and when the text overflows a positive width. perLine is at least
        // 1, so a width narrower than one character still advances. "abcde" at 10 pt in a width of
        // 25 gives 2 per line, 3 lines, width 20.
        if (wrap && width > 0 && full > width) {
            const int perLine = std::max(1, int(width / advance));
            lines = int((text.size() + perLine - 1) / perLine);
            shownWidth = perLine * advance;
        }
        if (maxLines > 0)
            lines = std::min(lines, maxLines);
        // Empty text is 0 wide but still one line high.
        if (text.isEmpty())
            shownWidth = 0;
        qreal height = lines * lineHeight;
        if (limit.height() > 0)
            height = std::min(height, limit.height());
        // A positive limit caps the result, with height and width each clamped to their own limit.
        if (width > 0)
            shownWidth = std::min(shownWidth, width);
        return {shownWidth, height};
    }
};

class ViewsTest : public testing::Test {
protected:
    // Resets the screen and installs the measurer before the window is built. TearDown destroys
    // the window before removing the measurer and resetting the screen.
    void SetUp() override
    {
        pf::Screen::reset();
        pf::TextMeasurer::setShared(std::make_unique<FixedMeasurer>());
        window = std::make_unique<pf::Window>();
        window->makeKeyAndVisible();
        controller = new pf::ViewController;
        window->setRootViewController(controller);
    }
    void TearDown() override
    {
        window.reset();
        pf::TextMeasurer::setShared(nullptr);
        pf::Screen::reset();
    }

    // The tests below move timers and animations forward only through clock->advance.
    pf::ScopedVirtualScheduler clock;
    std::unique_ptr<pf::Window> window;
    pf::ViewController *controller = nullptr;
    pf::TestDriver driver;
};
