// The version check: when it asks the server, the alert it builds from the answer and its buttons.
#include "app/common/AppEnvironment.h"
#include "app/common/Defaults.h"
#include "app/net/LMVersion.h"
#include "app/shell/version/Osprey.h"
#include "platform/http/HttpTransport.h"
#include "platform/ui/AlertView.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/QuietTransport.h"

#include <QJsonArray>

using server::ApiReply;

namespace {

// Seconds in one day, so the daily-check steps below can be written in days and scaled onto the
// clock's seconds.
constexpr double kDay = 86400;

// Each test starts and ends with a fresh shared Osprey, so the alert kind, the last check date and
// a skipped version set in one test cannot reach the next.
class VersionTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        Osprey::resetSharedInstance();
        // The default answer is result 0 with an empty info list, which the third test shows
        // brings no alert, so a check made before a test calls answer stays silent.
        server.on("GET", LMVersion::kPath, ApiReply::json(json(R"({"result": 0, "info": []})")));
    }
    void TearDown() override
    {
        Osprey::resetSharedInstance();
        ShellFixture::TearDown();
    }

    // Replaces the reply for the version path. Only checks made after this call get it.
    void answer(const char *reply) { server.on("GET", LMVersion::kPath, ApiReply::json(json(reply))); }

    // Counts only the recorded requests to the version path, so other traffic on the server does
    // not move the count.
    int versionRequests() const
    {
        return int(
            std::count_if(server.requests().cbegin(), server.requests().cend(),
                          [](const server::RecordedRequest &r) { return r.path == LMVersion::kPath; }));
    }

    // Polls until an alert is up. It returns null once the expectation has failed, which is why
    // callers ASSERT_NE before they use it.
    pf::AlertView *waitForAlert()
    {
        EXPECT_TRUE(testsupport::waitFor([&] { return driver().find<pf::AlertView>() != nullptr; }));
        return driver().find<pf::AlertView>();
    }

    // Titles come in index order, so a cancel index of 0 means the first title in the compared
    // list.
    QStringList buttons(const pf::AlertView *alert) const
    {
        QStringList titles;
        for (int i = 0; i < alert->numberOfButtons(); ++i)
            titles << alert->buttonTitleAtIndex(i);
        return titles;
    }

    // Waits until the version requests so far have been answered and handled.
    void settle(int requests)
    {
        // Needs both the count reached and a quiet transport, so the reply has been handled and
        // not only sent. A later check that no alert is up then means something.
        EXPECT_TRUE(testsupport::waitFor(
            [&] { return versionRequests() >= requests && testsupport::transportQuiet(); }));
    }

    // Looks up the shared instance on every call, so it reaches the fresh one after
    // resetSharedInstance.
    Osprey &osprey() { return Osprey::sharedInstance(); }
};

} // namespace

TEST_F(VersionTest, OfferedVersionShowsItsFeaturesAndUpgradeOpensTheInstallLink)
{
    defaults::setValue(Osprey::kInstallUrlKey,
                       "itms-services://?action=download-manifest&url=https://dl.test/a.plist");
    answer(R"({"result": 0, "info": [{"version": "4.1", "size": 12, "func": ["A", "B"], "bug": ["C"]}]})");
    osprey().setAlertType(Osprey::Option);
    // The daily check asks at its first call, as the last test shows, so this one reaches the
    // server.
    osprey().checkVersionDaily();

    pf::AlertView *alert = waitForAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "HalvioV2.1升级");
    // The size gets an M, then each func entry and then each bug entry becomes a bullet line;
    // every line ends in CR LF.
    EXPECT_EQ(alert->message(), "最新版本:2.1\r\n新版本大小:12M\r\n主要功能:\r\n•A\r\n•B\r\n•C\r\n");
    EXPECT_EQ(buttons(alert), (QStringList{"下一次", "升级"}));
    EXPECT_EQ(alert->cancelButtonIndex(), 0);

    EXPECT_TRUE(driver().tapText("升级"));
    // Running the clock through the window's settle duration lets the closing finish, so find
    // returns null.
    clock->advance(pf::Window::kSettleDuration); // the alert closes
    EXPECT_EQ(driver().find<pf::AlertView>(), nullptr);
    EXPECT_EQ(devices->device.openedUrls(),
              QList<QUrl>{QUrl("itms-services://?action=download-manifest&url=https://dl.test/a.plist")});

    // "下一次" only closes it; without a setting the default install link is used.
    defaults::remove(Osprey::kInstallUrlKey);
    // With no version field and the size given as a string, the title has nothing between the name
    // and 升级, and the latest-version line is left out.
    answer(R"({"result": 0, "info": [{"size": "3.5"}]})");
    osprey().checkVersion();
    alert = waitForAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "HalvioV升级");
    EXPECT_EQ(alert->message(), "新版本大小:3.5M\r\n主要功能:\r\n");
    EXPECT_TRUE(driver().tapText("下一次"));
    EXPECT_EQ(driver().find<pf::AlertView>(), nullptr);
    // The count is still one: the cancel button opened nothing.
    EXPECT_EQ(devices->device.openedUrls().size(), 1);
    // With the key removed, updateURL falls back to the default install link.
    EXPECT_EQ(osprey().updateURL(), Osprey::kDefaultInstallUrl);
}

TEST_F(VersionTest, AlertKindsOfferTheirButtonsAndSkippingHidesThatVersion)
{
    answer(R"({"result": 0, "info": [{"version": "2.5"}]})");
    struct Case {
        uint type;
        QStringList buttons;
    };
    // Button titles per kind, in index order: Force offers only upgrade, Option offers cancel then
    // upgrade, and Skip offers three.
    const Case cases[] = {
        {Osprey::Force, {"升级"}},
        {Osprey::Option, {"下一次", "升级"}},
        {Osprey::Skip, {"升级", "跳过此版本", "下一次"}},
    };
    int sent = 0;
    for (const Case &c : cases) {
        osprey().setAlertType(c.type);
        osprey().checkVersion();
        // Waits for this round's own reply by passing the running count of requests.
        settle(++sent);
        pf::AlertView *alert = waitForAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), "HalvioV2.5升级");
        EXPECT_EQ(buttons(alert), c.buttons);
        // Dismissed without animation, so the next round's waitForAlert cannot find this alert.
        alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
        clock->advance(1);
    }

    // The skip kind remembers the version offered; skipping it hides that version, not a newer one.
    osprey().setAlertType(Osprey::Skip);
    osprey().checkVersion();
    settle(++sent);
    ASSERT_NE(waitForAlert(), nullptr);
    EXPECT_TRUE(driver().tapText("跳过此版本"));
    EXPECT_TRUE(devices->device.openedUrls().isEmpty());
    // The same 2.5 answer now brings no alert once it has been handled.
    osprey().checkVersion();
    settle(++sent);
    EXPECT_EQ(driver().find<pf::AlertView>(), nullptr);
    // A newer 2.6 is not hidden by having skipped 2.5.
    answer(R"({"result": 0, "info": [{"version": "2.6"}]})");
    osprey().checkVersion();
    EXPECT_NE(waitForAlert(), nullptr);
}

TEST_F(VersionTest, AnswersWithoutANewVersionShowNothingAndLeaveAnotherScreensHudAlone)
{
    // Each reply carries no usable version: an empty info list, no info at all, a non-object
    // entry, or a non-zero result with a reason.
    const char *replies[] = {
        R"({"result": 0, "info": []})",
        R"({"result": 0})",
        R"({"result": 0, "info": [5]})",
        R"({"result": 2, "reason": "无更新"})",
    };
    int sent = 0;
    for (const char *reply : replies) {
        SCOPED_TRACE(reply);
        answer(reply);
        // Another screen's loading HUD, and then its message: the check shows nothing and closes neither.
        delegate->showLoading();
        osprey().checkVersion();
        settle(++sent);
        // The HUD still spins after the reply was handled, so the check neither replaced nor hid
        // it.
        ASSERT_NE(hud(), nullptr);
        EXPECT_EQ(hud()->state(), pf::ProgressHud::State::Spinning);
        EXPECT_EQ(driver().find<pf::AlertView>(), nullptr);
        // Turns the HUD into an error text for 1.0 s. The second check must leave that text alone
        // too.
        delegate->hideLoadingWithErr("提交失败", 1.0);
        osprey().checkVersion();
        settle(++sent);
        ASSERT_NE(hud(), nullptr);
        EXPECT_EQ(hud()->text(), "提交失败");
        // Clears the HUD so the next reply starts without one.
        delegate->hideLoading();
    }
}

TEST_F(VersionTest, DailyCheckAsksAtTheFirstCallAndThenOnceEveryTwoDays)
{
    struct Step {
        double day;
        bool asks;
    };
    // Day offsets from the start, with whether the call asks. The first call asks; later ones ask
    // only once two full days have passed since the last asking. So 1.9 does not ask and 2 does; 3
    // and 3.99 count from day 2 and do not ask; 4 asks.
    const Step steps[] = {{0, true},  {0.5, false},  {1.9, false}, {2, true},
                          {3, false}, {3.99, false}, {4, true}};
    const double start = clock->now();
    int sent = 0;
    for (const Step &step : steps) {
        SCOPED_TRACE(step.day);
        // Sets the time absolutely from start, so the offsets do not add up.
        clock->setNow(start + step.day * kDay);
        osprey().checkVersionDaily();
        if (step.asks)
            ++sent;
        // When nothing is asked this waits only for a quiet transport, so the next line catches a
        // stray extra request.
        settle(sent);
        EXPECT_EQ(versionRequests(), sent);
    }
    // Day 4 is recorded, so only calls that ask update the last check date.
    EXPECT_EQ(osprey().lastVersionCheckPerformedOnDate()->secondsSince1970(), start + 4 * kDay);
}
