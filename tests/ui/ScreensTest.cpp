/*
 * Drives screens through a Window under a virtual scheduler, so slides and presentations move only
 * when the test advances the clock. ScreensRecorder writes each lifecycle call into the Fixture's
 * log, and take() drains that log, so each step asserts only the events it caused. TestDriver
 * reads the visible texts and sends taps, which shows what a user could see and touch at each
 * moment. The tests cover push and pop order, the bar's back button, held touches during slides,
 * presentation and dismissal, child screens, the registry and Animation timing.
 */
#include "platform/foundation/VirtualScheduler.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>

using namespace pf;

namespace {

// Records its lifecycle into a shared log as "<name> <event>".
class ScreensRecorder : public ViewController {
public:
    // The log is borrowed, not owned, so it must outlive the recorder.
    ScreensRecorder(QString name, QStringList *log) : m_name(std::move(name)), m_log(log) {}
    void viewDidLoad() override
    {
        *m_log << m_name + " load";
        // The label shows the recorder's name, so visibleTexts reveals which screens are on
        // screen.
        auto *label = new Label(QRectF(0, 100, 320, 30), m_name);
        view()->addSubview(label);
    }
    void viewWillAppear(bool) override { *m_log << m_name + " willAppear"; }
    void viewDidAppear(bool) override { *m_log << m_name + " didAppear"; }
    void viewWillDisappear(bool) override { *m_log << m_name + " willDisappear"; }
    void viewDidDisappear(bool) override { *m_log << m_name + " didDisappear"; }

private:
    QString m_name;
    QStringList *m_log;
};

// Members are built in declaration order, so the scheduler exists before the window and driver
// that run on its virtual time.
struct Fixture {
    ScopedVirtualScheduler scheduler;
    Window window;
    TestDriver driver{&window};
    QStringList log;
    // Returns the entries since the last call and empties the log, so the next assertion sees only
    // new events.
    QStringList take()
    {
        QStringList taken = log;
        log.clear();
        return taken;
    }
};

} // namespace

TEST(Navigation, PushAndPopCallTheLifecycleInOrderAndReleasePoppedScreens)
{
    Fixture f;
    auto *nav = new NavigationController(new ScreensRecorder("A", &f.log));
    // With the bar hidden, only the recorders' labels appear in visibleTexts.
    nav->setNavigationBarHidden(true);
    f.window.setRootViewController(nav);
    f.window.makeKeyAndVisible();
    EXPECT_EQ(f.take(), (QStringList{"A load", "A willAppear", "A didAppear"}));

    QPointer<ViewController> b = new ScreensRecorder("B", &f.log);
    nav->pushViewController(b, true);
    // An animated push loads B and sends both will-events at once; the did-events wait until the
    // slide ends.
    EXPECT_EQ(f.take(), (QStringList{"B load", "A willDisappear", "B willAppear"}));
    // Mid-slide both labels are drawn.
    EXPECT_EQ(f.driver.visibleTexts(), (QStringList{"A", "B"})) << "both show while sliding";
    f.scheduler->advance(NavigationController::kSlideDuration);
    EXPECT_EQ(f.take(), (QStringList{"A didDisappear", "B didAppear"}));
    EXPECT_EQ(f.driver.visibleTexts(), (QStringList{"B"}));
    EXPECT_EQ(b->navigationController(), nav);

    nav->pushViewController(new ScreensRecorder("C", &f.log), false);
    f.take();
    ASSERT_EQ(nav->viewControllers().size(), 3u);
    // Two screens, C and B, are removed; only C was visible, so only C gets disappear calls while
    // A reappears.
    const auto popped = nav->popToRootViewController(false);
    EXPECT_EQ(popped.size(), 2u);
    EXPECT_EQ(f.take(), (QStringList{"C willDisappear", "A willAppear", "C didDisappear", "A didAppear"}));
    EXPECT_EQ(nav->viewControllers(), (std::vector<ViewController *>{nav->topViewController()}));
    // With only the root left, popping returns null and changes nothing.
    EXPECT_EQ(nav->popViewController(false), nullptr) << "the root stays";
    // Popped screens are released through deferred deletion, so b reads null only after the posted
    // DeferredDelete events are sent.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(b.isNull());
    EXPECT_EQ(f.driver.visibleTexts(), (QStringList{"A"}));
}

TEST(Navigation, BackButtonOfTheBarPops)
{
    Fixture f;
    auto *root = new ScreensRecorder("首页", &f.log);
    root->setTitle(QStringLiteral("首页"));
    auto *nav = new NavigationController(root);
    f.window.setRootViewController(nav);
    auto *detail = new ScreensRecorder("详情", &f.log);
    detail->setTitle(QStringLiteral("详情页"));
    nav->pushViewController(detail, false);
    EXPECT_TRUE(f.driver.visibleTexts().contains(QStringLiteral("详情页")));
    // Once a second screen is pushed, the bar shows a back button titled 返回; tapping it pops with
    // animation, hence the advance that follows.
    EXPECT_TRUE(f.driver.tapText(QStringLiteral("返回")));
    f.scheduler->advance(NavigationController::kSlideDuration);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    // Back at the root, the bar has no back button.
    EXPECT_FALSE(f.driver.findByText(QStringLiteral("返回")));
}

namespace {

// A screen with one button that counts its taps.
struct TappedScreen {
    ViewController *screen = new ViewController;
    Button *button = new Button(QRectF(60, 200, 200, 44));
    int taps = 0;
    explicit TappedScreen(const QString &title)
    {
        button->setTitle(title);
        // The lambda captures this, so the TappedScreen must stay at one address while its button
        // can be tapped; each test keeps it as a local that is never copied.
        button->addTarget(Control::TouchUpInside, [this](Control *) { ++taps; });
        screen->view()->addSubview(button);
    }
};

} // namespace

TEST(Navigation, NoTouchReachesTheScreensWhileOneSlidesIn)
{
    Fixture f;
    TappedScreen first("第一页"), second("第二页");
    auto *nav = new NavigationController(first.screen);
    f.window.setRootViewController(nav);
    f.window.makeKeyAndVisible();

    // A press that is down when the slide starts never becomes a tap.
    const QPointF point = TestDriver::centerInWindow(first.button);
    // The press starts before the push, and the push holds touches, so the release cannot complete
    // a tap on the first button.
    f.driver.press(point);
    nav->pushViewController(second.screen, true);
    f.driver.release(point);
    EXPECT_EQ(first.taps, 0);

    // Partway through the slide, a tap on the new button and a tap at the old point are both
    // swallowed; tap reports false.
    f.scheduler->advance(0.05);
    EXPECT_FALSE(f.driver.tap(second.button));
    f.driver.tapAt(point);
    EXPECT_EQ(first.taps + second.taps, 0);

    f.scheduler->advance(NavigationController::kSlideDuration);
    EXPECT_TRUE(f.driver.tap(second.button));
    EXPECT_EQ(second.taps, 1);

    // A slide cut short gives the touches back at once.
    nav->popViewController(true);
    // An animated pop holds touches again; finishAll then ends the slide early and releases them
    // at once.
    EXPECT_TRUE(f.window.touchesHeld());
    Animation::finishAll();
    EXPECT_FALSE(f.window.touchesHeld());
    EXPECT_TRUE(f.driver.tap(first.button));
    EXPECT_EQ(first.taps, 1);
}

TEST(Presentation, TouchesComeBackWhenTheSlideEndsEvenIfItsScreenIsGone)
{
    Fixture f;
    TappedScreen home("首页");
    f.window.setRootViewController(home.screen);
    f.window.makeKeyAndVisible();

    QPointer<ViewController> shown = new ViewController;
    // The animated presentation holds touches; the presented screen is deleted mid-slide, yet
    // touches must still return after kPresentDuration.
    home.screen->presentViewController(shown, true);
    EXPECT_TRUE(f.window.touchesHeld());
    delete shown.data();
    f.scheduler->advance(ViewController::kPresentDuration);
    EXPECT_FALSE(f.window.touchesHeld());
    EXPECT_TRUE(f.driver.tap(home.button));
    EXPECT_EQ(home.taps, 1);

    // The same for a dismissal whose presenter goes while it slides away.
    auto *other = new ViewController;
    home.screen->presentViewController(other, false);
    other->dismissViewController(true);
    EXPECT_TRUE(f.window.touchesHeld());
    // The presenter is removed from the window while the dismissal slides, and touches still come
    // back once the time has passed.
    f.window.setRootViewController(nullptr);
    f.scheduler->advance(ViewController::kPresentDuration);
    EXPECT_FALSE(f.window.touchesHeld());
    // Runs the deletions queued during this test before the fixture is destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(Presentation, PresentAndDismissAWholeStackFromDeepInside)
{
    Fixture f;
    auto *home = new ScreensRecorder("Home", &f.log);
    f.window.setRootViewController(home);
    f.window.makeKeyAndVisible();
    f.take();

    auto *login = new ScreensRecorder("Login", &f.log);
    auto *loginNav = new NavigationController(login);
    home->presentViewController(loginNav, true);
    // Login loads inside loginNav, and Home's willDisappear comes before Login's willAppear; both
    // did-events wait for kPresentDuration, with Login first.
    EXPECT_EQ(f.take(), (QStringList{"Login load", "Home willDisappear", "Login willAppear"}));
    f.scheduler->advance(ViewController::kPresentDuration);
    EXPECT_EQ(f.take(), (QStringList{"Login didAppear", "Home didDisappear"}));
    EXPECT_EQ(home->presentedViewController(), loginNav);
    EXPECT_EQ(login->presentingViewController(), home);

    // A second presentation while one is up does nothing.
    auto *other = new ScreensRecorder("Other", &f.log);
    // home already presents loginNav, so this call changes nothing and logs nothing.
    home->presentViewController(other, false);
    EXPECT_EQ(home->presentedViewController(), loginNav);
    EXPECT_TRUE(f.take().isEmpty());

    auto *reset = new ScreensRecorder("Reset", &f.log);
    loginNav->pushViewController(reset, false);
    f.take();
    bool done = false;
    QPointer<ViewController> gone = loginNav;
    // reset is pushed inside the presented stack, and dismissing from it removes all of loginNav;
    // because it is not animated, the completion has run by the time the call returns.
    reset->dismissViewController(false, [&] { done = true; });
    EXPECT_TRUE(done);
    // Only Reset, the visible screen, disappears; Login beneath it gets no events.
    EXPECT_EQ(f.take(), (QStringList{"Reset willDisappear", "Home willAppear", "Reset didDisappear",
                                     "Home didAppear"}));
    EXPECT_EQ(home->presentedViewController(), nullptr);
    EXPECT_EQ(f.driver.visibleTexts(), (QStringList{"Home"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // loginNav is freed by deferred deletion, so gone is null only after the posted deletes run.
    EXPECT_TRUE(gone.isNull());
}

TEST(Presentation, ChildScreensAppearWithTheirParent)
{
    Fixture f;
    auto *frame = new ScreensRecorder("Frame", &f.log);
    auto *shown = new ScreensRecorder("Shown", &f.log);
    auto *offstage = new ScreensRecorder("Offstage", &f.log);
    // Both screens become children, but only shown's view is placed in frame's view.
    frame->addChildViewController(shown);
    frame->addChildViewController(offstage);
    frame->view()->addSubview(shown->view());
    f.take();
    f.window.setRootViewController(frame);
    // Only the child whose view is in the parent's view appears with it, and each parent event
    // comes before the child's.
    EXPECT_EQ(f.take(),
              (QStringList{"Frame willAppear", "Shown willAppear", "Frame didAppear", "Shown didAppear"}));
    EXPECT_EQ(shown->parentViewController(), frame);
    offstage->removeFromParentViewController();
    EXPECT_EQ(frame->childViewControllers().size(), 1u);
}

TEST(ScreenRegistry, CreatesOnlyRegisteredScreensAndKnowsTheBaseKind)
{
    ScreenRegistry registry;
    QStringList log;
    // The factory overload takes a lambda that makes the screen; the bool marks the base kind,
    // which isBaseScreen reports, and an unknown name counts as not base.
    registry.add(
        "HomeViewController", [&] { return std::make_unique<ScreensRecorder>("Home", &log); }, true);
    registry.add<ViewController>("CenterViewController", false);
    EXPECT_TRUE(registry.isBaseScreen("HomeViewController"));
    EXPECT_FALSE(registry.isBaseScreen("CenterViewController"));
    EXPECT_FALSE(registry.isBaseScreen("Unknown"));
    EXPECT_NE(registry.create("CenterViewController"), nullptr);

    QStringList warnings;
    // Static so the capture-less handler lambda can reach the list.
    static QStringList *sink;
    sink = &warnings;
    const auto previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &message) { *sink << message; });
    // An unregistered name gives null and exactly one warning that names it.
    EXPECT_EQ(registry.create("NSFileManager"), nullptr);
    qInstallMessageHandler(previous);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.front().contains("NSFileManager"));
}

TEST(Animation, MovesThroughTheSchedulerAndCompletesOnTime)
{
    ScopedVirtualScheduler scheduler;
    View view(QRectF(0, 0, 100, 100));
    QStringList events;
    // animate runs the block at once, so frame reads the target straight away, while pos, the
    // drawn position, moves over the duration on the scheduler.
    Animation::animate(
        1.0,
        [&] {
            view.setFrame(QRectF(100, 0, 100, 100));
            view.setAlpha(0);
        },
        [&](bool finished) { events << (finished ? "finished" : "stopped"); });
    EXPECT_EQ(view.frame().x(), 100) << "the frame reads its new value at once";
    EXPECT_EQ(view.pos().x(), 0) << "what is shown starts where it was";
    scheduler->advance(0.5);
    // At half of the second, x must lie between the ends; the exact curve is not pinned.
    EXPECT_GT(view.pos().x(), 10);
    EXPECT_LT(view.pos().x(), 90);
    EXPECT_TRUE(events.isEmpty());
    scheduler->advance(0.5);
    EXPECT_EQ(events, (QStringList{"finished"}));
    EXPECT_EQ(view.pos().x(), 100);
    EXPECT_EQ(view.opacity(), 0);

    // A duration of 0 completes inside the call; a later plain change wins over a running animation.
    Animation::animate(
        0, [&] { view.setAlpha(1); }, [&](bool) { events << "instant"; });
    // A duration of 0 runs the completion before animate returns.
    EXPECT_EQ(events.last(), "instant");
    Animation::animate(1.0, [&] { view.setFrame(QRectF(0, 0, 100, 100)); });
    // This plain setFrame comes after an animation toward (0,0) starts; after a full second the
    // view rests at (50,50) and no animation is left running.
    view.setFrame(QRectF(50, 50, 100, 100));
    scheduler->advance(1.0);
    EXPECT_EQ(view.pos(), QPointF(50, 50));
    EXPECT_EQ(Animation::running(), 0);
}

TEST(AnimationLifetimeTest, AnimationOfAClockThatIsGoneIsForgottenWithoutItsCompletion)
{
    // completions lives outside the clock's scope so it can be checked after that clock is
    // destroyed.
    int completions = 0;
    {
        ScopedVirtualScheduler clock;
        View view(QRectF(0, 0, 10, 10));
        Animation::animate(
            1.0, [&view] { view.setFrame(QRectF(0, 100, 10, 10)); }, [&completions](bool) { ++completions; });
        EXPECT_EQ(Animation::running(), 1);
    }
    // Destroying the first scheduler dropped its animation: the new one sees none running, and
    // finishAll calls no completion.
    ScopedVirtualScheduler next;
    EXPECT_EQ(Animation::running(), 0);
    Animation::finishAll();
    EXPECT_EQ(completions, 0);
}
