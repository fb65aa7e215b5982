/*
 * Checks AlertView and ActionSheet the way a user meets them through the test driver: which index
 * each button reports, where the buttons sit, that an alert takes the taps meant for what lies
 * below, that a delegate already destroyed is not called, and that a text-input alert hands back
 * what was typed. Clicks writes each delegate call as a string, so one expectation can compare a
 * whole sequence of calls with its order. Each alert or sheet is made with new and shown in the
 * fixture's window, and loops let a closing finish before the next case.
 */
#include "platform/ui/AlertView.h"

#include "ListsFixture.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

#include <QObject>

using namespace pf;

namespace {

// Implements both delegate interfaces with the same event text, so one recorder serves alerts and
// sheets; it records no willDismiss for a sheet.
class Clicks : public AlertViewDelegate, public ActionSheetDelegate {
public:
    QStringList events;
    void clickedButtonAtIndex(AlertView *, int i) override { events << QString("clicked %1").arg(i); }
    void willDismissWithButtonIndex(AlertView *, int i) override
    {
        events << QString("willDismiss %1").arg(i);
    }
    void didDismissWithButtonIndex(AlertView *, int i) override { events << QString("didDismiss %1").arg(i); }
    void clickedButtonAtIndex(ActionSheet *, int i) override { events << QString("clicked %1").arg(i); }
    void didDismissWithButtonIndex(ActionSheet *, int i) override
    {
        events << QString("didDismiss %1").arg(i);
    }
};

using AlertViewTest = ListsFixture;

} // namespace

TEST_F(AlertViewTest, CancelIsIndexZeroAndOthersFollowInOrder)
{
    struct Case {
        QString cancel;
        QStringList others;
        QString tapped;
        int index;
    };
    // Worked: in the third case the cancel caption takes index 0 and the two others 1 and 2, so
    // tapping the second other reports 2. The last two cases have no cancel caption, so the others
    // start at 0 and cancelButtonIndex is -1.
    const Case cases[] = {
        {"下一次", {"升级"}, "升级", 1},
        {"下一次", {"升级"}, "下一次", 0},
        {"升级", {"跳过此版本", "下一次"}, "下一次", 2},
        {"", {"确定", "取消"}, "确定", 0},
        {"", {"确定", "取消"}, "取消", 1},
    };
    for (const Case &c : cases) {
        // A fresh recorder for each case, so its list holds only that case's three calls.
        Clicks clicks;
        auto *alert = new AlertView("发现新版本", "", &clicks, c.cancel, c.others);
        alert->show(&window);
        EXPECT_EQ(alert->cancelButtonIndex(), c.cancel.isEmpty() ? -1 : 0);
        // ASSERT stops the whole test at the first caption the driver cannot tap.
        ASSERT_TRUE(driver.tapText(c.tapped)) << c.tapped.toStdString();
        // Checks the order too: clicked, then willDismiss, then didDismiss, all with the same
        // index.
        EXPECT_EQ(clicks.events,
                  QStringList({QString("clicked %1").arg(c.index), QString("willDismiss %1").arg(c.index),
                               QString("didDismiss %1").arg(c.index)}))
            << c.tapped.toStdString();
        EXPECT_FALSE(driver.findByText(c.tapped)) << "the alert is gone once a button is tapped";
        advance(Window::kSettleDuration); // its closing ends
    }
}

TEST_F(AlertViewTest, TwoButtonsSitSideBySideWithCancelOnTheLeft)
{
    auto *two = new AlertView("联系客服", "拨打4000000000?", nullptr, "取消", {"确定"});
    two->show(&window);
    // Index 0 is the cancel button here, because a cancel caption is given.
    const QPointF cancel = driver.centerInWindow(two->buttonAtIndex(0));
    const QPointF other = driver.centerInWindow(two->buttonAtIndex(1));
    EXPECT_EQ(cancel.y(), other.y());
    EXPECT_LT(cancel.x(), other.x());
    two->dismissWithClickedButtonIndex(0, false);

    auto *three = new AlertView("发现新版本", "", nullptr, "升级", {"跳过此版本", "下一次"});
    three->show(&window);
    // With three buttons they stack: the other buttons from top to bottom in index order, and the
    // cancel button (index 0) at the bottom.
    EXPECT_LT(driver.centerInWindow(three->buttonAtIndex(1)).y(),
              driver.centerInWindow(three->buttonAtIndex(2)).y());
    EXPECT_LT(driver.centerInWindow(three->buttonAtIndex(2)).y(),
              driver.centerInWindow(three->buttonAtIndex(0)).y())
        << "cancel goes last in a stack";
}

TEST_F(AlertViewTest, AlertBlocksTouchesBelowAndCallsTheClosure)
{
    // A button covering the whole 320 by 568 area under the alert, so any tap that gets through is
    // counted.
    auto *below = new Button(QRectF(0, 0, 320, 568));
    int belowTaps = 0;
    below->addTarget(Control::TouchUpInside, [&](Control *) { ++belowTaps; });
    window.addSubview(below);
    auto *alert = new AlertView("提示", "确定删除会员卡？", nullptr, "", {"确定", "取消"});
    int chosen = -1;
    // The closure gets the same index a delegate would; with no cancel caption the second caption
    // is index 1.
    alert->clicked = [&](int index) { chosen = index; };
    alert->show(&window);
    // A tap in the corner, outside the alert, must not reach the button below.
    driver.tapAt({10, 10});
    EXPECT_EQ(belowTaps, 0);
    EXPECT_TRUE(alert->isVisible());
    driver.tapText("取消");
    EXPECT_EQ(chosen, 1);
    advance(Window::kSettleDuration); // its closing ends
    // After the alert has closed, the same tap reaches the button, so the earlier zero came from
    // the alert.
    driver.tapAt({10, 10});
    EXPECT_EQ(belowTaps, 1);
}

TEST_F(AlertViewTest, ADelegateThatIsGoneIsNotCalled)
{
    struct Screen : QObject, AlertViewDelegate {
        int clicks = 0;
        void clickedButtonAtIndex(AlertView *, int) override { ++clicks; }
    };
    auto screen = std::make_unique<Screen>();
    auto *alert = new AlertView("提示", "", screen.get(), "确定");
    alert->show(&window);
    // The delegate is destroyed while the alert is still shown; the tap must still close the alert
    // without calling it.
    screen.reset();
    driver.tapText("确定");
    EXPECT_FALSE(driver.findByText("确定"));
}

TEST_F(AlertViewTest, ActionSheetIndexesDestructiveFirstAndCancelLast)
{
    struct Case {
        QString destructive;
        QStringList others;
        QString tapped;
        int index;
    };
    // Worked: with no destructive caption the two others take 0 and 1 and cancel comes last at 2;
    // with only a destructive caption it takes 0 and cancel takes 1.
    const Case cases[] = {
        {"", {"从相册选择", "拍照"}, "拍照", 1},
        {"", {"从相册选择", "拍照"}, "取消", 2},
        {"在safari中打开", {}, "在safari中打开", 0},
        {"在safari中打开", {}, "取消", 1},
    };
    for (const Case &c : cases) {
        Clicks clicks;
        auto *sheet = new ActionSheet("提示", &clicks, "取消", c.destructive, c.others);
        sheet->showInView(&window);
        // Cancel always has the last index, whatever else the sheet holds.
        EXPECT_EQ(sheet->cancelButtonIndex(), sheet->numberOfButtons() - 1);
        ASSERT_TRUE(driver.tapText(c.tapped));
        // A sheet's expected list has clicked and didDismiss only, since Clicks records no
        // willDismiss for a sheet.
        EXPECT_EQ(clicks.events,
                  QStringList({QString("clicked %1").arg(c.index), QString("didDismiss %1").arg(c.index)}));
        EXPECT_FALSE(driver.findByText(c.tapped));
        advance(Window::kSettleDuration); // its closing ends
    }
}

TEST_F(AlertViewTest, ActionSheetSitsAtTheBottomAndAnOutsideTapCancels)
{
    Clicks clicks;
    // No title and no destructive caption: the two others are 0 and 1, and cancel is 2.
    auto *sheet = new ActionSheet("", &clicks, "取消", "", {"拍照", "从相册选择"});
    sheet->showInView(&window);
    const QPointF cancel = driver.centerInWindow(sheet->buttonAtIndex(2));
    EXPECT_GT(cancel.y(), driver.centerInWindow(sheet->buttonAtIndex(1)).y());
    // A centre below y = 500 puts the cancel button in the lower part of the screen.
    EXPECT_GT(cancel.y(), 500);
    // A tap high on the screen, outside the sheet, counts as tapping cancel, so index 2 is
    // reported.
    driver.tapAt({160, 100});
    EXPECT_EQ(clicks.events, QStringList({"clicked 2", "didDismiss 2"}));
    EXPECT_FALSE(sheet->isVisible());
}

TEST_F(AlertViewTest, TextInputAlertHandsBackWhatWasTyped)
{
    auto *alert = new AlertView("输入房间号", "", nullptr, "取消", {"确定"});
    // Only with this style does the alert carry a text field, and the next checks show index 0 is
    // its only one.
    alert->setAlertViewStyle(AlertView::Style::PlainTextInput);
    QString typed;
    int chosen = -1;
    // Reads the field inside the closure, which runs when the button is tapped and the alert and
    // its field still exist.
    alert->clicked = [&](int index) {
        chosen = index;
        typed = alert->textFieldAtIndex(0)->text();
    };
    alert->show(&window);
    ASSERT_TRUE(alert->textFieldAtIndex(0));
    EXPECT_FALSE(alert->textFieldAtIndex(1));
    ASSERT_TRUE(driver.typeText(alert->textFieldAtIndex(0), "1203"));
    driver.tapText("确定");
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(typed, "1203");
    EXPECT_FALSE(window.firstResponder()) << "the keyboard goes with the alert";
}
