/*
 * Tests the bar that rides above the keyboard. Keyboard show and hide notifications, carrying
 * begin and end frames and a duration, move the bar, bring it to the front, fade and hide it, and
 * call its delegate at each stage. The fixture puts the bar, hidden, in a content view 20 pt down
 * a 480 pt screen, behind a later sibling, so the tests also check the conversion from window to
 * content coordinates and the reordering. A clock advance past the duration completes a hide.
 */
#include "app/views/UIKeyboardCoView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Keyboard.h"
#include "tests/views/ViewsFixture.h"

namespace {

// Records the delegate callbacks in order, so a test can compare the whole sequence at once.
class Calls : public UIKeyboardCoViewDelegate {
public:
    void keyboardCoViewWillAppear(UIKeyboardCoView *) override { log << "willAppear"; }
    void keyboardCoViewWillDisappear(UIKeyboardCoView *) override { log << "willDisappear"; }
    void keyboardCoViewDidDisappear(UIKeyboardCoView *) override { log << "didDisappear"; }
    QStringList log;
};

// Packs the begin frame, end frame and duration under the keyboard's own userInfo keys and posts
// them as the named notification.
void post(QLatin1StringView name, const QRectF &begin, const QRectF &end, double duration = 0.25)
{
    QVariantMap info;
    info.insert(QString(pf::Keyboard::FrameBeginUserInfoKey), begin);
    info.insert(QString(pf::Keyboard::FrameEndUserInfoKey), end);
    info.insert(QString(pf::Keyboard::AnimationDurationUserInfoKey), duration);
    pf::NotificationCenter::defaultCenter().post(QString(name), {}, info);
}

class KeyboardCoViewTest : public ViewsTest {
protected:
    void SetUp() override
    {
        ViewsTest::SetUp();
        pf::Screen::setHeight(480);
        window->setFrame(pf::Screen::bounds());
        // The screen's content starts 20 pt down, below the status bar.
        content = new pf::View(QRectF(0, 20, 320, 460));
        controller->view()->addSubview(content);
        bar = new UIKeyboardCoView(QRectF(0, 0, 320, 44));
        bar->setHidden(true);
        bar->setDelegate(&calls);
        content->addSubview(bar);
        content->addSubview(new pf::View(QRectF(0, 0, 320, 100))); // something in front of it
    }

    pf::View *content = nullptr;
    UIKeyboardCoView *bar = nullptr;
    Calls calls;
};

TEST_F(KeyboardCoViewTest, SitsAboveTheKeyboardThenSlidesAwayWithIt)
{
    // Keyboard 216 high on a 480 screen: it ends at window y 264, which is 244 in the content.
    post(pf::Keyboard::WillShowNotification, QRectF(0, 480, 320, 216), QRectF(0, 264, 320, 216));
    // The keyboard top at window y 264 is y 244 in the content; minus the bar's 44 pt height that
    // gives y 200.
    EXPECT_EQ(bar->frame(), QRectF(0, 200, 320, 44));
    EXPECT_EQ(bar->alpha(), 1);
    EXPECT_FALSE(bar->isHidden());
    // The bar must now be last in the subview list, in front of the view SetUp added after it.
    EXPECT_EQ(content->subviews().back(), bar);
    EXPECT_EQ(calls.log, QStringList{"willAppear"});

    post(pf::Keyboard::WillHideNotification, QRectF(0, 264, 320, 216), QRectF(0, 480, 320, 216), 0.25);
    EXPECT_EQ(calls.log, (QStringList{"willAppear", "willDisappear"}));
    EXPECT_FALSE(bar->isHidden());
    // 0.3 s passes the 0.25 s duration. The bar ends just above the keyboard's final top at 480 −
    // 20 − 44 = 416, transparent and hidden, and didDisappear comes last.
    clock->advance(0.3);
    EXPECT_EQ(bar->frame(), QRectF(0, 416, 320, 44));
    EXPECT_EQ(bar->alpha(), 0);
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(calls.log, (QStringList{"willAppear", "willDisappear", "didDisappear"}));
}

class Focusable : public pf::View {
public:
    using pf::View::View;
    bool canBecomeFirstResponder() const override { return true; }
};

TEST_F(KeyboardCoViewTest, FollowsTheWindowsOwnKeyboard)
{
    auto *field = new Focusable(QRectF(10, 300, 200, 30));
    controller->view()->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_FALSE(bar->isHidden());
    // The same arithmetic with the keyboard's own height: the 480 pt screen, minus that height,
    // minus the content's 20 pt offset, minus the 44 pt bar.
    EXPECT_EQ(bar->frame().y(), 480 - pf::Keyboard::kHeight - 20 - 44);
    field->resignFirstResponder();
    clock->advance(1);
    EXPECT_TRUE(bar->isHidden());
}

TEST_F(KeyboardCoViewTest, HidingIsIgnoredWhileRotating)
{
    post(pf::Keyboard::WillShowNotification, QRectF(0, 480, 320, 216), QRectF(0, 264, 320, 216));
    // Between will-rotate and did-rotate, a hide notification leaves the bar in place and calls no
    // delegate method.
    pf::NotificationCenter::defaultCenter().post(QString(UIKeyboardCoView::WillRotateNotification));
    post(pf::Keyboard::WillHideNotification, QRectF(0, 264, 320, 216), QRectF(0, 480, 320, 216));
    clock->advance(1);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->frame().y(), 200);
    EXPECT_EQ(calls.log, QStringList{"willAppear"});

    pf::NotificationCenter::defaultCenter().post(QString(UIKeyboardCoView::DidRotateNotification));
    post(pf::Keyboard::WillHideNotification, QRectF(0, 264, 320, 216), QRectF(0, 480, 320, 216));
    clock->advance(1);
    EXPECT_TRUE(bar->isHidden());
}

TEST_F(KeyboardCoViewTest, OutsideAWindowTheFramesAreUsedAsGiven)
{
    // Outside a window the end frame is not converted: 264 − 44 gives y 220. The delegate
    // overrides nothing, so only its default callbacks run.
    UIKeyboardCoView loose(QRectF(0, 0, 320, 44));
    UIKeyboardCoViewDelegate silent; // implements nothing
    loose.setDelegate(&silent);
    post(pf::Keyboard::WillShowNotification, QRectF(0, 480, 320, 216), QRectF(0, 264, 320, 216));
    EXPECT_EQ(loose.frame(), QRectF(0, 220, 320, 44));
}

} // namespace
