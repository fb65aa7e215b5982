// A card's message list: the cursor pages of the sample card (45 messages, 20 a page), the rows of each
// kind, the details they open and how a vote shows at once, the card's counters on pushes and on leaving.
#include "app/merchants/ActivityController.h"
#include "app/merchants/CardBagMsgController.h"
#include "app/merchants/CardMsgCell.h"
#include "app/merchants/MsgAdController.h"
#include "app/merchants/VoteDetailController.h"
#include "app/shell/push/LocalizePush.h"
#include "platform/foundation/NotificationCenter.h"
#include "server/ApiReply.h"
#include "tests/merchants/MerchantFixture.h"

// The card page that made the list: handed the messages after every page, and told when it is left.
class CardMessagesOpener : public QObject, public CardBagMsgControllerDelegate {
    Q_OBJECT
public:
    void giveShopAdData(const QList<QJsonObject> &dataArray) override { given.append(dataArray.size()); }
    void removeCellBubblesOfCardMsg() override { ++left; }
    QList<qsizetype> given;
    int left = 0;
};

namespace {

class CardMessagesTest : public MerchantFixture {
protected:
    // The list of card 20001 (merchant 30001) with its first page loaded, as the card page makes it.
    CardBagMsgController *loadedList()
    {
        // The list is owned here until the push hands it to the navigation stack, so the pointer
        // kept in `shown` stays valid for the whole test.
        auto list = std::make_unique<CardBagMsgController>();
        list->setCard("30001", "20001");
        list->shopName = "金桂咖啡";
        // The delegate is set before the first reload, so the first page reaches the opener too
        // and makes the leading 20 in `opener.given`.
        list->setDelegate(&opener);
        // A reload starts from cursor zero. Later requests carry the id and time of the last row
        // held.
        list->reloadTableViewDataSource();
        CardBagMsgController *shown = list.get();
        // Replies are scheduled on the virtual clock, so each poll moves it 0.1 seconds; without
        // that the first page would never arrive.
        EXPECT_TRUE(testsupport::waitFor([&] {
            clock->advance(0.1);
            return shown->feed()->hasArrived();
        }));
        // It is pushed only after the first page is in, so every test starts with 20 rows shown
        // and one page request sent.
        navigation->pushViewController(list.release(), false);
        settle();
        return shown;
    }
    // These are the page requests in the order they were sent: index i is the (i+1)-th page asked
    // for.
    QList<QJsonObject> pages() const { return envelopes("bizmessage", "getonlinecardmsg2"); }
    bool waitForRows(CardBagMsgController *list, int rows)
    {
        // Both conditions are needed: the row count can reach its target before the reloading flag
        // drops.
        return testsupport::waitFor([&] {
            clock->advance(0.1);
            return list->numberOfRowsInSection(list->tv(), 0) == rows && !list->isReloading();
        });
    }
    QString stateOfRow(CardBagMsgController *list, int row)
    {
        // The test takes the returned cell as its own, which is why it is deleted below once its
        // title is read.
        auto *cell = static_cast<CardMsgCell *>(list->cellForRowAtIndexPath(list->tv(), {0, row}));
        // A hidden join button is written as "-", the same convention as `Case::state`.
        const QString title =
            cell->btnIsJoin()->isHidden() ? QString("-") : cell->btnIsJoin()->currentTitle();
        delete cell;
        return title;
    }
    static void setCounters(const QString &card, int count)
    {
        // All three counter keys get the same value, so `counters` reads them summed:
        // `setCounters(card, 1)` gives `counters(card) == 3`.
        setCardCounters(card, {"c1", "c14", "c15"}, count);
    }
    static int counters(const QString &card) { return cardCounters(card, {"c1", "c14", "c15"}); }

    CardMessagesOpener opener;
};

} // namespace

TEST_F(CardMessagesTest, PagesFollowTheCursorUntilAReplyEndsTheListAndARefreshStartsOver)
{
    CardBagMsgController *list = loadedList();
    // 20 is the page size asked for in `limits`.
    EXPECT_EQ(list->numberOfRowsInSection(list->tv(), 0), 20);
    ASSERT_EQ(pages().size(), 1) << "showing the list asks nothing more";
    // The first page sends zero for both cursor fields.
    EXPECT_EQ(pages()[0],
              (QJsonObject{{"bid", "30001"}, {"last_datetime", "0"}, {"last_id", "0"}, {"limits", "20"}}));
    EXPECT_TRUE(driver().visibleTexts().contains("卡信息"));

    list->loadMoreTableViewDataSource();
    ASSERT_TRUE(waitForRows(list, 40));
    // The next cursor is the last row of the page before, its id and its creation time.
    EXPECT_EQ(pages()[1].value("last_id"), "7026");
    EXPECT_EQ(pages()[1].value("last_datetime"), "1399931600");
    list->loadMoreTableViewDataSource();
    // 45 is 20 + 20 + the 5 rows of the last page.
    ASSERT_TRUE(waitForRows(list, 45));
    EXPECT_EQ(pages()[2].value("last_id"), "7006");
    // The last page answered "last_id" "0": its rows were taken, and nothing more is asked.
    EXPECT_TRUE(list->feed()->cursor().ended());
    // Once the cursor has ended, a further load-more sends nothing, so the request count stays 3
    // and the rows stay 45.
    list->loadMoreTableViewDataSource();
    settle();
    EXPECT_EQ(pages().size(), 3);
    EXPECT_EQ(list->numberOfRowsInSection(list->tv(), 0), 45);
    EXPECT_TRUE(list->feed()->dataArray().last().value("msg_extinfo").isObject())
        << "an empty one when missing";

    // A refresh resets the cursor and replaces the rows instead of appending them, giving 20 and
    // not 65.
    list->reloadTableViewDataSource();
    ASSERT_TRUE(waitForRows(list, 20));
    EXPECT_EQ(pages()[3].value("last_id"), "0");
    // The opener was handed the whole list after every page, the refresh's first page alone.
    EXPECT_EQ(opener.given, (QList<qsizetype>{20, 40, 45, 20}));
}

TEST_F(CardMessagesTest, EachKindShowsItsStateAndAnUnknownValueKeepsTheCellsOwn)
{
    struct Case {
        const char *entry;
        const char *kind;
        const char *state; // "-" when hidden
    };
    const Case cases[] = {
        {R"({"msg_type": "msg", "content": "会员日"})", "信息", "-"},
        {R"({"msg_type": "vote", "msg_extinfo": {"is_join": "0"}})", "投票", "未投票"},
        {R"({"msg_type": "vote", "msg_extinfo": {}})", "投票", "未投票"},
        {R"({"msg_type": "vote", "msg_extinfo": {"is_join": "1"}})", "投票", "已投票"},
        {R"({"msg_type": "events", "msg_extinfo": {"is_join": "1"}})", "活动", "已参加"},
        {R"({"msg_type": "events", "msg_extinfo": {"is_join": "2"}})", "活动", "已参加"},
        {R"({"msg_type": "events", "msg_extinfo": {"is_join": "0"}})", "活动", "不参加"},
        {R"({"msg_type": "events", "msg_extinfo": {"is_join": "3"}})", "活动", "未表态"},
        {R"({"msg_type": "poster", "content": "海报"})", "活动", "未表态"},
    };
    // One cell filled in turn, as a reused cell would be.
    CardMsgCell cell;
    // Cases alternate between a hidden and a shown button, so a stale state from the previous row
    // would fail the check.
    for (const Case &c : cases) {
        // A failing check is labelled with the JSON entry that produced it.
        SCOPED_TRACE(c.entry);
        CardBagMsgController::fillCell(&cell, fixtureJson(c.entry));
        EXPECT_EQ(cell.lblKind()->text(), c.kind);
        EXPECT_EQ(cell.btnIsJoin()->isHidden() ? QString("-") : cell.btnIsJoin()->currentTitle(), c.state);
    }
    CardBagMsgController::fillCell(&cell,
                                   fixtureJson(R"({"msg_type": "events", "msg_extinfo": {"is_join": "1"}})"));
    // A joined activity colours its button.
    EXPECT_EQ(cell.btnIsJoin()->backgroundColor(), pf::Color::rgb255(20, 110, 178));
    // The content label is narrowed to 201 when a button sits beside it.
    EXPECT_EQ(cell.lblContent()->frame().width(), 201);
    CardBagMsgController::fillCell(&cell,
                                   fixtureJson(R"({"msg_type": "msg", "creationtime": "1400000000"})"));
    // `creationtime` is in seconds. 1400000000 is 16:53:20 UTC, and it is shown eight hours later,
    // in the local zone.
    EXPECT_EQ(cell.lblDate()->text(), "2014-05-14 00:53:20");
}

TEST_F(CardMessagesTest, RowsOpenTheirDetailsAndAVoteShowsInItsRowAtOnce)
{
    CardBagMsgController *list = loadedList();
    // Row 0 is an unvoted radio vote, row 1 a joined activity, row 2 a message, the sample's last row
    // a kind the app does not know.
    EXPECT_EQ(stateOfRow(list, 0), "未投票");
    // Row 2, a plain message, opens `MsgAdController` with that row's id and the shop name set in
    // `loadedList`.
    list->didSelectRowAtIndexPath(list->tv(), {0, 2});
    settle();
    auto *message = dynamic_cast<MsgAdController *>(topScreen());
    ASSERT_TRUE(message);
    EXPECT_EQ(message->tid, "7043");
    EXPECT_EQ(message->shopName, "金桂咖啡");
    // Popping without animation brings the list back to the top before the next row is tried.
    navigation->popViewController(false);
    settle();

    list->didSelectRowAtIndexPath(list->tv(), {0, 1});
    settle();
    ASSERT_TRUE(dynamic_cast<ActivityController *>(topScreen()));
    navigation->popViewController(false);
    settle();

    list->didSelectRowAtIndexPath(list->tv(), {0, 0});
    settle();
    auto *vote = dynamic_cast<VoteDetailController *>(topScreen());
    ASSERT_TRUE(vote);
    // Choosing an option first is needed before the vote can be sent.
    ASSERT_TRUE(driver().tap(vote->btnOption(0)));
    ASSERT_TRUE(driver().tapText("投票"));
    // The screen reports joined only after the server's answer, hence the clock-driven wait.
    ASSERT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.1);
        return vote->isJoin() == 1;
    }));
    // Going back must carry the vote into row 0 of the list; no reload of the list is waited for
    // before checking.
    vote->backPressed(nullptr);
    settle();
    EXPECT_EQ(topScreen(), list);
    EXPECT_EQ(stateOfRow(list, 0), "已投票");
    EXPECT_TRUE(driver().visibleTexts().contains("已投票"));
    // Exactly one vote request went out for the single tap.
    EXPECT_EQ(envelopes("vote", "checked").size(), 1);

    // All three pages are loaded so that row 44, the last, exists.
    list->loadMoreTableViewDataSource();
    ASSERT_TRUE(waitForRows(list, 40));
    list->loadMoreTableViewDataSource();
    ASSERT_TRUE(waitForRows(list, 45));
    // Navigation depth is taken before the tap, so a screen opened by row 44 would show as a
    // deeper stack.
    const int depth = this->depth();
    list->didSelectRowAtIndexPath(list->tv(), {0, 44});
    settle();
    EXPECT_EQ(this->depth(), depth) << "an unknown kind opens nothing";
}

TEST_F(CardMessagesTest, OnlyThisCardsPushesClearItsCountersAndLeavingClearsAndTellsTheCardPage)
{
    // Each card's three counters are set (2 each for this card, 1 each for the other), so another
    // card's total reads 3.
    setCounters("20001", 2);
    setCounters("20002", 1);
    CardBagMsgController *list = loadedList();
    // A push for card 20002 leaves this card's list and counters untouched and asks for no page.
    pf::NotificationCenter::defaultCenter().post("PushMsgCardAd", {}, {{"cardId", "20002"}});
    settle();
    EXPECT_EQ(counters("20002"), 3) << "another card's counters stay";
    EXPECT_EQ(pages().size(), 1);

    // The counters are checked before any settle: clearing happens while the notification is
    // posted, and the reload follows on the clock.
    pf::NotificationCenter::defaultCenter().post("PushMsgCardAd", {}, {{"cardId", "20001"}});
    EXPECT_EQ(counters("20001"), 0);
    ASSERT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.1);
        return pages().size() == 2;
    }));
    EXPECT_EQ(pages()[1].value("last_id"), "0") << "reloaded from the first page";
    // Clearing the counters also sends a `checkmsgupdate` request.
    EXPECT_TRUE(waitForEnvelopes("bizmessage", "checkmsgupdate", 1)) << "the cleared counts are reported";

    // Counters are set again so that leaving has something of its own to clear.
    setCounters("20001", 1);
    // Leaving clears only this card's counters, tells the opener once and pops back to the root.
    list->backPressed(nullptr);
    settle();
    EXPECT_EQ(counters("20001"), 0);
    EXPECT_EQ(counters("20002"), 3);
    EXPECT_EQ(opener.left, 1);
    EXPECT_EQ(topScreen(), root);
}

TEST_F(CardMessagesTest, AFailedPageKeepsItsRowsAndNobodyLoggedInAsksNothing)
{
    CardBagMsgController *list = loadedList();
    // Only the request whose cursor is `last_id` 7026, the second page, is made to fail with the
    // given message.
    server.on(
        "POST", "/1.0/parvel/businessagentRequest", {{"module", "bizmessage"}, {"func", "getonlinecardmsg2"}},
        QJsonObject{{"bid", "30001"}, {"last_id", "7026"}}, server::ApiReply::failure(1, "消息服务繁忙"));
    list->loadMoreTableViewDataSource();
    // The failure message is shown as the on-screen mark.
    EXPECT_EQ(waitForMark(), "消息服务繁忙");
    // A failed page keeps the 20 rows already held.
    EXPECT_EQ(list->numberOfRowsInSection(list->tv(), 0), 20);
    // The reloading flag drops on failure as well, so a later load is not blocked.
    EXPECT_FALSE(list->isReloading());

    // Clearing the user detail leaves nobody logged in.
    LMUserDetail::updateUserDetail(std::nullopt);
    // This list is never pushed; it only exercises the reload path.
    CardBagMsgController idle;
    idle.setCard("30001", "20001");
    // With no user, a reload sends no request: the count stays at the first page plus the failed
    // second one.
    idle.reloadTableViewDataSource();
    settle();
    EXPECT_EQ(pages().size(), 2);
    EXPECT_FALSE(idle.isReloading());
}

#include "CardMessagesTest.moc"
