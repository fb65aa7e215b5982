// The one way screens ask the server: one request of a kind at a time, the loading HUD while it is out,
// and every failure said (or kept silent on purpose).
#include "app/shell/ScreenRequests.h"

#include "app/shell/Hud.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/QuietTransport.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// Fixture that gives the window a plain root screen and makes it key and visible before each test,
// so that hud() looks for the progress HUD in a shown window. owner is the parent given to every
// ScreenRequests made in a test body.
class ScreenRequestsTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        delegate->window()->setRootViewController(new pf::ViewController);
        delegate->window()->makeKeyAndVisible();
    }
    // Counts the requests the in-process server recorded for exactly this path, whatever their
    // method. The tests use it to show that a refused send never reached the server.
    int requestsTo(const QString &path) const
    {
        int count = 0;
        for (const server::RecordedRequest &request : server.requests())
            count += request.path == path ? 1 : 0;
        return count;
    }
    // Waits through testsupport::waitFor until no kind is out. A failed wait is a fatal assertion
    // inside this helper only, so the calling test goes on after it returns.
    void waitUntilAnswered(const ScreenRequests &requests)
    {
        ASSERT_TRUE(testsupport::waitFor([&] { return !requests.isAnyOut(); }));
    }

    // Outlives every ScreenRequests that takes it as parent, since each of those is a local of a
    // test body.
    QObject owner;
};

} // namespace

TEST_F(ScreenRequestsTest, ASecondSendOfAKindWaitsForTheFirstReply)
{
    // The claim reply is delayed, so the first claim is still out when the second send comes 0.05
    // later on the virtual clock.
    server.on("POST", "/1.0/claim",
              server::ApiReply::json(QJsonObject{{"result", 0}, {"id", 7}}).delayed(200));
    server.on("GET", "/1.0/other", server::ApiReply::json(QJsonObject{{"result", 0}, {"n", 1}}));
    ScreenRequests requests(&owner);
    int replies = 0;
    // The same Request value serves every claim send, so the sends differ only in when they come.
    const ScreenRequests::Request claim{.type = BaseHttpClient::Post, .path = "/1.0/claim"};
    EXPECT_TRUE(requests.send(1, claim, [&](const QJsonObject &) { ++replies; }));
    clock->advance(0.05);
    // A second send of a kind that is out returns false, and its callback never runs. replies ends
    // at 2, the first claim plus the other kind, and the server saw a single claim.
    EXPECT_FALSE(requests.send(1, claim, [&](const QJsonObject &) { ++replies; }));
    EXPECT_TRUE(requests.isOut(1));
    // Another kind goes out beside it.
    EXPECT_TRUE(requests.send(2, {.path = "/1.0/other"}, [&](const QJsonObject &) { ++replies; }));
    waitUntilAnswered(requests);
    EXPECT_EQ(replies, 2);
    // The refused send was dropped, not queued: only one claim reached the server before the kind
    // was answered.
    EXPECT_EQ(requestsTo("/1.0/claim"), 1);
    // Answered, the kind may go out again.
    EXPECT_TRUE(requests.send(1, claim, [&](const QJsonObject &) { ++replies; }));
    waitUntilAnswered(requests);
    // Once the first reply has arrived, a new send of kind 1 reaches the server, making two claims
    // in all.
    EXPECT_EQ(requestsTo("/1.0/claim"), 2);
}

TEST_F(ScreenRequestsTest, FailuresAreSaidForTheirTimeOrKeptSilentAndNoLoadingHudStays)
{
    // One row per reply: what the server answers, the Look the request uses, whether the reply
    // callback runs (the failure callback runs otherwise), and the HUD text expected once the
    // reply is in.
    struct Case {
        const char *name;
        server::ApiReply reply;
        ScreenRequests::Look look;
        bool replied;
        QString message; // empty: no HUD afterwards
    };
    // Look variants: {.loading = QString()} turns the loading spinner on with no text, while {}
    // leaves it off. "refusal without a reason" carries result as the string "1" with an empty
    // reason and expects kServerError. An object with no result at all fails with the fixed error
    // text unless onEmpty is Reply.
    const Case cases[] = {
        {"good reply",
         server::ApiReply::json(QJsonObject{{"result", 0}, {"ok", 1}}),
         {.loading = QString()},
         true,
         {}},
        {"refusal", server::ApiReply::failure(3, "名额已满"), {.loading = QString()}, false, "名额已满"},
        {"refusal without a reason",
         server::ApiReply::json(QJsonObject{{"result", "1"}, {"reason", ""}}),
         {},
         false,
         BaseHttpClient::kServerError},
        {"status 500", server::ApiReply::empty(500), {.loading = QString()}, false, "*"},
        {"empty body", server::ApiReply::empty(), {}, false, BaseHttpClient::kEmptyBody},
        {"empty object", server::ApiReply::json(QJsonObject{}), {.loading = QString()}, false, "网络错误"},
        {"empty object taken as a reply",
         server::ApiReply::json(QJsonObject{}),
         {.onEmpty = ScreenRequests::OnEmpty::Reply},
         true,
         {}},
        {"silent failure",
         server::ApiReply::empty(500),
         {.loading = QString(), .onFailure = ScreenRequests::OnFailure::Silent},
         false,
         {}},
        {"failure for 2 s", server::ApiReply::failure(3, "保存失败"), {.seconds = 2}, false, "保存失败"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The route is registered again for each case with that case's reply.
        server.on("GET", "/1.0/item", c.reply);
        // A new ScreenRequests per case, so no kind is still out from the case before.
        ScreenRequests requests(&owner);
        bool replied = false;
        bool failed = false;
        requests.send(
            1, ScreenRequests::Request{.path = "/1.0/item", .look = c.look},
            [&](const QJsonObject &) { replied = true; }, [&] { failed = true; });
        // The spinner is checked only when look.loading is set, and a set but empty QString counts
        // as set.
        if (c.look.loading) {
            ASSERT_NE(hud(), nullptr);
            EXPECT_EQ(hud()->state(), pf::ProgressHud::State::Spinning);
        }
        waitUntilAnswered(requests);
        EXPECT_EQ(replied, c.replied);
        EXPECT_EQ(failed, !c.replied);
        // An empty expected message means no HUD at all: the spinner was closed and no error was
        // put up. This covers the good reply, the silent failure and the empty object taken as a
        // reply.
        if (c.message.isEmpty()) {
            EXPECT_EQ(hud(), nullptr);
        } else {
            ASSERT_NE(hud(), nullptr);
            EXPECT_EQ(hud()->state(), pf::ProgressHud::State::Error);
            EXPECT_FALSE(hud()->text().isEmpty());
            // "*" marks the status-500 case, whose text only has to be non-empty.
            if (c.message != "*") {
                EXPECT_EQ(hud()->text(), c.message);
            }
            // The error HUD stays for look.seconds and then fades. For the 2 s case it still shows
            // at 1.99, and it is gone at 2.01 plus kFadeDuration.
            clock->advance(c.look.seconds - 0.01);
            EXPECT_NE(hud(), nullptr);
            clock->advance(0.02 + pf::ProgressHud::kFadeDuration);
            EXPECT_EQ(hud(), nullptr);
        }
    }
}

// A raw request hands over what the body held, unscreened; only an empty value follows `onEmpty`.
TEST_F(ScreenRequestsTest, ARawRequestHandsOverAnyReplyAndSaysAFailure)
{
    // A top-level array, which a raw request must pass through as it stands.
    const QJsonArray balance{QJsonObject{{"Balance", "12.5"}}};
    const struct {
        const char *name;
        server::ApiReply reply;
        ScreenRequests::Look look;
        // An undefined value here means the failure callback is expected to run instead of the
        // reply callback.
        QJsonValue replied; // undefined: `failed` runs instead
        QString message;
    } cases[] = {
        {"a list", server::ApiReply::json(balance), {}, balance, {}},
        // Not screened: the caller reads the refusal.
        {"a refusal",
         server::ApiReply::failure(3, "余额查询失败"),
         {},
         QJsonObject{{"result", 3}, {"reason", "余额查询失败"}},
         {}},
        {"an empty list", server::ApiReply::json(QJsonArray()), {}, QJsonValue::Undefined, "网络错误"},
        {"an empty list taken as a reply",
         server::ApiReply::json(QJsonArray()),
         {.onEmpty = ScreenRequests::OnEmpty::Reply},
         QJsonArray(),
         {}},
        {"an empty body", server::ApiReply::empty(), {}, QJsonValue::Undefined, BaseHttpClient::kEmptyBody},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.on("GET", "/1.0/balance", c.reply);
        ScreenRequests requests(&owner);
        QJsonValue replied = QJsonValue::Undefined;
        bool failed = false;
        // Each case's first raw send of kind 1 must go out.
        ASSERT_TRUE(requests.sendRaw(
            1, {.path = "/1.0/balance", .look = c.look}, [&](const QJsonValue &data) { replied = data; },
            [&] { failed = true; }));
        EXPECT_FALSE(requests.sendRaw(1, {.path = "/1.0/balance"}, {}));
        waitUntilAnswered(requests);
        EXPECT_EQ(replied, c.replied);
        EXPECT_EQ(failed, c.replied.isUndefined());
        // With no HUD, the expected text is an empty QString. So a raw refusal handed to the
        // caller puts up nothing.
        EXPECT_EQ(hud() ? hud()->text() : QString(), c.message);
        // Lets time pass so the next case starts without this case's error HUD.
        clock->advance(2);
    }
    EXPECT_EQ(requestsTo("/1.0/balance"), int(std::size(cases)));
}

TEST_F(ScreenRequestsTest, AReplyClosesOnlyItsOwnSpinningHudAndNothingArrivesOnceDropped)
{
    server.on("GET", "/1.0/item", server::ApiReply::json(QJsonObject{{"result", 0}, {"ok", 1}}).delayed(100));
    ScreenRequests requests(&owner);
    requests.send(1, ScreenRequests::Request{.path = "/1.0/item", .look = {.loading = QString()}}, {});
    // Meanwhile something else says its message in the HUD: the reply leaves it standing.
    hud::showSucMsg("已保存", 1.0);
    // The reply finds the HUD showing another message and leaves it. Only a spinner the request
    // put up itself is closed.
    waitUntilAnswered(requests);
    ASSERT_NE(hud(), nullptr);
    EXPECT_EQ(hud()->text(), "已保存");
    // Lets the success message run out before the second part of the test.
    clock->advance(2);

    bool arrived = false;
    requests.send(1, ScreenRequests::Request{.path = "/1.0/item", .look = {.loading = QString()}},
                  [&](const QJsonObject &) { arrived = true; });
    // drop forgets the kind at once: it is no longer out and its spinner is gone. The reply that
    // comes later is not handed over, which waitForQuietTransport proves by waiting until the
    // transport is idle.
    requests.drop(1);
    EXPECT_FALSE(requests.isOut(1));
    EXPECT_EQ(hud(), nullptr);
    ASSERT_TRUE(testsupport::waitForQuietTransport());
    EXPECT_FALSE(arrived);
}

TEST_F(ScreenRequestsTest, AMarkAGoodReplyPutUpHoldsItsKindBackWhileItShows)
{
    server.on("GET", "/1.0/invite", server::ApiReply::json(QJsonObject{{"result", 0}, {"ok", 1}}));
    server.on("GET", "/1.0/list", server::ApiReply::json(QJsonObject{{"result", 0}, {"n", 1}}));
    server.on("POST", "/1.0/claim", server::ApiReply::failure(3, "名额已满"));
    ScreenRequests requests(&owner);
    const ScreenRequests::Request invite{.path = "/1.0/invite"};
    // Puts up a success mark for 1.0 s. While it shows, ScreenRequests counts kind 1 as answered
    // on screen.
    const auto sayDone = [](const QJsonObject &) { hud::showSucMsg("已发送", 1.0); };
    ASSERT_TRUE(requests.send(1, invite, sayDone));
    waitUntilAnswered(requests);

    // The mark is the answer to the tap: the kind waits for it to go, other kinds do not.
    clock->advance(0.05);
    // 0.05 after the reply the mark still shows, so kind 1 is refused while kind 2 goes out.
    EXPECT_FALSE(requests.send(1, invite, sayDone));
    EXPECT_TRUE(requests.isAnswerShown(1));
    EXPECT_TRUE(requests.send(2, {.path = "/1.0/list"}, {}));
    waitUntilAnswered(requests);
    // A reply that says nothing holds nothing back.
    EXPECT_TRUE(requests.send(2, {.path = "/1.0/list"}, {}));
    waitUntilAnswered(requests);
    // The clock now stands 1.05 past the mark, beyond its 1.0 s, so kind 1 may go out again.
    clock->advance(1);
    EXPECT_FALSE(requests.isAnswerShown(1));
    EXPECT_TRUE(requests.send(1, invite, sayDone));
    waitUntilAnswered(requests);
    EXPECT_EQ(requestsTo("/1.0/invite"), 2);

    // A failure's own mark never holds the retry back.
    clock->advance(2);
    const ScreenRequests::Request claim{.type = BaseHttpClient::Post, .path = "/1.0/claim"};
    ASSERT_TRUE(requests.send(3, claim, {}));
    waitUntilAnswered(requests);
    // The refusal leaves its error HUD up, yet the retry goes out at once, and the server records
    // two claims.
    EXPECT_TRUE(requests.send(3, claim, {}));
    waitUntilAnswered(requests);
    EXPECT_EQ(requestsTo("/1.0/claim"), 2);
}

TEST_F(ScreenRequestsTest, AKindOutForAResidentWhoLeftIsNotOutForTheNext)
{
    // heldBack keeps the reply until releaseHeld, so the first resident's request is still out
    // when the log-in is set up.
    server.on("GET", "/1.0/count", server::ApiReply::json(QJsonObject{{"result", 0}, {"n", 1}}).heldBack());
    LMUserDetail::updateUserDetail(LMUserDetail::userDetailWithDic({{"id", "10001"}}));
    ScreenRequests requests(&owner);
    QStringList replies;
    const ScreenRequests::Request count{.path = "/1.0/count", .look = {.loading = QStringLiteral("加载中")}};
    ASSERT_TRUE(requests.send(1, count, [&](const QJsonObject &) { replies << "his"; }));
    // Waits until the request has reached the server and is being held there.
    ASSERT_TRUE(testsupport::waitFor([&] { return server.heldCount("/1.0/count") == 1; }));

    // setupLogin clears every kind that is out, and its spinner with it.
    delegate->setupLogin();
    EXPECT_FALSE(requests.isAnyOut());
    EXPECT_FALSE(hud() && hud()->state() == pf::ProgressHud::State::Spinning);
    LMUserDetail::updateUserDetail(LMUserDetail::userDetailWithDic({{"id", "10002"}}));
    // Kind 1 goes out at once for the next resident, and a second request reaches the server.
    ASSERT_TRUE(requests.send(1, count, [&](const QJsonObject &) { replies << "hers"; }));
    ASSERT_TRUE(testsupport::waitFor([&] { return requestsTo("/1.0/count") == 2; }));
    // Only the next resident's callback runs once the held replies are let go.
    server.releaseHeld("/1.0/count");
    waitUntilAnswered(requests);
    EXPECT_EQ(replies, QStringList({"hers"}));
}
