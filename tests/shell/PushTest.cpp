// Push payloads and the unread counters they download, over real HTTP to the local server.
#include "app/common/AppEnvironment.h"
#include "app/shell/push/HandlePush.h"
#include "app/shell/push/LocalizePush.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/http/HttpTransport.h"
#include "platform/ui/NoticeBanner.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/QuietTransport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <limits>

using server::ApiReply;

namespace {

// The single endpoint that both counter downloads and cleared-counter reports are posted to. The
// "module" and "func" form values tell the operations apart.
const QString kPushEnvelope = QStringLiteral("/1.0/parvel/businessagentRequest");

// Every notification of the push and counter operations, as "name" or "name#cardId", in posting order.
class PostedNotifications : public QObject {
public:
    // Subscribes to the twelve notification names the push and counter code can post and records
    // them in posting order. A cardId in the user info is appended after "#" even when it is
    // empty, which gives entries like "getCoupon#".
    PostedNotifications()
    {
        for (const char *name :
             {"PushMsgCardAd", "chargeMoney", "confirmBook", "feedbackReply", "pointsTransaction",
              "getCoupon", "GetOrderDetail", "deleteMember", "setupLogin", "refreshHomeBadgle",
              "refreshMsgCenterBadgle", "PushAdMessage"})
            pf::NotificationCenter::defaultCenter().addObserver(
                this, name, [this](const pf::Notification &n) {
                    names << (n.userInfo.contains("cardId")
                                  ? n.name + "#" + n.userInfo.value("cardId").toString()
                                  : n.name);
                });
    }
    QStringList names;
};

// Builds one card record whose counters are given as text, the form the store keeps them in.
PushItem card(const QString &id, std::initializer_list<std::pair<const char *, const char *>> counters)
{
    PushItem item;
    item.cardid = id;
    for (const auto &[kind, amount] : counters)
        item.setCounter(kind, amount);
    return item;
}

class PushTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // The sample replies must load without error before any request is made. The test then
        // logs in on the server.
        ASSERT_TRUE(server.loadSamples(HALVIO_SAMPLE_DIR).error.isEmpty());
        logInOnServer();
    }

    // The shared counter store that every operation here reads and changes.
    LocalizePush &counters() { return LocalizePush::shareLocalizePush(); }

    // Waits until the server has seen `count` requests and every reply has been handled.
    void settle(int count)
    {
        // server.requests() is never cleared within a test, so `count` is a running total. Waiting
        // for a quiet transport as well makes sure the reply's notifications are already posted
        // when the caller checks them.
        EXPECT_TRUE(testsupport::waitFor(
            [&] { return server.requests().size() >= count && testsupport::transportQuiet(); }));
    }

    // The reports of cleared counters the server received, each decoded from its doubly encoded form.
    QList<QJsonObject> reports() const
    {
        // Keeps only the "checkmsgupdate" requests. Their "params" is JSON text whose "msgs" value
        // is itself JSON text, so each report is decoded twice.
        QList<QJsonObject> found;
        for (const server::RecordedRequest &request : server.requests()) {
            if (request.formValue("func") != "checkmsgupdate")
                continue;
            EXPECT_EQ(request.formValue("module"), "bizmessage");
            const QJsonObject params = json(request.formValue("params").value_or(""));
            found << json(params.value("msgs").toString());
        }
        return found;
    }

    // Counts every counter download seen so far, from pushes and plain refreshes alike.
    int counterDownloads() const
    {
        return int(std::count_if(
            server.requests().cbegin(), server.requests().cend(),
            [](const server::RecordedRequest &r) { return r.formValue("func") == "checkmsg"; }));
    }

    QString banner() const
    {
        // The title of the banner now shown in the app window, or an empty string when none is
        // shown.
        const pf::NoticeBanner *shown = pf::NoticeBanner::current(delegate->window());
        return shown ? shown->title() : QString();
    }

    PostedNotifications posted;
};

} // namespace

// A payload shows its alert and runs its command only when its "aps" alert and its "m" command are
// both usable. Some commands also download the counters, and each download ends with the two badge
// notifications.
TEST_F(PushTest, PayloadsShowTheirAlertAndPostTheirCommandsNotifications)
{
    const QStringList afterDownload{"refreshHomeBadgle", "refreshMsgCenterBadgle"};
    struct Case {
        QJsonObject payload;
        bool shown;
        bool downloads;
        QStringList notifications; // before the download's badge notifications
    };
    const QJsonObject aps{{"alert", "商家给你发了一条消息"}};
    // "m" is "cN|card|…" and parts after the card are ignored (c11|7|x gives chargeMoney#7). c13
    // without a card posts an empty cardId. c6 and c8 run without a download. Unknown or
    // capitalised commands, an empty or missing command, a missing aps or an aps with no alert
    // show and post nothing.
    const Case cases[] = {
        {{{"aps", aps}, {"m", "c5|123"}}, true, true, {"confirmBook#123"}},
        {{{"aps", aps}, {"m", "c13"}}, true, true, {"getCoupon#"}},
        {{{"aps", aps}, {"m", "c11|7|x"}}, true, true, {"chargeMoney#7"}},
        {{{"aps", aps}, {"m", "c6"}}, true, false, {"setupLogin"}},
        {{{"aps", aps}, {"m", "c8|9"}}, true, false, {"deleteMember#9"}},
        {{{"aps", aps}, {"m", "c2|5"}}, false, false, {}},
        {{{"aps", aps}, {"m", "C5|5"}}, false, false, {}},
        {{{"aps", aps}, {"m", "c17|5"}}, false, false, {}},
        {{{"aps", aps}, {"m", ""}}, false, false, {}},
        {{{"aps", QJsonObject{{"badge", 1}}}, {"m", "c5|5"}}, false, false, {}},
        {{{"aps", aps}}, false, false, {}},
        {{{"m", "c5|5"}}, false, false, {}},
        // An alert given as a dictionary shows its "body"; without one nothing is shown, the command runs.
        {{{"aps", QJsonObject{{"alert", QJsonObject{{"body", "商家给你发了一条消息"}, {"loc-key", "x"}}}}},
          {"m", "c8|4"}},
         true,
         false,
         {"deleteMember#4"}},
        {{{"aps", QJsonObject{{"alert", QJsonObject{{"loc-key", "x"}}}}}, {"m", "c8|4"}},
         false,
         false,
         {"deleteMember#4"}},
    };
    int downloads = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(QJsonDocument(c.payload).toJson(QJsonDocument::Compact).toStdString());
        // Clears the log so each case is checked only against what its own payload posted.
        posted.names.clear();
        HandlePush::handelPushMessage(c.payload);
        // Every shown alert has the same text, including the one taken from a dictionary's "body".
        EXPECT_EQ(banner(), c.shown ? aps.value("alert").toString() : QString());
        if (c.downloads) {
            // `downloads` also counts the plain refreshes below, so ++downloads is the expected
            // running total of checkmsg requests.
            settle(++downloads);
            EXPECT_EQ(posted.names, c.notifications + afterDownload);
        } else {
            EXPECT_EQ(posted.names, c.notifications);
        }
        // A plain refresh afterwards: had the payload asked for a download, it would show here.
        posted.names.clear();
        // fetchPushAmounts always downloads. If the count matches afterwards, no payload started a
        // download it was not expected to start.
        HandlePush::fetchPushAmounts();
        settle(++downloads);
        EXPECT_EQ(posted.names, afterDownload);
        EXPECT_EQ(counterDownloads(), downloads);
        // Moves the clock on between cases.
        clock->advance(5);
    }
}

// A successful download replaces the whole stored list: "old" goes, and the two cards remain in
// reply order. The expected 4 for 20001 is c1 2 + c4 1 + c13 1. The total 7 adds 20002's c5 1 +
// c13 2, with its c16 3 left out.
TEST_F(PushTest, DownloadReplacesTheStoredCountersAndSkipsTheDuplicateEntry)
{
    // Counters as numbers and as number texts, a card with some of them, and the entry the app skips.
    server.on("POST", kPushEnvelope, {{"module", "bizmessage"}, {"func", "checkmsg"}},
              ApiReply::json(json(R"({"result": 0, "msgs": {
                  "20001": {"c1": 2, "c2": 0, "c3": 0, "c4": 1, "c5": 0, "c6": 0, "c7": 0, "c8": 0, "c9": 0,
                            "c10": 0, "c11": 0, "c12": 0, "c13": 1, "c14": 0, "c15": 0, "c16": 0},
                  "20002": {"c1": "0", "c5": "1", "c13": "2", "c16": "3"},
                  "duplicate": {"c1": 0}}})")));
    // Seeds a record that the download must remove.
    counters().updatePushArray(QList<PushItem>{card("old", {{"c1", "9"}})});
    HandlePush::fetchPushAmounts();
    settle(1);

    // The stored list must exist after the download; getPushArray gives no value only when nothing
    // is stored.
    const std::optional<QList<PushItem>> stored = counters().getPushArray();
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 2);
    EXPECT_EQ(stored->at(0).cardid, "20001");
    EXPECT_EQ(stored->at(1).cardid, "20002");
    EXPECT_EQ(stored->at(1).counter("c16"), "3"); // number texts read as numbers
    EXPECT_EQ(stored->at(1).counter("c2"), "0");  // missing entries
    EXPECT_EQ(counters().getHomeBadgle("20001"), 4);
    EXPECT_EQ(counters().getUnReadBadgleCount(), 7);
}

// A failure result, an empty "msgs", a missing "msgs" and an HTTP 500 all leave the stored list as
// it was and post no notification. That includes the badge notifications a good download ends
// with.
TEST_F(PushTest, FailedOrEmptyDownloadsKeepTheStoredCountersAndPostNothing)
{
    const QList<PushItem> before{card("old", {{"c1", "9"}})};
    counters().updatePushArray(before);
    const QJsonObject replies[] = {
        json(R"({"result": 1, "reason": "服务器忙"})"),
        json(R"({"result": 0, "msgs": {}})"),
        json(R"({"result": 0})"),
    };
    int sent = 0;
    for (const QJsonObject &reply : replies) {
        // Each reply replaces the previous one for the counter download request.
        server.on("POST", kPushEnvelope, {{"module", "bizmessage"}, {"func", "checkmsg"}},
                  ApiReply::json(reply));
        // A c1 command downloads the counters. Here the download fails or is empty, so not even
        // the command's own notification may appear.
        HandlePush::handelPushMessage({{"aps", QJsonObject{{"alert", "新消息"}}}, {"m", "c1|old"}});
        settle(++sent);
        EXPECT_EQ(counters().getPushArray(), before);
        EXPECT_TRUE(posted.names.isEmpty()) << posted.names.join(", ").toStdString();
    }
    server.on("POST", kPushEnvelope, {{"module", "bizmessage"}, {"func", "checkmsg"}}, ApiReply::empty(500));
    HandlePush::fetchPushAmounts();
    settle(++sent);
    EXPECT_EQ(counters().getPushArray(), before);
    EXPECT_TRUE(posted.names.isEmpty());
}

// The sums read only some counter kinds. The unread total 59 is 4 + 2 + 3 + 50. It counts every
// record, including the second "A", while getHomeBadgle("A") reads only the first "A". The coupon
// sum 5 is c13 of B and C; B's "x" counts as nothing.
TEST_F(PushTest, CounterSumsCountOnlyTheBadgeKinds)
{
    // With nothing stored, every sum is 0 and an unknown amount reads "0".
    EXPECT_EQ(counters().getUnReadBadgleCount(), 0);
    EXPECT_EQ(counters().getAmountCardId("A", "c1"), "0");
    counters().updatePushArray(QList<PushItem>{
        card("A",
             {{"c1", "2"}, {"c5", "1"}, {"c6", "1"}, {"c15", "4"}, {"c16", "3"}, {"c2", "5"}, {"c8", "5"}}),
        card("B", {{"c13", "2"}, {"c14", "x"}}),
        card("C", {{"c13", "3"}}),
        card("A", {{"c1", "50"}}),
    });
    EXPECT_EQ(counters().getHomeBadgle("A"), 4) << "the first record of a card counts";
    EXPECT_EQ(counters().getHomeBadgle("B"), 2);
    EXPECT_EQ(counters().getHomeBadgle("none"), 0);
    EXPECT_EQ(counters().getUnReadBadgleCount(), 4 + 2 + 3 + 50);
    EXPECT_EQ(counters().getSettingBadgleWithCoupon(), 5);
    EXPECT_EQ(counters().getAmountCardId("A", "c1"), "2");
    EXPECT_EQ(counters().getAmountCardId("A", "c6"), "0") << "c6 is not read one by one";

    // Removing the stored list brings every sum back to 0.
    counters().removePushDic();
    EXPECT_FALSE(counters().getPushArray());
    EXPECT_EQ(counters().getUnReadBadgleCount(), 0);
    EXPECT_EQ(counters().getSettingBadgleWithCoupon(), 0);
}

// Counter texts and numbers beyond int range are clamped. A count below zero counts as none, and
// the sums stop at the largest int instead of wrapping.
TEST_F(PushTest, CountersTooLargeForTheBadgeStopAtTheLargestNumber)
{
    // A download whose counters add up past what a badge holds (found by fuzzing).
    const std::optional<QList<PushItem>> list = HandlePush::countersFromReply(QJsonDocument::fromJson(R"(
        {"result": 0, "msgs": {"A": {"c1": "0", "c5": "2", "c13": "2", "c16": "3"},
                               "B": {"c1": 33333333333333333333333333333333330, "c13": "2147483647"},
                               "C": {"c1": "-2147483648", "c5": -99999999999}}})")
                                                                                  .object());
    // countersFromReply gives no value for an unusable reply, so a value here means the huge and
    // negative entries were accepted and clamped.
    ASSERT_TRUE(list);
    counters().updatePushArray(*list);
    EXPECT_EQ(counters().getHomeBadgle("B"), std::numeric_limits<int>::max());
    EXPECT_EQ(counters().getHomeBadgle("C"), 0) << "a count below zero is none";
    // 4 + 2 × the largest int and nothing of the counts below zero, summed without wrapping.
    EXPECT_EQ(counters().getUnReadBadgleCount(), std::numeric_limits<int>::max());
    // The coupon sum is A's c13 2 plus B's c13 at the largest int, so it stops at the largest int.
    EXPECT_EQ(counters().getSettingBadgleWithCoupon(), std::numeric_limits<int>::max());
    // Lowering C's c1, which is below zero, still reads "0".
    counters().updateLoaclCardId("C", "c1");
    EXPECT_EQ(counters().getAmountCardId("C", "c1"), "0");
}

// Each operation either changes one stored counter and posts refreshHomeBadgle, or clears counters
// and reports their previous values to the server. Operations that change nothing post nothing and
// send nothing.
TEST_F(PushTest, ClearingCountersReportsWhatWasClearedToTheServer)
{
    counters().updatePushArray(QList<PushItem>{
        card("A", {{"c1", "2"}, {"c5", "1"}}),
        card("B", {{"c13", "2"}}),
        card("C", {{"c13", "3"}, {"c7", "4"}}),
    });
    struct Case {
        const char *what;
        std::function<void(LocalizePush &)> operation;
        QStringList notifications;
        QString report; // empty: nothing is sent
        QString card, kind, stored;
    };
    // Setting a number stores it without a report. Setting -1 stores 0 and reports the old value,
    // or "0" when the kind was not set. Lowering goes down by one and never below 0.
    // removeBudgleCardId skips c2 and c8 and reports only the kinds that were set, so c6 is left
    // out. An unknown card changes nothing.
    const Case cases[] = {
        {"coupons of every card, each card's own count",
         [](LocalizePush &p) { p.removeSettingWithCouponPushDic(); },
         {},
         R"({"A":{"c13":"0"},"B":{"c13":"2"},"C":{"c13":"3"}})",
         "C",
         "c13",
         "0"},
        {"set to a number",
         [](LocalizePush &p) { p.updateCardId("C", "c7", "6"); },
         {"refreshHomeBadgle"},
         "",
         "C",
         "c7",
         "6"},
        {"set to -1 clears and reports",
         [](LocalizePush &p) { p.updateCardId("C", "c7", "-1"); },
         {"refreshHomeBadgle"},
         R"({"C":{"c7":"6"}})",
         "C",
         "c7",
         "0"},
        {"-1 on a kind that is not set",
         [](LocalizePush &p) { p.updateCardId("A", "c6", "-1"); },
         {"refreshHomeBadgle"},
         R"({"A":{"c6":"0"}})",
         "A",
         "c1",
         "2"},
        {"lowered",
         [](LocalizePush &p) { p.updateLoaclCardId("A", "c1"); },
         {"refreshHomeBadgle"},
         "",
         "A",
         "c1",
         "1"},
        {"lowered from 0",
         [](LocalizePush &p) { p.updateLoaclCardId("A", "c3"); },
         {"refreshHomeBadgle"},
         "",
         "A",
         "c3",
         "0"},
        {"kinds that are never cleared",
         [](LocalizePush &p) {
             p.removeBudgleCardId("A", {"c2", "c8"});
         },
         {},
         "",
         "A",
         "c5",
         "1"},
        {"kinds of one card",
         [](LocalizePush &p) {
             p.removeBudgleCardId("A", {"c1", "c6", "c5"});
         },
         {"refreshHomeBadgle"},
         R"({"A":{"c1":"1","c5":"1"}})",
         "A",
         "c5",
         "0"},
        {"unknown card", [](LocalizePush &p) { p.updateCardId("Z", "c1", "-1"); }, {}, "", "A", "c1", "0"},
    };
    int sent = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        posted.names.clear();
        c.operation(counters());
        EXPECT_EQ(posted.names, c.notifications);
        // Only cards A and C are checked, and the list keeps its order, so A is at 0 and C at 2.
        EXPECT_EQ(counters().getPushArray()->at(c.card == "A" ? 0 : 2).counter(c.kind), c.stored);
        // Cases with an empty report send nothing, so `sent` is not raised for them.
        if (!c.report.isEmpty()) {
            settle(++sent);
            EXPECT_EQ(reports().last(), json(c.report));
        }
    }
    // One more report, so a stray one sent above would show up in the count.
    counters().removeSettingWithCouponPushDic();
    settle(++sent);
    EXPECT_EQ(reports().size(), sent);
}
