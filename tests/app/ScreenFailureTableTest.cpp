// Every screen the registry can make, and the screens only other screens open, opened while the server
// fails one of the requests it asks at start: with status 500, a time-out (the client's own, cut to 100 ms
// while the server holds the reply) and an empty body, each screen says so (a HUD mark or an alert) or
// stays as it is where that failure is silent on purpose, and no loading HUD is left up.
#include "app/bills/PayParkingViewController.h"
#include "app/cashier/shop/GoodsDetailViewController.h"
#include "app/common/StoredParkingAddress.h"
#include "app/propertyfee/PaymentAddressListViewController.h"
#include "app/propertyfee/PrepayViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/ViewController.h"
#include "tests/app/HomeJourneyFixture.h"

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
    // Held back far longer than the client waits.
    {"time-out", ApiReply::empty().delayed(5000), true},
    {"empty body", ApiReply::empty()},
};

// Screens that are made with values of their own.
QVariantMap valuesFor(const QString &className)
{
    static const std::map<QString, QVariantMap> values = {
        {"GetCouponController", {{"bid", "30001"}, {"couponId", "9"}}},
        {"ActivityController", {{"relativeID", "9001"}}},
        {"VoteDetailController", {{"relativeID", "9002"}}},
        {"EntranceGuardOpenController", {{"doorID", "1001"}}},
    };
    const auto it = values.find(className);
    return it == values.end() ? QVariantMap() : it->second;
}

// Requests ("*" for every one of the screen's) whose failure the screen keeps silent on purpose: the
// tabs' own loads keep what they showed, background counters and lists fall back quietly.
const std::map<QString, std::set<QString>> kSilent = {
    // Configuration, community, counters and cards keep what was shown.
    {"HomeViewController", {"*"}},
    // The counters fall back to 0.
    {"PersonalViewController", {"GET /1.0/personalGetTotals"}},
    // The list keeps its refresh indicator; only the map mode says a failure.
    {"SurroundingViewController", {"POST /1.0/parvel/businessagentRequest searchbygis4open"}},
    // The current page stays; the resident can refresh it.
    {"NeighborController", {"POST /1.0/linli"}},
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

using Factory = std::function<std::unique_ptr<pf::ViewController>()>;

// Screens only other screens open (they are not made by name), with what their openers hand over, named
// here by class and, where one class serves two lists, by the list.
const std::map<QString, Factory> kOpenedByScreens = {
    {"GoodsDetailViewController",
     [] {
         auto detail = std::make_unique<GoodsDetailViewController>();
         detail->itemid = QStringLiteral("5001");
         return detail;
     }},
    {"PrepayViewController", [] { return std::make_unique<PrepayViewController>(); }},
    {"PaymentAddressListViewController (property)",
     [] {
         auto list = std::make_unique<PaymentAddressListViewController>();
         list->fromType = 1;
         return list;
     }},
    {"PaymentAddressListViewController (parking)",
     [] { return std::make_unique<PaymentAddressListViewController>(); }},
    // Without a stored address it asks for the first of the list.
    {"PayParkingViewController",
     [] {
         StoredParkingAddress::clear();
         return std::make_unique<PayParkingViewController>();
     }},
};

// Which of a screen's requests a request is: its method and path, and the envelope's function.
QString requestKey(const server::RecordedRequest &request)
{
    QString key = QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path;
    if (const std::optional<QString> func = request.formValue(QStringLiteral("func")))
        key += QLatin1Char(' ') + *func;
    return key;
}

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
        const auto made = kOpenedByScreens.find(className);
        std::unique_ptr<pf::ViewController> screen =
            made != kOpenedByScreens.end()
                ? made->second()
                : pf::ScreenRegistry::shared().create(className, valuesFor(className));
        if (!screen)
            return seen;
        server.clearRequests();
        if (failure) {
            server.setFault([&](const server::RecordedRequest &request) -> std::optional<ApiReply> {
                if (requestKey(request) == failedKey)
                    return failure->reply;
                return std::nullopt;
            });
        }
        pf::HttpTransport &transport = AppEnvironment::current().transport();
        const auto timeout = transport.timeout();
        if (failure && failure->timesOut)
            transport.setTimeout(std::chrono::milliseconds(100));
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
                return AppEnvironment::current().transport().pendingCount() == 0;
            });
            QCoreApplication::processEvents();
            look();
            clock->advance(0.25);
            QCoreApplication::processEvents();
        }
        for (const server::RecordedRequest &request : server.requests()) {
            // Pages and pictures are not the screen's requests to the API.
            if (request.path.startsWith(QLatin1String("/1.0/")) &&
                !seen.requests.contains(requestKey(request)))
                seen.requests << requestKey(request);
        }
        settle(4);
        pf::ProgressHud *hud = pf::ProgressHud::current(app->delegate().window());
        seen.spinningLeft = hud && hud->state() == pf::ProgressHud::State::Spinning;
        transport.setTimeout(timeout);
        server.setFault({});
        close();
        return seen;
    }
    // Back to the home screen with nothing over it.
    void close()
    {
        for (int i = 0; i < 4 && frame()->presentedViewController(); ++i) {
            frame()->presentedViewController()->dismissViewController(false);
            settle(0.5);
        }
        while (auto *alert = driver().find<pf::AlertView>()) {
            alert->dismissWithClickedButtonIndex(0, false);
            settle(0.5);
        }
        if (frame()->currentItemIndex() != 0)
            frame()->selectedItemAtIndex(0);
        homeNavigation()->popToRootViewController(false);
        pf::ProgressHud::dismiss(app->delegate().window());
        testsupport::waitFor([] { return AppEnvironment::current().transport().pendingCount() == 0; });
        settle(2);
    }

    // Opens every screen once as it is, then once for each request it sent with that request failing.
    void runTable(const Failure &failure)
    {
        app->launch();
        logIn();
        ASSERT_FALSE(HasFatalFailure());
        QStringList names = pf::ScreenRegistry::shared().classNames();
        ASSERT_GT(names.size(), 50);
        for (const auto &[name, factory] : kOpenedByScreens)
            names << name;
        // What the home screen still asks after the log-in is not the first screen's.
        close();
        for (const QString &className : std::as_const(names)) {
            const Seen healthy = open(className);
            EXPECT_FALSE(healthy.spinningLeft) << className.toStdString();
            for (const QString &key : healthy.requests) {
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
