// A tap that comes while an alert closes or while a screen a tap brought settles reaches nothing, however
// it came (the second tap of a double tap, or one the window gets to late); one after it does.
#include "platform/foundation/VirtualScheduler.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowHost.h"

#include <QApplication>
#include <QMouseEvent>
#include <functional>
#include <gtest/gtest.h>

using namespace pf;

namespace {

// A screen filled by one button that counts its taps.
struct FilledScreen {
    ViewController *screen = new ViewController;
    Button *button = new Button(QRectF(0, 0, 320, 568));
    int taps = 0;
    explicit FilledScreen(const QString &title)
    {
        button->setTitle(title);
        button->addTarget(Control::TouchUpInside, [this](Control *) { ++taps; });
        screen->view()->addSubview(button);
    }
};

// The log-out road in small: the home's button asks "是否退出？", whose 确定 (on the left) brings the
// log-in screen, filled by its 登录, at once in the alert's place.
struct LogOutRoad {
    ScopedVirtualScheduler clock;
    Window window{QRectF(0, 0, 320, 568)};
    TestDriver driver{&window};
    FilledScreen home{QStringLiteral("首页")};
    FilledScreen login{QStringLiteral("登录")};

    LogOutRoad()
    {
        window.setRootViewController(home.screen);
        window.makeKeyAndVisible();
    }
    // Shows the alert; `confirmed` runs at its 确定. Answers where 确定 is.
    QPointF ask(std::function<void()> confirmed)
    {
        auto *alert = new AlertView(QString(), QStringLiteral("是否退出？"), nullptr, QStringLiteral("确定"),
                                    {QStringLiteral("取消")});
        alert->clicked = [confirmed = std::move(confirmed)](int index) {
            if (index == 0 && confirmed)
                confirmed();
        };
        alert->show(&window);
        return TestDriver::centerInWindow(alert->buttonAtIndex(0));
    }
    void presentLogin() { home.screen->presentViewController(login.screen, false); }
    // A press and a release at `point` on the desktop's window showing this one, carrying their input
    // time as the desktop's input does.
    void tapMadeAt(WindowHost &host, const QPointF &point, quint64 inputTimeMs)
    {
        const QPointF pixel = point * host.scale();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, pixel, host.viewport()->mapToGlobal(pixel), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            event.setTimestamp(inputTimeMs);
            QApplication::sendEvent(host.viewport(), &event);
        }
    }
};

} // namespace

TEST(TouchSettle, TheSecondTapOfADoubleTapReachesNothingWhileAnAlertClosesOrAScreenSettles)
{
    struct Case {
        const char *what;
        // Brings what takes the first tap and answers where it was tapped.
        std::function<QPointF(LogOutRoad &)> first;
        // Whose taps the second tap would count when it were let through.
        bool loginBehind;
    };
    const Case cases[] = {
        {"an alert closing, the log-in presented in its place",
         [](LogOutRoad &f) { return f.ask([&f] { f.presentLogin(); }); }, true},
        {"an alert closing, nothing else coming", [](LogOutRoad &f) { return f.ask({}); }, false},
        {"a screen that a tap presented without a slide",
         [](LogOutRoad &f) {
             f.home.button->addTarget(Control::TouchUpInside, [&f](Control *) { f.presentLogin(); });
             return TestDriver::centerInWindow(f.home.button);
         },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        LogOutRoad f;
        const QPointF point = c.first(f);
        f.driver.tapAt(point);
        const int homeTaps = f.home.taps;
        const int loginTaps = f.login.taps;
        FilledScreen &behind = c.loginBehind ? f.login : f.home;
        // As a finger taps twice: a tenth of a second apart, at the same point.
        f.clock->advance(0.1);
        EXPECT_FALSE(f.driver.whatCovers(behind.button).isEmpty()) << "a resident's tap would wait for it";
        f.driver.tapAt(point);
        EXPECT_EQ(f.home.taps, homeTaps);
        EXPECT_EQ(f.login.taps, loginTaps);

        f.clock->advance(Window::kSettleDuration);
        EXPECT_EQ(f.driver.whatCovers(behind.button), QString());
        const int behindTaps = behind.taps;
        EXPECT_TRUE(f.driver.tap(behind.button));
        EXPECT_EQ(behind.taps, behindTaps + 1);
    }
}

TEST(TouchSettle, ATapMadeWhileAnAlertClosedReachesNothingWhenTheWindowGetsToItLate)
{
    LogOutRoad f;
    WindowHost host(&f.window);
    host.show();
    const QPointF point = f.ask([&f] { f.presentLogin(); });
    constexpr quint64 kFirst = 5'000'000;
    f.tapMadeAt(host, point, kFirst);
    ASSERT_EQ(f.window.frontScreen(), f.login.screen);
    // The app was busy with what the first tap did: the window gets to the second one after the hold
    // ended on its own clock, though the finger came down a tenth of a second after the first.
    f.clock->advance(1);
    f.tapMadeAt(host, point, kFirst + 100);
    EXPECT_EQ(f.login.taps, 0);
    f.tapMadeAt(host, point, kFirst + quint64(Window::kSettleDuration * 1000) + 50);
    EXPECT_EQ(f.login.taps, 1);
}

TEST(TouchSettle, AScreenThatCameAtNoTapHoldsNoTouch)
{
    // A reply or a timer that brings a screen without a slide: the next tap is the resident's own.
    LogOutRoad f;
    f.presentLogin();
    EXPECT_FALSE(f.window.touchesHeld());
    EXPECT_TRUE(f.driver.tap(f.login.button));
    EXPECT_EQ(f.login.taps, 1);
}
