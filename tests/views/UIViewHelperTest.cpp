/*
 * Tests the UIViewHelper layout functions (aliased H) and the tall-screen and status-bar fixes of
 * UIViewIPhone5View. Most groups are table-driven: frame setters, alignment of a view against
 * another view or its superview, rectangle alignment by bit flags, and vertical stacking whose
 * spacing may shrink to fit. Smaller checks cover visibility, sizing to an image, subview search,
 * corner masks and the first responder. Each table row carries its own name, so a failure names
 * its row. Expected frames are exact, so any rounding a helper applies shows in every row.
 */
#include "app/views/UIViewHelper.h"

#include "app/views/UIViewIPhone5View.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "tests/views/ViewsFixture.h"

#include <functional>

namespace {

using H = UIViewHelper;

// A starting frame, a change made through the helpers, and the frame expected after it.
struct FrameCase {
    const char *name;
    QRectF start;
    std::function<void(pf::View *)> change;
    QRectF expected;
};

class FrameChange : public testing::TestWithParam<FrameCase> {};

TEST_P(FrameChange, GivesTheExpectedFrame)
{
    pf::View view(GetParam().start);
    GetParam().change(&view);
    EXPECT_EQ(view.frame(), GetParam().expected);
}

// Single-value setters cut all four values toward zero; setFrameSize and the screen fixes keep fractions.
INSTANTIATE_TEST_SUITE_P(
    Setters, FrameChange,
    testing::Values(FrameCase{"OriginYTruncatesAllFour",
                              {3.6, 0, 100.5, 20.2},
                              [](pf::View *v) { H::setFrameOriginY(v, 12.9f); },
                              {3, 12, 100, 20}},
                    FrameCase{"NegativeHalfBecomesZero",
                              {0, 5, 10, 10},
                              [](pf::View *v) { H::setFrameOriginY(v, -0.5f); },
                              {0, 0, 10, 10}},
                    FrameCase{"TowardZeroNotDown",
                              {0, 0, 10, 10},
                              [](pf::View *v) { H::setFrameOriginX(v, -3.5f); },
                              {-3, 0, 10, 10}},
                    FrameCase{"SizeKeepsFractions",
                              {1.5, 2.5, 1, 1},
                              [](pf::View *v) {
                                  // The expected height is written as float(20.2), matching a size
                                  // that passes through single precision.
                                  H::setFrameSize(v, {100.5, 20.2});
                              },
                              {1.5, 2.5, 100.5, float(20.2)}},
                    FrameCase{"OriginSetsYThenX",
                              {0, 0, 10.7, 10},
                              [](pf::View *v) {
                                  // The setter sets y and then x, and each single-value setter
                                  // truncates all four values, so the width 10.7 also becomes 10.
                                  H::setFrameOrigin(v, {4.9, 7.2});
                              },
                              {4, 7, 10, 10}},
                    FrameCase{"WidthAndHeight",
                              {0, 0, 1, 1},
                              [](pf::View *v) {
                                  // Each call truncates on its own: 30.9 becomes 30 and 40.1
                                  // becomes 40.
                                  H::setFrameSizeWidth(v, 30.9f);
                                  H::setFrameSizeHeight(v, 40.1f);
                              },
                              {0, 0, 30, 40}},
                    FrameCase{"TallScreenAddsToYAndHeight",
                              {0, 10.5, 320, 400},
                              [](pf::View *v) { UIViewIPhone5View::fixYForIPhone5(v, true, true); },
                              {0, 98.5, 320, 488}},
                    FrameCase{"TallScreenHeightOnly",
                              {0, 10, 320, 400},
                              [](pf::View *v) { UIViewIPhone5View::fixYForIPhone5(v, false, true); },
                              {0, 10, 320, 488}}),
    [](const auto &info) { return std::string(info.param.name); });

// A named alignment call between self and the other view, and the origin self must end at. The
// size is checked separately and must never change.
struct AlignCase {
    const char *name;
    std::function<void(pf::View *self, pf::View *other)> align;
    QPointF expectedOrigin;
};

class AlignAgainstView : public testing::TestWithParam<AlignCase> {};

// self is 50 × 20 at (0, 0), the other view is (100, 40, 200, 60); both in a 320 × 480 superview.
TEST_P(AlignAgainstView, PlacesSelf)
{
    pf::View super(QRectF(0, 0, 320, 480));
    auto *self = new pf::View(QRectF(0, 0, 50, 20));
    auto *other = new pf::View(QRectF(100, 40, 200, 60));
    super.addSubview(self);
    super.addSubview(other);
    // Worked rows against the other view at (100, 40, 200, 60): Left 100 + 5 = 105; Right 300 − 5
    // − 50 = 245; Top 40 + 2.7 truncated to 42; Bottom 100 − 20 = 80; Below 100 + 4 = 104; Above
    // 40 − 4 − 20 = 16; RightOf 301; LeftOf 100 − 1 − 50 = 49. Centring ignores the other view's
    // origin on both axes: x (200 − 50) / 2 = 75 and y (60 − 20) / 2 + 1 = 21. Against the 320 ×
    // 480 superview: right 320 − 10 − 50 = 260, bottom 460, centre (135, 230).
    GetParam().align(self, other);
    EXPECT_EQ(self->frame().topLeft(), GetParam().expectedOrigin);
    EXPECT_EQ(self->frame().size(), QSizeF(50, 20));
}

INSTANTIATE_TEST_SUITE_P(
    Alignment, AlignAgainstView,
    testing::Values(
        AlignCase{"Left", [](auto s, auto o) { H::leftAlignForView(s, o, 5); }, {105, 0}},
        AlignCase{"LeftOfNullViewIsOffset", [](auto s, auto) { H::leftAlignForView(s, nullptr, 7); }, {7, 0}},
        AlignCase{"Right", [](auto s, auto o) { H::rightAlignForView(s, o, 5); }, {245, 0}},
        AlignCase{"Top", [](auto s, auto o) { H::topAlignForView(s, o, 2.7f); }, {0, 42}},
        AlignCase{"Bottom", [](auto s, auto o) { H::bottomAlignForView(s, o); }, {0, 80}},
        // Centred within the other view's width from 0, not within its own span 100 to 300.
        AlignCase{"CenterHorizontalIgnoresOrigin",
                  [](auto s, auto o) { H::centerAlignHorizontalForView(s, o); },
                  {75, 0}},
        AlignCase{"CenterVertical", [](auto s, auto o) { H::centerAlignVerticalForView(s, o, 1); }, {0, 21}},
        AlignCase{"Below", [](auto s, auto o) { H::setFrameOriginYBelowView(s, o, 4); }, {0, 104}},
        AlignCase{"Above", [](auto s, auto o) { H::setFrameOriginYAboveView(s, o, 4); }, {0, 16}},
        AlignCase{"RightOf", [](auto s, auto o) { H::setFrameOriginXRightOfView(s, o, 1); }, {301, 0}},
        AlignCase{"LeftOf", [](auto s, auto o) { H::setFrameOriginXLeftOfView(s, o, 1); }, {49, 0}},
        AlignCase{"SuperRight", [](auto s, auto) { H::rightAlignForSuperViewOffset(s, 10); }, {260, 0}},
        AlignCase{"SuperBottom", [](auto s, auto) { H::bottomAlignForSuperView(s); }, {0, 460}},
        AlignCase{"SuperCenter", [](auto s, auto) { H::centerAlignForSuperview(s); }, {135, 230}}),
    [](const auto &info) { return std::string(info.param.name); });

// alignment is a set of bit flags. superView chooses whether the reference's own origin is counted
// or treated as (0, 0).
struct RectCase {
    const char *name;
    int alignment;
    bool superView;
    QRectF expected;
};

class AlignRect : public testing::TestWithParam<RectCase> {};

// A 30.5 × 20 rectangle at (1, 2) against a reference at (100, 50, 200, 100), insets 1, 2, 3, 4.
TEST_P(AlignRect, FollowsTheFlags)
{
    const pf::EdgeInsets insets{1, 2, 3, 4};
    const QRectF result = H::alignRect(QRectF(1, 2, 30.5, 20), QRectF(100, 50, 200, 100),
                                       GetParam().alignment, insets, GetParam().superView);
    EXPECT_EQ(result, GetParam().expected);
}

// Every row turns the width 30.5 into 31, and into 32 when centred on x. InsideLeft is 100 + 2 =
// 102, or 2 with superView. InsideRight is 300 − 4 − 31 = 265, or 165 with superView. OutsideLeft
// is 100 − 31 − 4 = 65 and OutsideRight is 300 + 2 = 302. OutsideBelow is 150 + 1 = 151 and
// InsideBottom is 150 − 3 − 20 = 127. Flag 16 changes nothing, flag 1 wins over 64, and 256 wins
// over 128.
INSTANTIATE_TEST_SUITE_P(Flags, AlignRect,
                         testing::Values(RectCase{"None", 0, false, {1, 2, 31, 20}},
                                         RectCase{"Sixteen", 16, false, {1, 2, 31, 20}},
                                         RectCase{"OutsideLeft", 1, false, {65, 2, 31, 20}},
                                         RectCase{"OutsideRight", 2, false, {302, 2, 31, 20}},
                                         RectCase{"InsideLeft", 32, false, {102, 2, 31, 20}},
                                         RectCase{"InsideLeftOfSuperview", 32, true, {2, 2, 31, 20}},
                                         RectCase{"InsideRight", 64, false, {265, 2, 31, 20}},
                                         RectCase{"InsideRightOfSuperview", 64, true, {165, 2, 31, 20}},
                                         RectCase{"CenteredX", 512, false, {184, 2, 32, 20}},
                                         RectCase{"FirstHorizontalFlagWins", 1 | 64, false, {65, 2, 31, 20}},
                                         RectCase{"OutsideAbove", 4, false, {1, 27, 31, 20}},
                                         RectCase{"OutsideBelow", 8, false, {1, 151, 31, 20}},
                                         RectCase{"InsideBottom", 256, false, {1, 127, 31, 20}},
                                         RectCase{"InsideTop", 128, false, {1, 51, 31, 20}},
                                         RectCase{"BottomBeforeTop", 128 | 256, false, {1, 127, 31, 20}},
                                         RectCase{"CenteredY", 1024, false, {1, 88, 31, 20}},
                                         RectCase{"CenteredYOfSuperview", 1024, true, {1, 38, 31, 20}},
                                         RectCase{"CentredBoth", 512 | 1024, true, {84, 38, 32, 20}}),
                         [](const auto &info) { return std::string(info.param.name); });

// Three 50 pt wide views of the given height, all starting at y 500, so a view the stacking never
// touches still reads 500.
std::vector<pf::View *> threeViews(pf::View &container, qreal height)
{
    std::vector<pf::View *> views;
    for (int i = 0; i < 3; ++i) {
        auto *v = new pf::View(QRectF(0, 500, 50, height));
        container.addSubview(v);
        views.push_back(v);
    }
    return views;
}

std::vector<qreal> ys(const std::vector<pf::View *> &views)
{
    std::vector<qreal> out;
    for (auto *v : views)
        out.push_back(v->frame().y());
    return out;
}

// Three 100 pt views with two 20 pt gaps need 340 > 300. Shrinking cuts each gap by min(40 / 2,
// 20) = 20 down to 0, so the stack fits exactly and the call returns 300.
TEST(AlignVertical, ShrinksSpacingToFitTheContainer)
{
    pf::View container(QRectF(0, 0, 100, 300));
    auto views = threeViews(container, 100);
    EXPECT_FLOAT_EQ(H::alignVertical(H::StackTop, views, 20, &container, true), 300);
    EXPECT_EQ(ys(views), (std::vector<qreal>{0, 100, 200}));
}

TEST(AlignVertical, OneVisibleViewLosesTheWholeSpacingWhenShrinking)
{
    pf::View container(QRectF(0, 0, 100, 100));
    auto views = threeViews(container, 100);
    views[0]->setHidden(true);
    views[2]->setHidden(true);
    // T = 100 + 20 > 100 with n = 1: r = min((T − H) / 0, 20) = 20, so the spacing becomes 0.
    EXPECT_FLOAT_EQ(H::alignVertical(H::StackTop, views, 20, &container, true), 100);
    // The hidden views are still positioned: the one before the visible view sits at 0 with it,
    // and the one after lands at 100.
    EXPECT_EQ(ys(views), (std::vector<qreal>{0, 0, 100}));
}

TEST(AlignVertical, CentresAndSkipsHiddenViews)
{
    pf::View container(QRectF(0, 0, 100, 300));
    auto views = threeViews(container, 50);
    views[1]->setHidden(true);
    // T = 50 + 50 + 10 = 110; start (300 − 110) / 2 = 95; the hidden view is moved but takes no room.
    EXPECT_FLOAT_EQ(H::alignVertical(H::StackCenter, views, 10, &container, false), 110);
    // The hidden second view takes the place the third then uses: 95 + 50 + 10 = 155.
    EXPECT_EQ(ys(views), (std::vector<qreal>{95, 155, 155}));
}

TEST(AlignVertical, BottomRunsFromTheLastView)
{
    pf::View container(QRectF(0, 0, 100, 300));
    auto views = threeViews(container, 50);
    // The total is 3 × 50 + 2 × 10 = 170. The last view ends at the container's bottom, 300, so
    // the starts are 250, 190 and 130.
    EXPECT_FLOAT_EQ(H::alignVertical(H::StackBottom, views, 10, &container, false), 170);
    EXPECT_EQ(ys(views), (std::vector<qreal>{130, 190, 250}));
}

TEST(AlignVertical, NothingVisibleMeasuresZeroAndMovesNothing)
{
    pf::View container(QRectF(0, 0, 100, 300));
    auto views = threeViews(container, 50);
    for (auto *v : views)
        v->setAlpha(0);
    // Alpha 0 counts as not visible, so the total is 0 and every view stays at 500.
    EXPECT_EQ(H::alignVertical(H::StackCenter, views, 10, &container, false), 0);
    EXPECT_EQ(ys(views), (std::vector<qreal>{500, 500, 500}));
}

TEST(AlignVertical, SpacingListShrinksEveryGapByOneFactor)
{
    pf::View container(QRectF(0, 0, 100, 240));
    auto views = threeViews(container, 100);
    // T = 300 + 10 + 30 = 340 > 240, S = 40: every gap × (1 − 40/40) = 0.
    EXPECT_FLOAT_EQ(H::alignVerticalWithSpacingArray(H::StackTop, views, {10, 30}, &container, true), 300);
    EXPECT_EQ(ys(views), (std::vector<qreal>{0, 100, 200}));
    // Without shrinking the gaps stay; a missing entry counts 0.
    EXPECT_FLOAT_EQ(H::alignVerticalWithSpacingArray(H::StackTop, views, {10}, &container, false), 310);
    // {10} gives gaps of 10 and 0, so the views land at 0, 100 + 10 = 110 and 210 + 0 = 210, for a
    // total of 310.
    EXPECT_EQ(ys(views), (std::vector<qreal>{0, 110, 210}));
}

TEST(ViewVisibility, AlphaZeroHiddenAndEmptyFrames)
{
    pf::View view(QRectF(0, 0, 10, 10));
    // Any alpha above 0 is visible. Alpha 0, the hidden flag or a zero width each make a view
    // invisible.
    EXPECT_TRUE(H::isViewVisible(&view));
    view.setAlpha(0.01);
    EXPECT_TRUE(H::isViewVisible(&view));
    view.setAlpha(0);
    EXPECT_FALSE(H::isViewVisible(&view));
    view.setAlpha(1);
    view.setHidden(true);
    EXPECT_FALSE(H::isViewVisible(&view));
    pf::View empty(QRectF(5, 5, 0, 10));
    EXPECT_FALSE(H::isViewVisible(&empty));
}

TEST(StatusBarFix, AddsTwentyFromSystemSevenOn)
{
    for (const auto &[version, y] :
         std::vector<std::pair<QString, qreal>>{{"6.1", 10}, {"7.0", 30}, {"8.1", 30}}) {
        // Versions below 7.0 leave y at 10, and 7.0 and later add 20. The screen is reset
        // afterwards so the version set here does not reach later tests.
        pf::Screen::setSystemVersion(version);
        pf::View view(QRectF(0, 10, 320, 44));
        UIViewIPhone5View::fixIOS7(&view);
        EXPECT_EQ(view.frame().y(), y) << version.toStdString();
    }
    pf::Screen::reset();
}

TEST(ImageSize, ButtonTakesItsImageOrElseItsBackground)
{
    QImage picture(40, 30, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    pf::Button button(QRectF(5.5, 6, 1, 1));
    // With no image the frame stays as it is. A 40 × 30 px background at scale 2 gives 20 × 15 pt.
    // A foreground image then wins at its scale-1 size of 40 × 30. The origin (5.5, 6) keeps its
    // fraction throughout.
    H::setFrameSizeToImageSize(&button);
    EXPECT_EQ(button.frame(), QRectF(5.5, 6, 1, 1));
    button.setBackgroundImage(pf::Image(picture, 2));
    H::setFrameSizeToImageSize(&button);
    EXPECT_EQ(button.frame(), QRectF(5.5, 6, 20, 15));
    button.setImage(pf::Image(picture, 1));
    H::setFrameSizeToImageSize(&button);
    EXPECT_EQ(button.frame(), QRectF(5.5, 6, 40, 30));
}

TEST(ViewSearch, SubviewsOfClassInTreeOrder)
{
    pf::View root;
    auto *a = new pf::Label;
    auto *box = new pf::View;
    auto *b = new pf::Label;
    auto *c = new pf::Label;
    root.addSubview(a);
    root.addSubview(box);
    box->addSubview(b);
    root.addSubview(c);
    // Results come in depth-first subview order. Without recursion only the direct children a and
    // c match; with it, b from inside box falls between them.
    EXPECT_EQ(H::subviewsOfClass<pf::Label>(&root, false), (std::vector<pf::Label *>{a, c}));
    EXPECT_EQ(H::subviewsOfClass<pf::Label>(&root, true), (std::vector<pf::Label *>{a, b, c}));
}

TEST(CornerMask, CornersAreClearAndTheMiddleOpaque)
{
    // 40 × 20 pt at scale 2 gives 80 × 40 px. The pixel checks show the radii 10, 0, 0, 5 going
    // top-left, top-right, bottom-left, bottom-right.
    const QImage mask = H::cornerMaskImage(QSizeF(40, 20), 2, 10, 0, 0, 5);
    ASSERT_EQ(mask.size(), QSize(80, 40));
    EXPECT_EQ(qAlpha(mask.pixel(0, 0)), 0);    // top left rounded by 10
    EXPECT_EQ(qAlpha(mask.pixel(79, 0)), 255); // top right square
    EXPECT_EQ(qAlpha(mask.pixel(0, 39)), 255); // bottom left square
    EXPECT_EQ(qAlpha(mask.pixel(79, 39)), 0);  // bottom right rounded by 5
    EXPECT_EQ(qAlpha(mask.pixel(40, 20)), 255);
}

using FirstResponder = ViewsTest;

TEST_F(FirstResponder, NoneWhenNothingHasFocus)
{
    // With a new window and nothing focused, no first responder is found.
    EXPECT_EQ(H::firstResponder(), nullptr);
}

} // namespace
