/*
 * Tests small app views one at a time: the progress bar's forward-only progress, its timed fade
 * after reaching full and its fill colour; the line label's line rectangle for each alignment and
 * line type, and its line-colour rule; the overlay view handing taps to its delegate; the selected
 * background's colour; the select cell's layout; and the rotating date picker's inner frames.
 * Cases built on the ViewsTest fixture step timers and animations only through clock->advance, so
 * every wait below is an exact amount of virtual time.
 */
#include "app/views/PVOverlayView.h"
#include "app/views/ProgressBar.h"
#include "app/views/SelectCell.h"
#include "app/views/SelectedBgView.h"
#include "app/views/UICustomLineLabel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewRenderer.h"
#include "tests/views/ViewsFixture.h"

namespace {

using ProgressBarTest = ViewsTest;

// A non-animated call with a lower value is ignored, so 0.4 then 0.3 leaves 0.4; only an animated
// call may move the bar back.
TEST_F(ProgressBarTest, NeverMovesBackUnlessAnimated)
{
    ProgressBar bar(QRectF(0, 0, 320, 3));
    EXPECT_EQ(bar.progress(), 0);
    bar.setProgress(0.4f, false);
    bar.setProgress(0.3f, false);
    EXPECT_FLOAT_EQ(bar.progress(), 0.4f);
    bar.setProgress(0.3f, true);
    EXPECT_FLOAT_EQ(bar.progress(), 0.3f);
}

TEST_F(ProgressBarTest, FadesOutAfterReachingFullAndShowsAgainOnNewProgress)
{
    auto *bar = new ProgressBar(QRectF(0, 64, 320, 3));
    controller->view()->addSubview(bar);
    bar->setProgress(0.5f, false);
    clock->advance(1);
    EXPECT_FALSE(bar->isHidden());

    // Reaching 1 arms a 0.3 s timer: 0.29 s stays short of it and the next 0.02 s crosses it.
    bar->setProgress(1, false);
    clock->advance(0.29);
    EXPECT_FALSE(bar->isFading());
    clock->advance(0.02); // the 0.3 s timer fires: a 0.5 s fade begins
    EXPECT_TRUE(bar->isFading());
    EXPECT_FALSE(bar->isHidden());
    // 0.25 s into the 0.5 s fade the bar still shows; 0.3 s more brings it to 0.55 s, past the
    // fade's end.
    clock->advance(0.25);
    EXPECT_FALSE(bar->isHidden()); // still on its way out
    clock->advance(0.3);
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(pf::Scheduler::shared().now() > 0, true);
    EXPECT_EQ(clock->pendingTimers(), 0); // the repeating timer was stopped

    // New progress after the fade shows the bar again at full opacity, even when the change is
    // animated.
    bar->setProgress(0.1f, true);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->alpha(), 1);
}

TEST_F(ProgressBarTest, PaintsTheFilledShareInPurple)
{
    ProgressBar bar(QRectF(0, 0, 100, 4));
    // At scale 1 a 100 pt bar at 0.25 is filled from x 0 to 25, so x 10 lies in the fill and x 60
    // is left transparent.
    bar.setProgress(0.25f, false);
    const QImage image = pf::ViewRenderer::render(&bar, 1);
    EXPECT_EQ(image.pixelColor(10, 2), QColor(84, 27, 134));
    EXPECT_EQ(image.pixelColor(60, 2).alpha(), 0);
}

// One row of the line-label table: the case name, the text alignment, the line type number and the
// rectangle lineRect must return.
struct LineCase {
    const char *name;
    Qt::Alignment alignment;
    int type;
    QRectF expected;
};

class LineLabel : public testing::TestWithParam<LineCase> {
protected:
    // Installs FixedMeasurer without the whole ViewsTest fixture, so "abc" at 10 pt measures 30 ×
    // 12; TearDown removes it so no later suite inherits it.
    void SetUp() override { pf::TextMeasurer::setShared(std::make_unique<FixedMeasurer>()); }
    void TearDown() override { pf::TextMeasurer::setShared(nullptr); }
};

// "abc" at 10 pt is 30 pt wide in a 100 × 20 label.
TEST_P(LineLabel, LineSpansTheTextWhereItStands)
{
    UICustomLineLabel label(QRectF(0, 0, 100, 20), "abc");
    label.setFont(pf::Font::systemFont(10));
    label.setTextAlignment(GetParam().alignment);
    label.setLineType(GetParam().type);
    EXPECT_EQ(label.lineRect(label.bounds().size()), GetParam().expected);
}

// Centred text starts at (100 − 30) / 2 = 35 and right-aligned text at 100 − 30 = 70. Type 1 puts
// the 1 pt line at y 2, type 2 at y 10, halfway down the 20 pt label, and type 3 at y 18. Type 7
// is drawn as type 1, and type 0 gives an empty rectangle.
INSTANTIATE_TEST_SUITE_P(Types, LineLabel,
                         testing::Values(LineCase{"CentredThrough", Qt::AlignHCenter, 2, {35, 10, 30, 1}},
                                         LineCase{"LeftOver", Qt::AlignLeft, 1, {0, 2, 30, 1}},
                                         LineCase{"RightUnder", Qt::AlignRight, 3, {70, 18, 30, 1}},
                                         LineCase{"OtherTypeDrawsOver", Qt::AlignLeft, 7, {0, 2, 30, 1}},
                                         LineCase{"NoLine", Qt::AlignLeft, 0, {}}),
                         [](const auto &info) { return std::string(info.param.name); });

// An RGBA line colour is used with its alpha forced to 1. A grey colour made by white(0.5) is not
// taken, and the line falls back to the text colour.
TEST(LineLabelColor, OnlyRgbColorsSetTheLineColor)
{
    UICustomLineLabel label(QRectF(0, 0, 100, 20), "abc");
    label.setTextColor(pf::Color::rgb255(10, 20, 30));
    label.setLineColor(pf::Color::rgba(1, 0, 0, 0.5f));
    EXPECT_EQ(label.lineFillColor(), pf::Color::rgba(1, 0, 0, 1));
    label.setLineColor(pf::Color::white(0.5f));
    EXPECT_EQ(label.lineFillColor(), pf::Color::rgb255(10, 20, 30));

    label.setLineType(UICustomLineLabel::LineTypeMiddle);
    label.setLineColor(pf::Color::rgba(1, 0, 0));
    label.setTextAlignment(Qt::AlignRight);
    // The rendered pixel at the middle of the right-aligned middle line must carry the line
    // colour, so it is the drawing that is checked, not only lineRect.
    const QImage image = pf::ViewRenderer::render(&label, 1);
    const QRectF line = label.lineRect(QSizeF(100, 20));
    EXPECT_EQ(image.pixelColor(int(line.center().x()), 10), QColor(255, 0, 0));
}

// Stands in as the overlay's delegate: it records every point it is asked about and hands back
// target.
class Redirect : public QObject, public PVOverlayViewDelegate {
public:
    pf::View *overlayView(PVOverlayView *, const QPointF &point, const QEvent *) override
    {
        points.push_back(point);
        return target;
    }
    pf::View *target = nullptr;
    std::vector<QPointF> points;
};

using OverlayTest = ViewsTest;

// The overlay fills the controller's view and is added last, so it is in front of both other
// views. Without a delegate, a tap on it reaches the view below. With one, the view the delegate
// returns gets the tap instead, and the delegate sees the tapped point unchanged.
TEST_F(OverlayTest, DelegateDecidesAndWithoutOneTouchesPassThrough)
{
    int below = 0, chosen = 0;
    auto *under = new pf::View(QRectF(0, 100, 320, 100));
    under->addTapAction([&] { ++below; });
    auto *elsewhere = new pf::View(QRectF(0, 300, 320, 50));
    elsewhere->addTapAction([&] { ++chosen; });
    auto *overlay = new PVOverlayView(controller->view()->bounds());
    controller->view()->addSubview(under);
    controller->view()->addSubview(elsewhere);
    controller->view()->addSubview(overlay);

    driver.tapAt(QPointF(160, 150));
    EXPECT_EQ(below, 1);

    Redirect redirect;
    redirect.target = elsewhere;
    overlay->setDelegate(&redirect);
    driver.tapAt(QPointF(160, 150));
    EXPECT_EQ(below, 1);
    EXPECT_EQ(chosen, 1);
    ASSERT_FALSE(redirect.points.empty());
    EXPECT_EQ(redirect.points.back(), QPointF(160, 150));
}

TEST(SelectedBackground, IsBlackAtOneFifth)
{
    SelectedBgView view(QRectF(0, 0, 320, 44));
    EXPECT_EQ(view.backgroundColor(), pf::Color::white(0).withAlpha(0.2f));
}

TEST(SelectRow, NameValueAndPurpleHairline)
{
    // lblName spans x 22 to 122 and lblContent spans x 98 to 288, so they overlap by 24 pt. The
    // hairline is 276 pt wide on the cell's last row, y 43 of 44. The three labels must be the
    // last three content subviews in this order.
    SelectCell cell(pf::TableViewCell::Style::Default, "select");
    EXPECT_EQ(cell.lblName->frame(), QRectF(22, 0, 100, 44));
    EXPECT_EQ(cell.lblName->textColor(), pf::Color::rgb255(132, 132, 132));
    EXPECT_EQ(cell.lblContent->frame(), QRectF(98, 0, 190, 44));
    EXPECT_EQ(cell.lblContent->textAlignment(), Qt::AlignRight);
    EXPECT_EQ(cell.lblLine->frame(), QRectF(22, 43, 276, 1));
    EXPECT_EQ(cell.lblLine->backgroundColor(), pf::Color::rgb255(84, 27, 134));
    const auto &order = cell.contentView()->subviews();
    EXPECT_EQ(std::vector<pf::View *>(order.end() - 3, order.end()),
              (std::vector<pf::View *>{cell.lblName, cell.lblContent, cell.lblLine}));
}

} // namespace

#include "app/views/UIRotatingDatePicker.h"

namespace {

TEST(RotatingDatePicker, InnerViewsTakeTheWholeBounds)
{
    // Every subview must fill the picker's bounds from (0, 0), whatever the picker's own origin,
    // here y 300.
    UIRotatingDatePicker picker(QRectF(0, 300, 320, 216));
    ASSERT_FALSE(picker.subviews().empty());
    for (pf::View *inner : picker.subviews())
        EXPECT_EQ(inner->frame(), QRectF(0, 0, 320, 216));
}

} // namespace
