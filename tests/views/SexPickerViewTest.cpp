/*
 * Tests the SexPickerView sheet. It slides up to the bottom of its host with a dimmed control
 * covering the host, and offers a one-column wheel of two rows. Its buttons either report the
 * wheel's choice or an empty string, or report nothing, to the delegate, while the dimmed layer
 * stays behind, hidden, in the host. The helpers drive the sheet through TestDriver taps and
 * advance the virtual clock by the slide duration after showing it and after each button press, so
 * every check sees the finished animation.
 */
#include "app/views/SexPickerView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/PickerView.h"
#include "tests/views/TestImages.h"
#include "tests/views/ViewsFixture.h"

namespace {

// Keeps, in order, every string the sheet hands to its delegate.
class Choices : public SexPickerViewDelegate {
public:
    void pickerDidSelected(const QString &sex) override { received << sex; }
    QStringList received;
};

class SexPickerViewTest : public ViewsTest {
protected:
    void SetUp() override
    {
        ViewsTest::SetUp();
        installTestResources();
        host = controller->view();
        // The sheet starts with height 0; once shown it has kSheetHeight, as the first test
        // checks.
        sheet = new SexPickerView(QRectF(0, 0, 320, 0));
        sheet->setSdelegate(&choices);
    }
    void TearDown() override
    {
        pf::Image::setResourceFolder({});
        ViewsTest::TearDown();
    }
    void show()
    {
        sheet->showInView(host);
        clock->advance(SexPickerView::kSlideDuration);
    }
    void tapText(const QString &text)
    {
        pf::View *view = driver.findByText(text);
        ASSERT_NE(view, nullptr) << text.toStdString();
        driver.tapAt(pf::TestDriver::centerInWindow(view));
    }
    // A tap on the wheel `rows` rows below its selection band turns it there.
    void tapWheel(int rows)
    {
        pf::PickerView *wheel = sheet->locatePicker();
        const QPointF centre = pf::TestDriver::centerInWindow(wheel);
        driver.tapAt(centre + QPointF(0, rows * pf::PickerView::kRowHeight));
    }
    void press(const QString &title)
    {
        tapText(title);
        clock->advance(SexPickerView::kSlideDuration);
    }

    pf::View *host = nullptr;
    // Becomes null if the sheet is deleted, which lets a test check that the sheet outlives its
    // own dismissal.
    QPointer<SexPickerView> sheet;
    Choices choices;
};

TEST_F(SexPickerViewTest, SlidesUpWithMaleChosenAndReportsTheWheelsChoice)
{
    show();
    const qreal H = host->bounds().height();
    // After the slide the sheet's bottom edge meets the host's: y = H − kSheetHeight, at the full
    // width of 320.
    EXPECT_EQ(sheet->frame(), QRectF(0, H - SexPickerView::kSheetHeight, 320, SexPickerView::kSheetHeight));
    EXPECT_FALSE(sheet->control()->isHidden());
    EXPECT_EQ(sheet->control()->frame(), host->bounds());
    EXPECT_EQ(sheet->selectedRow(), 0);
    EXPECT_EQ(sheet->selSex(), "男");

    tapWheel(1);
    EXPECT_EQ(sheet->selectedRow(), 1);
    EXPECT_EQ(sheet->selSex(), "女");
    press("选择");
    EXPECT_EQ(choices.received, QStringList{"女"});
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->superview(), nullptr);
    // The dimmed layer stays in the host, hidden, for the next time.
    EXPECT_EQ(sheet->control()->superview(), host);
    EXPECT_TRUE(sheet->control()->isHidden());

    show();
    // Showing the sheet again keeps the last selected row instead of going back to row 0.
    EXPECT_EQ(sheet->selectedRow(), 1); // the last choice
    tapWheel(-1);
    press("选择");
    EXPECT_EQ(choices.received, (QStringList{"女", "男"}));
}

TEST_F(SexPickerViewTest, ClearSendsEmptyTextAndCancelSendsNothing)
{
    show();
    press("清空");
    // Clear delivers one empty string. Cancel adds nothing to the list but still takes the sheet
    // out of the host.
    EXPECT_EQ(choices.received, QStringList{""});
    show();
    press("取消");
    EXPECT_EQ(choices.received, QStringList{""});
    EXPECT_EQ(sheet->superview(), nullptr);
}

TEST_F(SexPickerViewTest, ButtonsCarryTheirTitlesAndStretchableBackgrounds)
{
    EXPECT_EQ(sheet->btnSelected()->titleForState(pf::Control::Normal), "选择");
    EXPECT_EQ(sheet->btnCancel()->titleForState(pf::Control::Normal), "取消");
    EXPECT_EQ(sheet->btnClear()->titleForState(pf::Control::Normal), "清空");
    for (pf::Button *button : {sheet->btnSelected(), sheet->btnCancel(), sheet->btnClear()}) {
        const pf::Image background = button->backgroundImageForState(pf::Control::Normal);
        EXPECT_FALSE(background.isNull());
        // Each background image has left and top cap insets of 10.
        EXPECT_EQ(background.capInsets().left, 10);
        EXPECT_EQ(background.capInsets().top, 10);
    }
    EXPECT_EQ(sheet->locatePicker()->numberOfComponents(), 1);
    EXPECT_EQ(sheet->locatePicker()->numberOfRowsInComponent(0), 2);
    EXPECT_TRUE(sheet->clipsToBounds());
    // This test never shows the sheet, so it deletes the sheet itself.
    delete sheet.data();
}

} // namespace
