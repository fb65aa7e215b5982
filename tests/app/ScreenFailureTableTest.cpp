// Every screen the registry can make, and the screens only other screens open, opened while the server
// fails one of the requests it asks at start: with status 500, a time-out (the client's own, cut to a second
// of the virtual clock while the server holds the reply) and an empty body, each screen says so (a HUD mark
// or an alert) or stays as it is where that failure is silent on purpose, and no loading HUD is left up.
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/ViewController.h"
#include "tests/app/HomeJourneyFixture.h"
#include "tests/app/ScreenTable.h"
#include "tests/support/QuietTransport.h"

#include <map>
#include <set>

namespace {

using server::ApiReply;

// How the server fails.
struct Failure {
    const char *name;
    ApiReply reply;
    bool timesOut = false;
};

const Failure kFailures[] = {
    {"status 500", ApiReply::empty(500)},
    // Held back until the client has given up.
    {"time-out", ApiReply::empty().heldBack(), true},
    {"empty body", ApiReply::empty()},
};

// Requests ("*" for every one of the screen's) whose failure the screen keeps silent on purpose: the
// tabs' own loads keep what they showed, background counters and lists fall back quietly.
const std::map<QString, std::set<QString>> kSilent = {
    // Configuration, community, counters and cards keep what was shown.
    {"HomeViewController", {"*"}},
    // The counters fall back to 0.
    {"PersonalViewController", {"GET /1.0/personalGetTotals"}},
    // The list keeps its refresh indicator; only the map mode says a failure.
    {"SurroundingViewController", {"POST /1.0/parvel/businessagentRequest searchbygis4open"}},
    // The popular words stay empty.
    {"SearchCardController", {"POST /1.0/parvel/membercardTopsearch"}},
    // The list shows its empty mark.
    {"ShopListController", {"GET /1.0/goods_cheap"}},
    // The door's name stays unshown; the door opens all the same.
    {"EntranceGuardOpenController", {"POST /1.0/parvel/doorGet"}},
    // The grant box shows "暂无小区".
    {"EntranceGuardController", {"GET /1.0/parvel/userCommunitylist"}},
};

// The unread counters and the push token are asked by the shell whatever screen is up, and fail silently.
const std::set<QString> kSilentEverywhere = {
    "GET /1.0/parvel/messagecenterCountunread",
    "POST /1.0/parvel/businessagentRequest checkmsg",
    "POST /1.0/parvel/businessagentRequest regtoken",
    // Marking a message read.
    "POST /1.0/parvel/messagecenterSetread",
};

// Screens whose openings need not ask the same: the door screen takes its door path from a failover list.
const std::set<QString> kVarying = {"EntranceGuardOpenController"};

bool isSilent(const QString &className, const QString &key)
{
    if (kSilentEverywhere.count(key))
        return true;
    const auto it = kSilent.find(className);
    return it != kSilent.end() && (it->second.count(key) || it->second.count(QStringLiteral("*")));
}

using screentable::requestKey;

// The client's time-out in the time-out rows, on the virtual clock: longer than one step of the openings'
// clock, so only a reply held back can time out.
constexpr std::chrono::milliseconds kTimeout{1000};

class ScreenFailureTableTest : public HomeJourneyFixture {
protected:
    // What opening a screen showed.
    struct Seen {
        QStringList requests; // their keys, in the order sent, each once
        QString message;
        bool spinningLeft = false;
    };

    // Opens `className` with the server failing the requests of `failedKey` (none when empty) as `failure`.
    Seen open(const QString &className, const QString &failedKey = {}, const Failure *failure = nullptr)
    {
        Seen seen;
        std::unique_ptr<pf::ViewController> screen = screentable::make(className);
        if (!screen)
            return seen;
        server.clearRequests();
        // Replies held back that the client still waits for.
        int heldOut = 0;
        std::set<QString> heldPaths;
        if (failure) {
            server.setFault([&](const server::RecordedRequest &request) -> std::optional<ApiReply> {
                if (requestKey(request) != failedKey)
                    return std::nullopt;
                if (failure->reply.held) {
                    ++heldOut;
                    heldPaths.insert(request.path);
                }
                return failure->reply;
            });
        }
        pf::HttpTransport &transport = AppEnvironment::current().transport();
        const auto timeout = transport.timeout();
        const QMetaObject::Connection givenUp =
            QObject::connect(&transport, &pf::HttpTransport::timedOut, [&] { --heldOut; });
        if (failure && failure->timesOut) {
            transport.setTimeout(kTimeout);
            transport.setTimeoutScheduler(&clock.scheduler());
        }
        // Every request out is answered, or held back by the server.
        const auto answered = [&] { return transport.pendingCount() <= heldOut; };
        homeNavigation()->pushViewController(screen.release(), false);
        const auto look = [&] {
            if (!seen.message.isEmpty())
                return;
            if (auto *alert = driver().find<pf::AlertView>())
                seen.message = alert->title() + alert->message();
            pf::ProgressHud *hud = pf::ProgressHud::current(app->delegate().window());
            if (hud && hud->state() != pf::ProgressHud::State::Spinning && !hud->text().isEmpty())
                seen.message = hud->text();
        };
        // A mark stays a second, so looking every quarter second sees it.
        for (int step = 0; step < 12; ++step) {
            testsupport::waitFor([&] {
                look();
                return answered();
            });
            QCoreApplication::processEvents();
            look();
            clock->advance(0.25);
            QCoreApplication::processEvents();
        }
        testsupport::waitFor(answered);
        server.setFault({});
        transport.setTimeoutScheduler(nullptr);
        transport.setTimeout(timeout);
        QObject::disconnect(givenUp);
        for (const QString &path : heldPaths)
            server.releaseHeld(path);
        for (const server::RecordedRequest &request : server.requests()) {
            // Pages and pictures are not the screen's requests to the API.
            if (request.path.startsWith(QLatin1String("/1.0/")) &&
                !seen.requests.contains(requestKey(request)))
                seen.requests << requestKey(request);
        }
        settle(4);
        pf::ProgressHud *hud = pf::ProgressHud::current(app->delegate().window());
        seen.spinningLeft = hud && hud->state() == pf::ProgressHud::State::Spinning;
        close();
        return seen;
    }
    // Back to the home screen with nothing over it.
    void close()
    {
        backHome();
        testsupport::waitForQuietTransport();
        settle(2);
    }

    // Opens every screen once as it is, then once for each request it sent with that request failing.
    void runTable(const Failure &failure)
    {
        app->launch();
        logIn();
        ASSERT_FALSE(HasFatalFailure());
        const QStringList names = screentable::everyScreen();
        ASSERT_GT(names.size(), 50);
        // What the home screen still asks after the log-in is not the first screen's.
        close();
        for (const QString &className : std::as_const(names)) {
            const Seen healthy = open(className);
            EXPECT_FALSE(healthy.spinningLeft) << className.toStdString();
            for (const QString &key : healthy.requests) {
                // The shell's own requests come whatever screen is up, so an opening may or may not see
                // them, and their failures are silent.
                if (kSilentEverywhere.count(key))
                    continue;
                SCOPED_TRACE(className.toStdString() + ": " + key.toStdString() + ", " + failure.name);
                const Seen seen = open(className, key, &failure);
                // Each opening starts as the healthy one did, so it asks the same.
                if (!seen.requests.contains(key)) {
                    EXPECT_TRUE(kVarying.count(className));
                    continue;
                }
                if (isSilent(className, key))
                    continue;
                // A message the screen shows anyway says nothing of the failure.
                EXPECT_FALSE(seen.message.isEmpty() || seen.message == healthy.message)
                    << seen.message.toStdString();
            }
        }
    }
};

} // namespace

TEST_F(ScreenFailureTableTest, EveryScreenSaysAStatus500OfWhatItAsksAtStart)
{
    runTable(kFailures[0]);
}

TEST_F(ScreenFailureTableTest, EveryScreenSaysATimeOutOfWhatItAsksAtStart)
{
    runTable(kFailures[1]);
}

TEST_F(ScreenFailureTableTest, EveryScreenSaysAnEmptyReplyToWhatItAsksAtStart)
{
    runTable(kFailures[2]);
}
