// The base screens: title bar and status strip, tagged requests, the request list and paged lists.
#include "app/common/NotificationNames.h"
#include "app/shell/BaseViewController.h"
#include "app/shell/ListViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "server/ApiServer.h"
#include "tests/shell/ShellFixture.h"

namespace {

class TaggedScreen : public BaseViewController {
public:
    void reponseDatas(const QJsonObject &data, int tag) override { replies.append({tag, data}); }
    QList<QPair<int, QJsonObject>> replies;
};

// Records every outcome with what the screen had received by then.
class HookedScreen : public BaseViewController {
public:
    void reponseDatas(const QJsonObject &, int tag) override
    {
        events.append(QStringLiteral("reply %1").arg(tag));
    }
    void reponseError(const pf::HttpError &, int tag) override
    {
        events.append(QStringLiteral("error %1").arg(tag));
    }
    void requestDidFinish(int tag, RequestOutcome outcome) override
    {
        // Indexed by the outcome's integer value, so these three names must stay in the
        // declaration order of RequestOutcome; the events checked below, such as "empty 2", are
        // read from this array.
        const char *names[] = {"done", "empty", "failed"};
        events.append(QStringLiteral("%1 %2").arg(QLatin1String(names[int(outcome)])).arg(tag));
    }
    QStringList events;
};

// A list whose table is made in the constructor, with its bottom edge at 64 + 504 = 568, and whose
// every reload sends GET /1.0/list and counts itself in `loads`.
class PagedList : public ListViewController {
public:
    PagedList() { setTv(new pf::TableView(QRectF(0, 64, 320, 504))); }
    void viewDidLoad() override
    {
        view()->addSubview(tv());
        ListViewController::viewDidLoad();
    }
    void reloadTableViewDataSource() override
    {
        ListViewController::reloadTableViewDataSource();
        ++loads;
        // Both the success and the failure callback end the load, so a failed reply leaves the
        // list free to reload; the refresh test below depends on this.
        BaseHttpClient::httpGet(
            "/1.0/list", {}, this,
            [this](const QString &, const QJsonObject &) { doneLoadingTableViewData(); },
            [this](const QString &, const pf::HttpError &) { doneLoadingTableViewData(); });
    }
    // Counts calls to reloadTableViewDataSource, so a test can tell whether initLoading really
    // started a new request.
    int loads = 0;
};

class BaseScreensTest : public ShellFixture {
protected:
    // Sets a fresh screen as the window's root and calls view() at once, so its viewDidLoad has
    // run before the test touches it.
    template <class T> T *show()
    {
        auto *screen = new T;
        delegate->window()->setRootViewController(screen);
        screen->view();
        return screen;
    }
};

TEST_F(BaseScreensTest, TitleBarSitsUnderTheStatusStripFromSystemSevenOn)
{
    // A new screen is shown for each version, because the version is set before the screen builds
    // its title bar.
    for (const QString &version : {QStringLiteral("6.1"), QStringLiteral("7.0")}) {
        pf::Screen::setSystemVersion(version);
        auto *screen = show<PVBaseViewController>();
        screen->setTitle("缴费记录", true);
        ASSERT_NE(screen->topBarImageView(), nullptr);
        const bool seven = version == "7.0";
        // On 7.0 the title bar starts 20 down, below the status strip; on 6.1 it starts at the top
        // and no strip view exists.
        EXPECT_EQ(screen->topBarImageView()->frame().y(), seven ? 20 : 0);
        EXPECT_EQ(screen->barView() != nullptr, seven);
        if (seven) {
            EXPECT_EQ(screen->barView()->frame(), QRectF(0, 0, 320, 22));
        }
        EXPECT_NE(driver().findByText("缴费记录"), nullptr);
    }
}

TEST_F(BaseScreensTest, RightButtonShowsOnlyOnATitleBar)
{
    // A right button set before any title bar exists is not drawn.
    auto *early = show<PVBaseViewController>();
    early->setRightButton("保存");
    EXPECT_EQ(driver().findByText("保存"), nullptr);

    auto *screen = show<PVBaseViewController>();
    screen->setTitle("资料", false);
    screen->setRightButton("保存");
    EXPECT_NE(driver().findByText("保存"), nullptr);
    // Only orientation 1 is allowed to rotate; 2 is refused.
    EXPECT_FALSE(screen->shouldAutorotateToInterfaceOrientation(2));
    EXPECT_TRUE(screen->shouldAutorotateToInterfaceOrientation(1));
}

TEST_F(BaseScreensTest, TaggedRequestsReachTheScreenByTagAndEmptyOrFailedRepliesShowTheError)
{
    // The first request's reply is held back until the second's has arrived.
    server.on("GET", "/1.0/slow", server::ApiReply::json({{"result", 0}, {"n", 1}}).heldBack());
    server.on("GET", "/1.0/fast", server::ApiReply::json({{"result", 0}, {"list", QJsonArray()}}));
    auto *screen = show<TaggedScreen>();
    screen->addRequestOperation(screen->signRequestURL("/1.0/slow"), {}, 1, BaseViewController::Get);
    screen->addRequestOperation(screen->signRequestURL("/1.0/fast"), {}, 2, BaseViewController::Get);
    // Waiting for exactly one reply while the slow request is still held proves that the fast
    // reply was delivered first, without waiting for the slow one.
    ASSERT_TRUE(testsupport::waitFor(
        [&] { return screen->replies.size() == 1 && server.heldCount("/1.0/slow") == 1; }));
    ASSERT_EQ(server.releaseHeld("/1.0/slow"), 1);
    ASSERT_TRUE(testsupport::waitFor([&] { return screen->replies.size() == 2; }));
    // Replies are matched to their requests by tag, not by the order the requests were sent, so
    // tag 2 comes first here.
    EXPECT_EQ(screen->replies[0].first, 2);
    EXPECT_EQ(screen->replies[0].second.value("list"), QJsonArray());
    EXPECT_EQ(screen->replies[1].first, 1);

    struct Case {
        server::ApiReply reply;
        QString shown;
    };
    // An empty JSON object counts as a failed reply and shows the generic network error; a failure
    // reply shows the server's own message.
    const std::vector<Case> cases = {
        {server::ApiReply::json(QJsonObject()), "网络错误"},
        {server::ApiReply::failure(3, "余额不足"), "余额不足"},
    };
    for (const Case &c : cases) {
        server.on("POST", "/1.0/pay", c.reply);
        // Clears the previous case's HUD, so the wait below can only pass on this case's HUD.
        delegate->hideLoading();
        screen->addRequestOperation("/1.0/pay", {{"amount", "1"}}, 7, BaseViewController::Post);
        ASSERT_TRUE(testsupport::waitFor([&] { return hud() != nullptr; }));
        EXPECT_EQ(hud()->text(), c.shown);
        EXPECT_EQ(hud()->state(), pf::ProgressHud::State::Error);
    }
    // Still the two replies from before: neither failed POST reached reponseDatas.
    EXPECT_EQ(screen->replies.size(), 2);
}

TEST_F(BaseScreensTest, EveryTaggedRequestReachesTheOutcomeHookOnceInTheOrderRepliesArrive)
{
    // Replies come back in the reverse order of the requests, whenever each request reaches the server.
    server.on("GET", "/1.0/a", server::ApiReply::json({{"result", 0}, {"n", 1}}).heldBack());
    server.on("GET", "/1.0/b", server::ApiReply::json(QJsonObject()).heldBack());
    server.on("GET", "/1.0/c", server::ApiReply::failure(3, "余额不足"));
    auto *screen = show<HookedScreen>();
    screen->addRequestOperation("/1.0/a", {}, 1, BaseViewController::Get);
    screen->addRequestOperation("/1.0/b", {}, 2, BaseViewController::Get);
    screen->addRequestOperation("/1.0/c", {}, 3, BaseViewController::Get);
    // Request c fails at once, so its event arrives while a and b are both held.
    ASSERT_TRUE(testsupport::waitFor([&] {
        return server.heldCount("/1.0/a") == 1 && server.heldCount("/1.0/b") == 1 &&
               !screen->events.isEmpty();
    }));
    ASSERT_EQ(server.releaseHeld("/1.0/b"), 1);
    ASSERT_TRUE(testsupport::waitFor([&] { return screen->events.size() >= 2; }));
    ASSERT_EQ(server.releaseHeld("/1.0/a"), 1);
    ASSERT_TRUE(testsupport::waitFor([&] { return screen->events.size() >= 4; }));
    // A fixed wait whose predicate is never true, so any extra or repeated late events arrive
    // before the list is compared.
    testsupport::waitFor([] { return false; }, 400);
    // The reply reaches the screen before the hook; the error operation stays silent.
    EXPECT_EQ(screen->events, (QStringList{"failed 3", "empty 2", "reply 1", "done 1"}));
    // c's failure was shown first; b's empty reply came later, so its generic text is the one left
    // on the HUD.
    EXPECT_EQ(hud()->text(), "网络错误");
}

TEST_F(BaseScreensTest, RequestListIsOffUntilAScreenTurnsItOn)
{
    PVBaseViewController screen;
    screen.addRequestedURL("http://a/1");
    // Before enableRequestURLs, added URLs are not kept, and the list reads as absent rather than
    // empty.
    EXPECT_FALSE(screen.requestURLs().has_value());

    screen.enableRequestURLs();
    screen.addRequestedURL("http://a/1");
    screen.addRequestedURL("http://a/2");
    screen.addRequestedURL("http://a/1");
    // a/1 was added twice, yet one removal leaves none of it.
    screen.removeRequestedURL("http://a/1");
    EXPECT_EQ(*screen.requestURLs(), QStringList{"http://a/2"});
    screen.removeRequestedURL(QString());
    screen.goBackCancelRequest();
    // goBackCancelRequest empties the list but leaves it turned on, so requestURLs() still holds a
    // value.
    EXPECT_TRUE(screen.requestURLs()->isEmpty());
}

TEST_F(BaseScreensTest, ListRefreshFromCodeEndsOnAFailedReplySoALaterRefreshWorks)
{
    server.on("GET", "/1.0/list", server::ApiReply::empty(500));
    auto *list = show<PagedList>();
    ASSERT_NE(list->refreshHeaderView(), nullptr);
    ASSERT_NE(list->loadMoreFooterView(), nullptr);

    // initLoading reloads at once: the count and the Loading header are set before any reply
    // comes.
    list->initLoading();
    EXPECT_EQ(list->loads, 1);
    EXPECT_TRUE(list->isReloading());
    EXPECT_EQ(list->refreshHeaderView()->state(), pf::RefreshTableHeaderView::State::Loading);
    ASSERT_TRUE(testsupport::waitFor([&] { return !list->isReloading(); }));
    // The header goes back to Normal only after a second of virtual time.
    clock->advance(1);
    EXPECT_EQ(list->refreshHeaderView()->state(), pf::RefreshTableHeaderView::State::Normal);

    list->initLoading();
    EXPECT_EQ(list->loads, 2);
}

// The reply a list waits for never comes once its resident has left: his leaving ends the list's loading,
// so the next resident's pull loads it again.
TEST_F(BaseScreensTest, AListLoadingWhenItsResidentLeavesLoadsAgainForTheNext)
{
    storeUser();
    server.on("GET", "/1.0/list", server::ApiReply::json(QJsonObject{{"result", 0}}).heldBack());
    auto *list = show<PagedList>();
    list->initLoading();
    ASSERT_TRUE(testsupport::waitFor([&] { return server.heldCount("/1.0/list") == 1; }));

    BaseHttpClient::residentLeaves();
    LMUserDetail::updateUserDetail(std::nullopt);
    // Leaving is done in three steps: the HTTP client drops the resident, the stored details are
    // cleared, and then the notification is posted. The list stops reloading as soon as the post
    // returns.
    pf::NotificationCenter::defaultCenter().post(AppNotification::kResidentLeft);
    EXPECT_FALSE(list->isReloading());
    clock->advance(1);
    EXPECT_EQ(list->refreshHeaderView()->state(), pf::RefreshTableHeaderView::State::Normal);

    storeUser(QStringLiteral("10002"));
    server.on("GET", "/1.0/list", server::ApiReply::json(QJsonObject{{"result", 0}}));
    list->initLoading();
    EXPECT_EQ(list->loads, 2);
    EXPECT_TRUE(testsupport::waitFor([&] { return !list->isReloading(); }));
    // The first resident's held request is let go only after the second load has finished, so it
    // could not have ended that load.
    server.releaseHeld("/1.0/list");
}

} // namespace
