// Messages, invitations, red packets and the neighbour tab through the whole app: a vote answered from
// the unread messages of the message centre, a friend invited from the address book, the red packets
// through both tabs to a spending's detail, and the neighbour page on its tab.
#include "app/common/LocalData.h"
#include "app/common/NotificationNames.h"
#include "app/community/BookAddressViewController.h"
#include "app/community/InviteViewController.h"
#include "app/community/MessageViewController.h"
#include "app/community/MyRedBagViewController.h"
#include "app/community/RedBagDetailViewController.h"
#include "app/community/neighbor/NeighborController.h"
#include "app/merchants/VoteDetailController.h"
#include "app/shell/push/LocalizePush.h"
#include "platform/device/StandInDevices.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/web/WebView.h"
#include "tests/app/HomeJourneyFixture.h"
#include "tests/support/QuietTransport.h"

namespace {

// Fixture for the community journeys; its helpers pick tab stacks by index (the tests use 1 for
// the neighbour tab and 4 for the personal centre) and read the local server's request log.
class CommunityJourneyTest : public HomeJourneyFixture {
protected:
    // at() expects the frame to have a stack at index `tab`.
    pf::NavigationController *stack(int tab) const { return frame()->navigationControllers().at(tab); }
    // Polls, advancing the virtual clock a quarter second per try, until the top of tab `tab`'s
    // stack is a T. On timeout it returns null, because `found` holds the last failed cast.
    // Callers assert on the pointer, since waitFor's result is not checked here.
    template <class T> T *waitForTopOf(int tab)
    {
        T *found = nullptr;
        testsupport::waitFor([&] {
            clock->advance(0.25);
            // Only the top screen counts, so a T lower in the stack is never returned.
            found = dynamic_cast<T *>(stack(tab)->viewControllers().back());
            return found != nullptr;
        });
        settle();
        return found;
    }
    // Exact path match, kept in the order the server recorded the requests.
    QList<server::RecordedRequest> requestsTo(const QString &path) const
    {
        QList<server::RecordedRequest> found;
        for (const server::RecordedRequest &request : server.requests())
            if (request.path == path)
                found.append(request);
        return found;
    }
    // Logs in, then taps the personal centre's row `row`.
    void openPersonalRow(const QString &row)
    {
        app->launch();
        logIn();
        // A failed ASSERT inside logIn only returns from logIn, so the fatal flag is checked here
        // to stop before tapping.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(driver().tapText("我"));
        // Lets the tab switch finish before the row is looked for. Callers check HasFatalFailure,
        // because the ASSERTs here only leave this helper.
        settle();
        ASSERT_TRUE(tapCell(row));
    }
    // Logs in and opens the neighbour tab: its screen, or null.
    NeighborController *openNeighbourTab()
    {
        app->launch();
        logIn();
        // Short-circuits: there is no tap after a failed log-in, and null comes back when the
        // tab's label is not found.
        if (HasFatalFailure() || !driver().tapText("邻里"))
            return nullptr;
        settle();
        // Takes the root of tab 1's stack, not its top; the cast gives null if that root is
        // another screen.
        return dynamic_cast<NeighborController *>(stack(1)->viewControllers().front());
    }
    // Steps the clock by 0.1 s, finer than waitForTopOf. It settles even on timeout and returns
    // whether `done` was reached, so callers can ASSERT on it.
    bool waitUntil(const std::function<bool()> &done)
    {
        const bool reached = testsupport::waitFor([&] {
            clock->advance(0.1);
            return done();
        });
        settle();
        return reached;
    }
};

} // namespace

// The card's unread count starts at "2". Opening the vote from the unread list lowers it to "1",
// and voting after that neither lowers it again nor sends a second mark-read.
TEST_F(CommunityJourneyTest, AVoteAnsweredFromTheUnreadMessagesIsMarkedReadAndItsCounterLowered)
{
    app->launch();
    logIn();
    if (HasFatalFailure())
        return;
    LocalizePush &push = LocalizePush::shareLocalizePush();
    // The count is set only once the push array has loaded after log-in.
    ASSERT_TRUE(waitUntil([&] { return push.getPushArray().has_value(); }));
    push.updateCardId("20001", "c15", "2");
    ASSERT_EQ(push.getAmountCardId("20001", "c15"), "2");

    home()->titleMsgClicked();
    QPointer<MessageViewController> centre = waitForTop<MessageViewController>();
    ASSERT_TRUE(centre);
    ASSERT_TRUE(waitUntil([&] { return !centre->messageArray().isEmpty(); }));
    shoot("message-centre.png");
    ASSERT_TRUE(driver().tap(centre->msgTypeBtn()));
    settle();
    // Picks the unread list from the choice the type button opened. The wait needs that list's
    // request recorded and the reload over, so the row tapped next comes from it.
    driver().tap(driver().findByText("未读信息"));
    ASSERT_TRUE(waitUntil([&] {
        return !requestsTo("/1.0/parvel/messagecenterGetunreadlist").isEmpty() && !centre->isReloading();
    }));
    ASSERT_TRUE(tapCell("新品口味投票：您最想喝哪款秋季特饮？"));
    QPointer<VoteDetailController> vote = waitForTop<VoteDetailController>();
    ASSERT_TRUE(vote);
    // Opening the vote has already marked it read: 2 becomes 1.
    EXPECT_EQ(push.getAmountCardId("20001", "c15"), "1");
    // An option is chosen before the vote button is looked up and tapped.
    driver().tap(vote->btnOption(0));
    pf::View *voteButton = driver().findByText("投票");
    ASSERT_TRUE(voteButton);
    driver().tap(voteButton);
    // The vote goes out, and the button takes no second one.
    ASSERT_TRUE(waitUntil([&] { return !voteButton->isUserInteractionEnabled(); }));
    // True if any agent request has func "checked" and params naming the vote's id 4001.
    bool voted = false;
    for (const server::RecordedRequest &request : requestsTo("/1.0/parvel/businessagentRequest"))
        voted = voted ||
                (request.formValue("func") == "checked" && request.formValue("params")->contains("4001"));
    EXPECT_TRUE(voted);
    shoot("vote-from-message-centre.png");

    const QList<server::RecordedRequest> marks = requestsTo("/1.0/parvel/messagecenterSetread");
    ASSERT_EQ(marks.size(), 1);
    EXPECT_EQ(marks.at(0).formValue("subtype"), "10");
    EXPECT_EQ(marks.at(0).formValue("aid"), "4001");
    EXPECT_EQ(push.getAmountCardId("20001", "c15"), "1");
}

TEST_F(CommunityJourneyTest, AFriendPickedFromTheAddressBookIsInvited)
{
    // The first number is given with dashes, to check that the invite field strips them.
    app->devices().addressBook.setPeople(
        {{"刘", "", "洋", {"138-0013-8000"}}, {"张", "", "伟", {"13900139001"}}});
    app->devices().addressBook.setAuthorizationStatus(pf::AuthorizationStatus::Authorized);
    openPersonalRow("邀请好友");
    if (HasFatalFailure())
        return;
    QPointer<InviteViewController> invite = waitForTopOf<InviteViewController>(4);
    ASSERT_TRUE(invite);
    invite->addButtonPress();
    QPointer<BookAddressViewController> book = waitForTopOf<BookAddressViewController>(4);
    ASSERT_TRUE(book);
    ASSERT_TRUE(waitUntil([&] { return book->sections().categoryArray().size() == 2; }));
    shoot("address-book.png");
    ASSERT_TRUE(tapCell("刘洋"));
    // Picking a contact pops back to the same invite screen.
    ASSERT_TRUE(waitUntil([&] { return stack(4)->viewControllers().back() == invite; }));
    // "138-0013-8000" comes through as "13800138000".
    EXPECT_EQ(invite->numberField()->text(), "13800138000");
    ASSERT_TRUE(driver().tapText("立即邀请"));
    ASSERT_TRUE(waitUntil([&] { return !requestsTo("/1.0/invite").isEmpty(); }));
    // The number goes out as the "mobile" query value of the invite request.
    EXPECT_EQ(requestsTo("/1.0/invite").at(0).queryValue("mobile"), "13800138000");
    EXPECT_EQ(waitForMark(), "已发送好友手机号");
}

TEST_F(CommunityJourneyTest, RedPacketsThroughBothTabsToASpendingsDetail)
{
    openPersonalRow("我的红包");
    if (HasFatalFailure())
        return;
    QPointer<MyRedBagViewController> bag = waitForTopOf<MyRedBagViewController>(4);
    ASSERT_TRUE(bag);
    // Ten received packets totalling ￥576, then nine spent ones totalling ￥76, each waited for
    // after its tab loads.
    ASSERT_TRUE(waitUntil([&] { return bag->records(MyRedBagViewController::Received).size() == 10; }));
    EXPECT_TRUE(driver().visibleTexts().contains("领到的红包总额：￥576元！"));
    ASSERT_TRUE(driver().tapText("消费的红包"));
    ASSERT_TRUE(waitUntil([&] { return bag->records(MyRedBagViewController::Spent).size() == 9; }));
    EXPECT_TRUE(driver().visibleTexts().contains("消费的红包总额：￥76元！"));
    ASSERT_TRUE(tapCell("停车费"));
    QPointer<RedBagDetailViewController> detail = waitForTopOf<RedBagDetailViewController>(4);
    ASSERT_TRUE(detail);
    // The detail's labels exist only once its record has loaded, so the code waits for lblConsume
    // before reading it.
    ASSERT_TRUE(waitUntil([&] { return detail->lblConsume() != nullptr; }));
    EXPECT_EQ(detail->lblType()->text(), "停车费");
    EXPECT_EQ(detail->lblConsume()->text(), "-8元");
    shoot("red-packet-detail.png");
}

TEST_F(CommunityJourneyTest, TheNeighbourTabShowsItsPage)
{
    QPointer<NeighborController> neighbour = openNeighbourTab();
    ASSERT_TRUE(neighbour);
    ASSERT_TRUE(waitUntil([&] { return !neighbour->request().isEmpty(); }));
    EXPECT_EQ(neighbour->request().path(), "/files/linli.html");
    // The address request carries the logged-in community's id, 10001.
    EXPECT_EQ(requestsTo("/1.0/linli").at(0).formValue("cid"), "10001");
    // Pumps Qt events rather than the virtual clock until the web view's title shows the page has
    // loaded.
    ASSERT_TRUE(testsupport::waitFor([&] {
        QCoreApplication::processEvents();
        return neighbour->webView()->title() == "邻里圈";
    }));
    shoot("neighbour.png");
}

TEST_F(CommunityJourneyTest, TheNeighbourTabSaysAFailedAddressRequestWhenItIsNextShown)
{
    QPointer<NeighborController> neighbour = openNeighbourTab();
    ASSERT_TRUE(neighbour);
    ASSERT_TRUE(waitUntil([&] { return !neighbour->request().isEmpty(); }));
    ASSERT_TRUE(driver().tapText("首页"));
    settle();

    // The address request fails while the home tab is up: nothing is said over the home screen.
    server.setFault([](const server::RecordedRequest &request) -> std::optional<server::ApiReply> {
        if (request.path == "/1.0/linli")
            return server::ApiReply::empty(500);
        return std::nullopt;
    });
    // Counted first, so the wait sees exactly one new address request and a quiet transport,
    // meaning its failure has been handled.
    const qsizetype asked = requestsTo("/1.0/linli").size();
    pf::NotificationCenter::defaultCenter().post(AppNotification::kHomeChangeCommunity);
    ASSERT_TRUE(testsupport::waitFor(
        [&] { return requestsTo("/1.0/linli").size() == asked + 1 && testsupport::transportQuiet(); }));
    QCoreApplication::processEvents();
    const pf::ProgressHud *hud = pf::ProgressHud::current(app->delegate().window());
    // The streamed text is read only when the expectation fails, and that happens only when a HUD
    // exists.
    EXPECT_FALSE(hud && hud->text().contains("请点击刷新按钮刷新")) << hud->text().toStdString();
    server.setFault({});
    settle();

    // The tab says it once it is shown, over the page it still has.
    ASSERT_TRUE(driver().tapText("邻里"));
    const QString said = waitForMark();
    EXPECT_TRUE(said.endsWith("\n请点击刷新按钮刷新")) << said.toStdString();
    // The shown mark is the controller's stored error, and the earlier page address is kept.
    EXPECT_EQ(said, neighbour->lastError());
    EXPECT_EQ(neighbour->request().path(), "/files/linli.html");
    settle();
    ASSERT_TRUE(driver().tapText("首页"));
    settle();
    ASSERT_TRUE(driver().tapText("邻里"));
    // A short settle: on the second showing any HUD present may only be a spinner, so the error is
    // not repeated.
    settle(0.25);
    hud = pf::ProgressHud::current(app->delegate().window());
    EXPECT_FALSE(hud && hud->state() != pf::ProgressHud::State::Spinning) << "said once";
}

TEST_F(CommunityJourneyTest, TheNeighbourTabsFirstOpeningSaysAFailedAddressRequestBeforeAnyPageIsMade)
{
    app->launch();
    logIn();
    if (HasFatalFailure())
        return;
    // The fault is set after log-in, so it hits the tab's very first address request.
    server.setFault([](const server::RecordedRequest &request) -> std::optional<server::ApiReply> {
        if (request.path == "/1.0/linli")
            return server::ApiReply::empty(500);
        return std::nullopt;
    });
    ASSERT_TRUE(driver().tapText("邻里"));
    const QString said = waitForMark();
    EXPECT_TRUE(said.endsWith("\n请点击刷新按钮刷新")) << said.toStdString();
    // Making the first web view loads the engine and stalls the window for seconds, then has it made
    // anew: a mark put up meanwhile is never seen. Without an address there is no page to make.
    EXPECT_TRUE(driver().findAll<pf::WebView>(false).empty());

    // Once the server answers, refresh makes the page.
    server.setFault({});
    settle();
    auto *neighbour = dynamic_cast<NeighborController *>(stack(1)->viewControllers().front());
    ASSERT_TRUE(neighbour);
    // With the fault cleared, refresh fetches the address and makes the one visible web view.
    ASSERT_TRUE(driver().tapText("刷新"));
    ASSERT_TRUE(waitUntil([&] { return !neighbour->request().isEmpty(); }));
    ASSERT_TRUE(neighbour->webView());
    EXPECT_TRUE(neighbour->webView()->isVisibleOnScreen());
    EXPECT_EQ(driver().findAll<pf::WebView>().size(), 1u);
}

TEST_F(CommunityJourneyTest, TheNeighbourPageLoadsOnlyAWebAddressTextAndAsksAgainOnACommunityChange)
{
    // Until it has an address, refresh asks the server again; a number or a script address loads nothing.
    server.on("POST", "/1.0/linli", server::ApiReply::json(QJsonObject{{"result", 0}, {"url", 7}}));
    QPointer<NeighborController> neighbour = openNeighbourTab();
    ASSERT_TRUE(neighbour);
    ASSERT_TRUE(waitUntil([&] { return !requestsTo("/1.0/linli").isEmpty(); }));
    const qsizetype asked = requestsTo("/1.0/linli").size();
    EXPECT_TRUE(neighbour->url().isEmpty());
    ASSERT_TRUE(driver().tapText("刷新"));
    ASSERT_TRUE(waitUntil([&] { return requestsTo("/1.0/linli").size() == asked + 1; }));
    server.on("POST", "/1.0/linli",
              server::ApiReply::json(QJsonObject{{"result", 0}, {"url", "javascript:alert(1)"}}));
    // A community change also asks again; a script url leaves the request empty.
    pf::NotificationCenter::defaultCenter().post(AppNotification::kHomeChangeCommunity);
    ASSERT_TRUE(waitUntil([&] { return requestsTo("/1.0/linli").size() == asked + 2; }));
    EXPECT_TRUE(neighbour->request().isEmpty());

    // A community change fetches the address again and loads the page again, the same address too.
    server.on("POST", "/1.0/linli",
              server::ApiReply::json(
                  QJsonObject{{"result", 0}, {"url", QString(server.baseUrl() + "/files/linli.html")}}));
    pf::NotificationCenter::defaultCenter().post(AppNotification::kHomeChangeCommunity);
    ASSERT_TRUE(waitUntil([&] { return !neighbour->request().isEmpty(); }));
    pf::NotificationCenter::defaultCenter().post(AppNotification::kHomeChangeCommunity);
    // Counting from `asked`: refresh +1, script change +2, good change +3, repeat change +4. The
    // repeat reloads the same address.
    ASSERT_TRUE(waitUntil([&] { return requestsTo("/1.0/linli").size() == asked + 4; }));
    EXPECT_EQ(neighbour->request().path(), "/files/linli.html");
}
#include <QPointer>
