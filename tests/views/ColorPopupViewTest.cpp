/*
 * Exercises the popup that shows a title and a table of rows over a dimmed screen: choosing a row,
 * cancelling outside the rows, layout with many rows, and behaviour with no window, no delegate or
 * a deleted delegate. Each test shows a popup through the fixture's controller, drives it with
 * taps from the test driver, and checks the delegate's record and whether the popup is still in
 * the window. A closed popup is destroyed through deferred deletion, so settle must deliver those
 * events before a QPointer can show it gone.
 */
#include "app/views/ColorPopupView.h"

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tests/views/ViewsFixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

namespace {

// Records each delegate call together with the popup's index and whether it still had a superview
// at that moment. This shows the order of selecting, telling the delegate and closing.
class Recorder : public QObject, public ColorPopupViewDelegate {
public:
    void popupView(ColorPopupView *popup, int index) override
    {
        calls.push_back(index);
        indexDuringCall = popup->selectIndex();
        shownDuringCall = popup->superview() != nullptr;
    }
    std::vector<int> calls;
    // −99 marks that no call happened, apart from −1, which is the popup's own no-choice value.
    int indexDuringCall = -99;
    bool shownDuringCall = false;
};

class ColorPopupViewTest : public ViewsTest {
protected:
    // Returns a QPointer so tests can see when the popup is destroyed after closing.
    QPointer<ColorPopupView> showPopup(const QString &title, const QStringList &rows,
                                       ColorPopupViewDelegate *d)
    {
        auto *popup = new ColorPopupView(title, rows);
        popup->setDelegate(d);
        popup->show(controller);
        // Lays the window out so the rows are placed before the driver looks them up or taps them.
        window->layoutIfNeeded();
        return popup;
    }
    // Taps where the text stands, as a finger would (labels themselves take no touches).
    void tapText(const QString &text)
    {
        pf::View *view = driver.findByText(text);
        ASSERT_NE(view, nullptr) << text.toStdString();
        driver.tapAt(pf::TestDriver::centerInWindow(view));
    }
    // Delivers pending deferred deletions, which is when a closed popup is destroyed.
    void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(ColorPopupViewTest, ChoosingARowTellsTheDelegateThenCloses)
{
    Recorder recorder;
    auto popup = showPopup("选择月份", {"1个月", "3个月", "6个月", "12个月"}, &recorder);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->selectIndex(), -1);
    EXPECT_TRUE(driver.findByText("选择月份"));

    tapText("6个月");
    // The delegate sees index 2, the third row, already set while the popup is still shown, so
    // closing comes after the call.
    EXPECT_EQ(recorder.calls, std::vector<int>{2});
    EXPECT_EQ(recorder.indexDuringCall, 2);
    EXPECT_TRUE(recorder.shownDuringCall);
    EXPECT_FALSE(driver.findByText("6个月"));
    settle();
    EXPECT_FALSE(popup); // released once closed
}

TEST_F(ColorPopupViewTest, TappingOutsideTheRowsClosesWithoutAChoice)
{
    for (const char *where : {"dimmed", "title"}) {
        Recorder recorder;
        auto popup = showPopup("小区", {"一区", "二区"}, &recorder);
        // The title lies inside the box but outside the rows, and (10, 10) lies on the dimmed area
        // left of the box, which starts at x 40.
        if (QString(where) == "title")
            tapText("小区");
        else
            driver.tapAt(QPointF(10, 10));
        EXPECT_TRUE(recorder.calls.empty()) << where;
        ASSERT_TRUE(popup) << where;
        EXPECT_EQ(popup->selectIndex(), -1) << where;
        EXPECT_EQ(popup->superview(), nullptr) << where;
        settle();
    }
}

TEST_F(ColorPopupViewTest, StaysWhenCancellingIsOff)
{
    auto popup = showPopup("t", {"a"}, nullptr);
    // With cancelling off, a tap on the dimmed area leaves the popup in the window.
    popup->setCanCancelContentTouches(false);
    driver.tapAt(QPointF(10, 10));
    EXPECT_EQ(popup->superview(), window.get());
}

TEST_F(ColorPopupViewTest, PlainPopupHasNoRowsAndATapClosesIt)
{
    auto *popup = new ColorPopupView;
    popup->show(controller);
    EXPECT_EQ(popup->titleLabel()->text(), "");
    EXPECT_EQ(popup->mTableView()->numberOfRowsInSection(0), 0);
    driver.tapAt(QPointF(160, 20));
    EXPECT_EQ(popup->superview(), nullptr);
}

TEST_F(ColorPopupViewTest, WithoutDelegateARowStillSetsTheIndexAndCloses)
{
    auto popup = showPopup("t", {"a", "b"}, nullptr);
    tapText("b");
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->selectIndex(), 1);
    EXPECT_EQ(popup->superview(), nullptr);
}

TEST_F(ColorPopupViewTest, LayoutOfTheBoxAndManyRowsScrollInside)
{
    QStringList rows;
    for (int i = 0; i < 20; ++i)
        rows << QStringLiteral("第%1栋").arg(i + 1);
    auto popup = showPopup("楼栋", rows, nullptr);
    EXPECT_EQ(popup->frame(), pf::Screen::bounds());
    pf::View *box = popup->titleLabel()->superview();
    EXPECT_EQ(box->frame(), QRectF(40, (pf::Screen::bounds().height() - 300) / 2, 240, 300));
    EXPECT_EQ(popup->mTableView()->frame(), QRectF(10, 35, 220, 240));
    // 20 rows of 40 points give 800 points of content in a table 240 tall, so exactly six rows
    // fit: row 6 is found and row 20 is not.
    EXPECT_EQ(popup->mTableView()->contentSize().height(), 800);
    EXPECT_TRUE(driver.findByText("第6栋"));
    EXPECT_FALSE(driver.findByText("第20栋"));
}

TEST_F(ColorPopupViewTest, ShowWithoutAWindowShowsNothing)
{
    pf::ViewController loose;
    ColorPopupView popup("t", {"a"});
    // This controller has no window, so show adds the popup nowhere.
    popup.show(&loose);
    EXPECT_EQ(popup.superview(), nullptr);
}

TEST_F(ColorPopupViewTest, DelegateIsNotKeptAlive)
{
    auto *recorder = new Recorder;
    auto popup = showPopup("t", {"a"}, recorder);
    delete recorder;
    // The delegate is held weakly: deleting it clears the popup's pointer, and a later row tap
    // still sets the index.
    EXPECT_EQ(popup->delegate(), nullptr);
    tapText("a");
    EXPECT_EQ(popup->selectIndex(), 0);
}

TEST_F(ColorPopupViewTest, ReloadDataShowsChangedTexts)
{
    auto popup = showPopup("old", {"a"}, nullptr);
    popup->title = "new";
    popup->data = {"x", "y"};
    // New title and data show only after reloadData.
    popup->reloadData();
    window->layoutIfNeeded();
    EXPECT_TRUE(driver.findByText("new"));
    EXPECT_TRUE(driver.findByText("y"));
}

} // namespace
