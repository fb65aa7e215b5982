// A key window of 320 × 568 points on a virtual clock, driven by a TestDriver, for the list, overlay
// and scroll tests.
#pragma once

#include "platform/foundation/VirtualScheduler.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/Window.h"

#include <QStringList>
#include <gtest/gtest.h>

class ListsFixture : public ::testing::Test {
protected:
    ListsFixture() { window.makeKeyAndVisible(); }

    void advance(double seconds) { clock->advance(seconds); }
    // Point of a window coordinate for drags.
    static QPointF at(qreal x, qreal y) { return {x, y}; }
    // A drag whose finger rests at `to` before it lifts, so it ends without speed.
    void dragAndHold(const QPointF &from, const QPointF &to, int steps = 10)
    {
        driver.press(from);
        for (int i = 1; i <= steps; ++i) {
            advance(0.016);
            driver.move(from + (to - from) * (qreal(i) / steps));
        }
        advance(0.2);
        driver.move(to);
        driver.release(to);
    }

    pf::ScopedVirtualScheduler clock;
    pf::Window window{QRectF(0, 0, 320, 568)};
    pf::TestDriver driver{&window};
};
