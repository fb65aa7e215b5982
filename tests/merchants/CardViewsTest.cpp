// The card views: the count badge's sizing and its one gloss layer, and the marquee.
#include "app/merchants/BadgeLabel.h"
#include "app/merchants/FlowLabel.h"
#include "app/views/GradientLayer.h"
#include "platform/foundation/VirtualScheduler.h"
#include "platform/ui/RepeatingAnimation.h"

#include <gtest/gtest.h>

TEST(CardViewsTest, BadgesSizeToTheirTextAndKeepOneGloss)
{
    BadgeLabel wide(QRectF(0, 0, 20, 20));
    wide.setStyle(1);
    wide.setText("3");
    EXPECT_EQ(wide.frame().width(), 30);
    EXPECT_FALSE(wide.hasBorder());
    EXPECT_FALSE(wide.hasShadow());
    EXPECT_FALSE(wide.hasGloss());
    EXPECT_EQ(wide.backgroundColor(), pf::Color::hex("#8E9CB7"));

    BadgeLabel round(QRectF(0, 0, 20, 20));
    round.setStyle(0);
    round.setText("3");
    EXPECT_EQ(round.frame().width(), round.frame().height());
    EXPECT_EQ(round.cornerRadius(), round.frame().height() / 2);
    EXPECT_TRUE(round.hasBorder());
    EXPECT_TRUE(round.hasShadow());
    EXPECT_TRUE(round.hasGloss());
    // A longer count widens the badge beyond its height.
    round.setText("128");
    EXPECT_GT(round.frame().width(), round.frame().height());
    ASSERT_EQ(round.subviewsOfType<GradientLayer>().size(), 1u);
    EXPECT_EQ(round.subviewsOfType<GradientLayer>().front()->frame(), round.bounds());

    // Clear changes no colour; asking for the gloss again makes no second layer.
    round.setBackgroundColor(pf::Color::clear());
    EXPECT_EQ(round.backgroundColor(), pf::Color::hex("#D60000"));
    round.setHasGloss(false);
    EXPECT_FALSE(round.hasGloss());
    round.setHasGloss(true);
    round.setHasGloss(true);
    EXPECT_EQ(round.subviewsOfType<GradientLayer>().size(), 1u);
    EXPECT_TRUE(round.hasGloss());
    // Any other style changes neither colour nor flags.
    round.setStyle(5);
    EXPECT_EQ(round.backgroundColor(), pf::Color::hex("#D60000"));
    EXPECT_TRUE(round.hasBorder());
}

namespace {

// The line the marquee moves: the one label inside it.
pf::Label *marqueeLine(const FlowLabel &flow)
{
    const auto labels = flow.subviewsOfType<pf::Label>();
    return labels.size() == 1 ? labels.front() : nullptr;
}

} // namespace

TEST(CardViewsTest, TheMarqueeStandsStillWhenTheTextFitsAndScrollsWhenNot)
{
    pf::ScopedVirtualScheduler clock;
    FlowLabel flow(QRectF(0, 42, 320, 30));
    flow.startAnimation("满百八折");
    pf::Label *line = marqueeLine(flow);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->frame(), QRectF((320 - 68) / 2.0, 0, 68, 30));
    EXPECT_EQ(pf::RepeatingAnimation::forKey(line, FlowLabel::kAnimationKey), nullptr);

    // 20 characters: 340 points, one pass of 5 seconds from the right edge to beyond the left.
    flow.startAnimation("会员日全场八折\n储值满三百送五十元礼券啦");
    EXPECT_EQ(line->text(), "会员日全场八折 储值满三百送五十元礼券啦");
    EXPECT_EQ(line->frame(), QRectF(320, 0, 340, 30));
    pf::RepeatingAnimation *scroll = pf::RepeatingAnimation::forKey(line, FlowLabel::kAnimationKey);
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->duration(), 5.0);
    EXPECT_EQ(scroll->to(), pf::ViewTransform::translated(-660, 0));
    clock->advance(2.5);
    EXPECT_NEAR(scroll->translationX(), -330, 6);
    clock->advance(3.5);
    EXPECT_NEAR(scroll->translationX(), -132, 6); // a second pass, a fifth of the way

    // A short text again stops it.
    flow.startAnimation("八折");
    EXPECT_EQ(pf::RepeatingAnimation::forKey(line, FlowLabel::kAnimationKey), nullptr);
}
