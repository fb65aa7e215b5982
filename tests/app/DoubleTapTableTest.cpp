// Every control that sends a request, tapped twice 50 ms apart as an impatient resident taps: the server
// sees no request more often than after one tap, and no more screens come than after one tap. The sweep
// opens every screen the app can show on its own (`ScreenTable.h`) on the home stack, finds what a finger
// can tap on it (buttons, bar buttons, switches, rows, tappable views) through the test driver and taps
// each on a fresh copy of the screen; a control that needs input gets it from a small table first. The
// requests are counted in the local server's request log. The screens the app only presents are presented
// over the frame as the app presents them. It runs twice: once with no reply between the taps, once with
// the first tap's replies in before the second tap (a local server answers that fast).
#include "app/shell/ReloadButton.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TextView.h"
#include "tests/app/HomeJourneyFixture.h"
#include "tests/app/ScreenTable.h"
#include "tests/support/QuietTransport.h"

#include <map>
#include <set>

namespace {

const char *const kDoubleTapAgentPath = "/1.0/parvel/businessagentRequest";

// What a control needs typed before its tap, and the request its tap must send exactly once.
struct TapInput {
    const char *screen;
    // The text the control shows.
    const char *control;
    // What is typed into the screen's fields, in order.
    QStringList typed;
    QByteArray method;
    const char *path;
    // The business agent's function, for requests to its one path.
    const char *func;
};

const TapInput kTapInputs[] = {
    {"ChangePswViewController", "提交", {"demo1234", "demo5678"}, "PUT", "/1.0/customer/password", nullptr},
    {"SeachCommunityViewController", "搜索", {"花园"}, "GET", "/1.0/community/searchCommunity", nullptr},
    {"MemberFeedbackController", "提交反馈", {"服务很好"}, "POST", kDoubleTapAgentPath, "feedback"},
    {"FindPwdController", "获取验证码", {"13800138000"}, "POST", "/1.0/sms", nullptr},
    {"FindPwdController", "确定", {"13800138000", "123456", "newpass1"}, "PUT", "/1.0/sms", nullptr},
    {"RegisterCodeController", "获取验证码", {"13900000001"}, "POST", "/1.0/sms", nullptr},
    {"MessageViewController", "全部已读", {}, "GET", "/1.0/parvel/messagecenterSetallread", nullptr},
    {"GetCouponController", "立即领取", {}, "POST", kDoubleTapAgentPath, "push4scan"},
    {"InviteViewController", "立即邀请", {"13900000002"}, "GET", "/1.0/invite", nullptr},
    // Filled with the account the sweep logged in with, which is remembered.
    {"LoginViewController", "登录", {}, "POST", "/1.0/customer/login", nullptr},
};

// Controls the sweep leaves alone, by screen ("*" for every screen) and by the control's text or, for one
// without text, its name in the sweep.
const std::map<QString, std::set<QString>> kTapsLeftAlone = {
    // Logging out ends the session every later screen needs.
    {"*", {"退出登录"}},
    // The community chooser's choice reloads every home screen, the tab's own and the copy pushed here;
    // the title's name and the arrow beside it both open it.
    {"HomeViewController", {"翠湖花园", "pf::ImageView"}},
};

// What happens between the two taps.
enum class Between {
    // Nothing: the first tap's requests are still out at the second.
    Nothing,
    // The first tap's replies arrive (the clock stands still meanwhile).
    Replies,
};

// Controls left alone when the replies come between the taps, by screen and by the control's text or,
// for one without text, its name in the sweep.
const std::map<QString, std::set<QString>> kTapsLeftAloneAfterReplies = {
    // A second tap after the answer is the resident's own second action: a search asked again, the list
    // and map switch (the bar's right button) flipped back.
    {"SeachCommunityViewController", {"搜索"}},
    {"SurroundingViewController", {"pf::Button #1"}},
    // The table opens these without a record's id, so their load fails again after the words that ask
    // again were tapped, and the words come back for the resident's own next try.
    {"PaymentPecordDetaiViewController", {ReloadButton::kText}},
    {"RechargeRecordDetailViewController", {ReloadButton::kText}},
    {"RedBagDetailViewController", {ReloadButton::kText}},
};

// How many rows of one list are tapped: the rows of a list share their tap.
const int kTappedRowsPerList = 2;

// A tappable view told apart on a fresh copy of its screen by its class, its text and which of the
// views with both it is.
struct TapTarget {
    QString kind;
    QString text;
    int nth = 0;
    QString name() const
    {
        return kind + (text.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(text)) +
               (nth ? QStringLiteral(" #%1").arg(nth) : QString());
    }
    bool operator==(const TapTarget &other) const
    {
        return kind == other.kind && text == other.text && nth == other.nth;
    }
};

// What a tap (or two) did: the requests sent, by their key, and how many screens more are shown.
struct TapOutcome {
    std::map<QString, int> requests;
    int screens = 0;
};

class DoubleTapTableTest : public HomeJourneyFixture {
protected:
    // Types into the text fields, then the text views, of the screen on top, in the order they are laid
    // out.
    void fill(const QStringList &texts)
    {
        pf::View *screen = shown()->view();
        std::vector<pf::View *> inputs;
        for (pf::TextField *field : driver().findAll<pf::TextField>()) {
            if (field->isDescendantOf(screen))
                inputs.push_back(field);
        }
        for (pf::TextView *field : driver().findAll<pf::TextView>()) {
            if (field->isDescendantOf(screen))
                inputs.push_back(field);
        }
        ASSERT_GE(inputs.size(), std::size_t(texts.size())) << "fields to fill";
        for (qsizetype i = 0; i < texts.size(); ++i)
            EXPECT_TRUE(driver().typeText(inputs.at(std::size_t(i)), texts.at(i)))
                << texts.at(i).toStdString();
        app->delegate().window()->endEditing(true);
    }
    // Screens pushed on the home stack or presented over the frame, with the stacks they present.
    int screensShown() const
    {
        int count = int(homeNavigation()->viewControllers().size());
        for (pf::ViewController *shown = frame()->presentedViewController(); shown;
             shown = shown->presentedViewController()) {
            auto *stack = dynamic_cast<pf::NavigationController *>(shown);
            count += stack ? int(stack->viewControllers().size()) : 1;
        }
        return count;
    }
    // The stack the swept screen is on: the one presented over the frame, or the home stack.
    pf::NavigationController *shownStack() const
    {
        auto *presented = dynamic_cast<pf::NavigationController *>(frame()->presentedViewController());
        return presented ? presented : homeNavigation();
    }
    pf::ViewController *shown() const { return shownStack()->topViewController(); }
    // The views of the top screen and its title bar a finger can tap, in the order they are laid out:
    // controls, rows (the first few of each list) and views with a tap gesture, each where a tap at its
    // centre reaches it.
    std::vector<std::pair<TapTarget, pf::View *>> targets()
    {
        pf::Window *window = app->delegate().window();
        window->layoutIfNeeded();
        std::vector<std::pair<TapTarget, pf::View *>> found;
        std::map<std::pair<QString, QString>, int> seen;
        std::map<pf::View *, int> rows;
        for (pf::View *view : driver().findAll<pf::View>()) {
            if (!view->isDescendantOf(shown()->view()) &&
                !view->isDescendantOf(shownStack()->navigationBar()))
                continue;
            if (dynamic_cast<pf::TextField *>(view) || dynamic_cast<pf::TextView *>(view))
                continue;
            const auto *control = dynamic_cast<pf::Control *>(view);
            const bool row =
                dynamic_cast<pf::TableViewCell *>(view) || dynamic_cast<pf::CollectionViewCell *>(view);
            bool tappable = row || (control && control->isEnabled());
            for (pf::GestureRecognizer *recognizer : view->gestureRecognizers())
                tappable |= dynamic_cast<pf::TapGestureRecognizer *>(recognizer) && recognizer->isEnabled();
            if (!tappable || !view->isUserInteractionEnabled() || !view->isVisibleOnScreen())
                continue;
            if (row && ++rows[view->superview()] > kTappedRowsPerList)
                continue;
            pf::View *hit = window->hitTest(pf::TestDriver::centerInWindow(view));
            if (!hit || !hit->isDescendantOf(view))
                continue;
            TapTarget target;
            target.kind = QString::fromLatin1(view->metaObject()->className());
            target.text = view->shownText();
            target.nth = seen[{target.kind, target.text}]++;
            found.emplace_back(target, view);
        }
        return found;
    }
    // Pushes a fresh copy of `screen` on the home stack, or presents it over the frame as the root of a
    // stack without a title bar where the app does so, and lets it load; false when it does not stay on
    // top (it presents its own flow, or goes back at once).
    bool open(const QString &screen)
    {
        std::unique_ptr<pf::ViewController> made = screentable::make(screen);
        if (!made || frame()->presentedViewController())
            return false;
        pf::ViewController *opened = made.get();
        if (screentable::presentedByApp(screen)) {
            auto *stack = new pf::NavigationController(made.release());
            stack->setNavigationBarHidden(true);
            frame()->presentViewController(stack, false);
        } else {
            homeNavigation()->pushViewController(made.release(), false);
        }
        AppFixture::settle();
        settle();
        if (screentable::presentedByApp(screen))
            return frame()->presentedViewController() == shownStack() && shown() == opened;
        return top() == opened && !frame()->presentedViewController();
    }
    // Back to the home screen with nothing over it and no sheet, popup or HUD left in the window.
    void close()
    {
        backHome();
        AppFixture::settle();
        for (pf::View *view : std::vector<pf::View *>(app->delegate().window()->subviews())) {
            if (!m_windowViews.count(view)) {
                view->removeFromSuperview();
                view->deleteLater();
            }
        }
        settle(2);
    }
    // Taps `target` on a fresh copy of `screen`, once or twice 50 ms apart (the second tap lands where
    // the first did, on whatever is there by then); empty when the fresh copy does not show it.
    std::optional<TapOutcome> tap(const QString &screen, const TapTarget &target, int taps,
                                  const TapInput *input, Between between)
    {
        std::optional<TapOutcome> outcome;
        if (!open(screen)) {
            close();
            return outcome;
        }
        if (input) {
            fill(input->typed);
            settle();
        }
        pf::View *view = nullptr;
        for (const auto &[shown, candidate] : targets()) {
            // A target of the input table is known by its text alone.
            if (shown == target || (target.kind.isEmpty() && !view && shown.text == target.text))
                view = candidate;
        }
        if (view) {
            server.clearRequests();
            const int shown = screensShown();
            const QPointF point = pf::TestDriver::centerInWindow(view);
            driver().tapAt(point);
            if (taps > 1) {
                if (between == Between::Replies) {
                    testsupport::waitForQuietTransport();
                    QCoreApplication::processEvents();
                }
                clock->advance(0.05);
                driver().tapAt(point);
            }
            AppFixture::settle();
            // Replies that ask further (a log-in's reloads) are in before the requests are counted.
            for (int i = 0; i < 2; ++i) {
                testsupport::waitFor(
                    [] { return AppEnvironment::current().transport().pendingCount() == 0; });
                settle(0.5);
            }
            outcome = TapOutcome{{}, screensShown() - shown};
            for (const server::RecordedRequest &request : server.requests()) {
                if (request.path.startsWith(QLatin1String("/1.0/")))
                    ++outcome->requests[screentable::requestKey(request)];
            }
        }
        close();
        return outcome;
    }

    const TapInput *inputFor(const QString &screen, const QString &control) const
    {
        for (const TapInput &input : kTapInputs) {
            if (screen == QLatin1String(input.screen) && control == QString::fromUtf8(input.control))
                return &input;
        }
        return nullptr;
    }
    bool leftAlone(const QString &screen, const TapTarget &target, Between between) const
    {
        for (const QString &key : {QStringLiteral("*"), screen}) {
            const auto it = kTapsLeftAlone.find(key);
            if (it != kTapsLeftAlone.end() &&
                (it->second.count(target.text) || it->second.count(target.name())))
                return true;
        }
        const auto after = kTapsLeftAloneAfterReplies.find(screen);
        return between == Between::Replies && after != kTapsLeftAloneAfterReplies.end() &&
               (after->second.count(target.text) || after->second.count(target.name()));
    }

    void sweep(Between between);

    std::set<pf::View *> m_windowViews;
};

} // namespace

void DoubleTapTableTest::sweep(Between between)
{
    app->launch();
    logIn();
    ASSERT_FALSE(HasFatalFailure());
    for (pf::View *view : app->delegate().window()->subviews())
        m_windowViews.insert(view);
    close();
    const QStringList screens = screentable::everyScreen();
    ASSERT_GT(screens.size(), 50);
    std::set<std::pair<QString, QString>> inputsReached;
    for (const QString &screen : screens) {
        std::vector<TapTarget> found;
        if (open(screen)) {
            for (const auto &[target, view] : targets())
                found.push_back(target);
        }
        close();
        // A control that waits for input is found once the input is there.
        for (const TapInput &input : kTapInputs) {
            TapTarget target;
            target.text = QString::fromUtf8(input.control);
            if (screen == QLatin1String(input.screen) &&
                std::none_of(found.begin(), found.end(),
                             [&](const TapTarget &t) { return t.text == target.text; }))
                found.push_back(target);
        }
        for (const TapTarget &target : found) {
            if (leftAlone(screen, target, between))
                continue;
            SCOPED_TRACE(QString(screen + ": " + target.name()).toStdString());
            const TapInput *input = inputFor(screen, target.text);
            const std::optional<TapOutcome> twice = tap(screen, target, 2, input, between);
            if (!twice)
                continue;
            if (input) {
                inputsReached.insert({screen, target.text});
                QString key =
                    QString::fromLatin1(input->method) + QLatin1Char(' ') + QString::fromLatin1(input->path);
                if (input->func)
                    key += QLatin1Char(' ') + QString::fromLatin1(input->func);
                EXPECT_EQ(twice->requests.count(key) ? twice->requests.at(key) : 0, 1) << key.toStdString();
            }
            // One request of a kind and one screen more are what a single tap may do at the least; only
            // beyond that is a single tap asked what it does.
            int most = 0;
            for (const auto &[key, count] : twice->requests)
                most = std::max(most, count);
            if (most <= 1 && twice->screens <= 1)
                continue;
            const std::optional<TapOutcome> once = tap(screen, target, 1, input, between);
            ASSERT_TRUE(once);
            for (const auto &[key, count] : twice->requests) {
                const int single = once->requests.count(key) ? once->requests.at(key) : 0;
                EXPECT_LE(count, std::max(single, 1)) << key.toStdString();
            }
            EXPECT_LE(twice->screens, std::max(once->screens, 1));
        }
    }
    // Every control of the input table the sweep taps was reached.
    for (const TapInput &input : kTapInputs) {
        if (leftAlone(QString::fromLatin1(input.screen), {{}, QString::fromUtf8(input.control), 0}, between))
            continue;
        EXPECT_TRUE(
            inputsReached.count({QString::fromLatin1(input.screen), QString::fromUtf8(input.control)}))
            << input.screen << " " << input.control;
    }
}

TEST_F(DoubleTapTableTest, TwoTapsFiftyMillisecondsApartSendNoMoreThanOneTapAndShowNoMoreScreens)
{
    sweep(Between::Nothing);
}

TEST_F(DoubleTapTableTest, ASecondTapAfterTheFirstTapsAnswerSendsNothingMore)
{
    sweep(Between::Replies);
}
