// A repeating translation sweeps its view and jumps back for as long as the view lives.
#include "platform/ui/RepeatingAnimation.h"

#include "platform/foundation/VirtualScheduler.h"
#include "platform/ui/Animation.h"
#include "platform/ui/View.h"

#include <QPointer>
#include <gtest/gtest.h>

using pf::RepeatingAnimation;

TEST(RepeatingAnimation, SweepsDownJumpsBackAndEndsWithItsViewOrKey)
{
    pf::ScopedVirtualScheduler clock;
    auto *line = new pf::View(QRectF(0, 125, 320, 29));
    QPointer<RepeatingAnimation> sweep =
        RepeatingAnimation::addTranslationY(line, "animateLayer", 0, 185, 2.0);
    ASSERT_TRUE(sweep);
    EXPECT_EQ(RepeatingAnimation::forKey(line, "animateLayer"), sweep);

    struct Step {
        double at;
        qreal translation;
    };
    // Time since the start → where the line is drawn; the frame itself never moves.
    const Step steps[] = {{0.5, 46.25}, {1.0, 92.5}, {1.9, 175.75}, {2.5, 46.25}, {41.0, 92.5}};
    double now = 0;
    for (const Step &step : steps) {
        clock->advance(step.at - now);
        now = step.at;
        EXPECT_NEAR(sweep->translationY(), step.translation, 185.0 / 120 + 0.01) << step.at;
        EXPECT_EQ(line->frame(), QRectF(0, 125, 320, 29));
    }

    // Finishing every animation neither waits for it nor stops it.
    pf::Animation::finishAll();
    EXPECT_TRUE(sweep);

    // Another under the same key replaces it; removing by key puts the view back.
    QPointer<RepeatingAnimation> second =
        RepeatingAnimation::addTranslationY(line, "animateLayer", 0, 190, 2.0);
    EXPECT_FALSE(sweep);
    RepeatingAnimation::remove(line, "animateLayer");
    EXPECT_FALSE(second);
    EXPECT_EQ(line->transform().dy(), 0);

    // It goes with its view.
    QPointer<RepeatingAnimation> third =
        RepeatingAnimation::addTranslationY(line, "animateLayer", 0, 185, 2.0);
    delete line;
    EXPECT_FALSE(third);
    clock->advance(1);
}

TEST(RepeatingAnimation, SweepsSidewaysToo)
{
    pf::ScopedVirtualScheduler clock;
    auto *text = new pf::View(QRectF(320, 0, 340, 30));
    RepeatingAnimation *scroll = RepeatingAnimation::addTranslationX(text, "animateLayer", 0, -660, 5.0);
    clock->advance(2.5);
    EXPECT_NEAR(scroll->translationX(), -330, 660.0 / 300 + 0.01);
    EXPECT_EQ(scroll->translationY(), 0);
    EXPECT_EQ(text->frame(), QRectF(320, 0, 340, 30));
    RepeatingAnimation::remove(text, "animateLayer");
    EXPECT_EQ(text->transform().dx(), 0);
    delete text;
}
