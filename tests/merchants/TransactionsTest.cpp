// A card's money and points records: pages grouped by month in the device's time zone, month totals,
// folding months, deleting money records, the end of the list and the push notifications of new records.
#include "app/merchants/TranstionController.h"
#include "app/merchants/TranstionControllerCell.h"
#include "app/shell/push/LocalizePush.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tests/merchants/MerchantFixture.h"
#include "tests/support/ShownText.h"

#include <QJsonArray>
#include <QTimeZone>

namespace {

// Answers epoch seconds, as text, for a wall-clock time in Asia/Shanghai; for example 2026-03-09
// 09:00 there is 01:00 UTC, whatever the device's own zone.
QString secondsAt(int year, int month, int day, int hour, int minute)
{
    return QString::number(QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone("Asia/Shanghai"))
                               .toSecsSinceEpoch());
}

// Builds one reply record: tnum is "T" plus the tid, content is "记录" plus the tid, and by default
// maintype is "2" and tstatus "1".
QJsonObject record(const QString &tid, const QString &when, const QString &amount,
                   const QString &maintype = "2", const QString &tstatus = "1")
{
    return {{"tid", tid},
            {"tnum", QString("T" + tid)},
            {"creationtime", when},
            {"amount", amount},
            {"maintype", maintype},
            {"tstatus", tstatus},
            {"content", QString("记录" + tid)}};
}

class TransactionsTest : public MerchantFixture {
protected:
    // Opens the money or points list for a shop, member 10001 and card `cardid`, and waits for its
    // first page.
    TranstionController *openList(const QString &bid, bool points, const QString &cardid = "20001")
    {
        auto shop =
            std::make_shared<BusInfo>(BusInfo::initWithDic(QJsonObject{{"bid", bid}, {"name", "金桂咖啡"}}));
        auto occ = std::make_shared<BizCardInfo>(BizCardInfo::initWithDic(QJsonObject{{"cardid", cardid}}));
        auto *list = open<TranstionController>("TranstionController", {{"shop", QVariant::fromValue(shop)},
                                                                       {"cid", "10001"},
                                                                       {"isPoints", points},
                                                                       {"occ", QVariant::fromValue(occ)}});
        waitForPages(list, 1);
        return list;
    }
    // Waits until `count` list requests have gone to the module of the list's kind and the list
    // has stopped reloading, then settles.
    void waitForPages(TranstionController *list, int count)
    {
        const QString module = list->isPoints() ? "pointstransaction" : "transaction";
        EXPECT_TRUE(waitForEnvelopes(module, "trslist", count));
        testsupport::waitFor([&] {
            clock->runPending();
            return !list->isReloading();
        });
        settle();
    }
    // A merchant of the test's own records, on one page that ends the list.
    void script(const QString &bid, const QJsonArray &records)
    {
        // Replies with `records` for this bid only; the reply's last_id "0" marks it as the last
        // page. Deletions always succeed.
        server.on("POST", "/1.0/parvel/businessagentRequest",
                  {{"module", "transaction"}, {"func", "trslist"}}, QJsonObject{{"bid", bid}},
                  server::ApiReply::json(QJsonObject{{"result", 0}, {"data", records}, {"last_id", "0"}}));
        server.on("POST", "/1.0/parvel/businessagentRequest", {{"module", "transaction"}, {"func", "delete"}},
                  server::ApiReply::json(QJsonObject{{"result", 0}}));
    }
    // The tids of one month group, in shown order.
    static QStringList rowsOf(TranstionController *list, int section)
    {
        QStringList tids;
        for (const TransInfoData &data : list->groups().group(section))
            tids << replyrecord::text(data.tid);
        return tids;
    }
};

} // namespace

TEST_F(TransactionsTest, PagesJoinTheirMonthsNewestFirstUntilTheLastPage)
{
    TranstionController *list = openList("30001", false);
    EXPECT_EQ(showntext::barTitle(driver(), list->topBarImageView()), "消费记录");
    // The first page's ten records fill March and part of February.
    EXPECT_EQ(list->groups().sectionArray(), QStringList({"2026-03", "2026-02"}));
    EXPECT_EQ(rowsOf(list, 0), QStringList({"716", "715", "714", "713", "712", "711"}));
    EXPECT_EQ(list->headerText(0), "2026-03(充值:100.00 消费:138.00)");
    EXPECT_EQ(list->headerText(1), "2026-02(充值:200.00 消费:139.00)");
    // The first request starts at cursor 0 with a page size of 10.
    const QJsonObject first = envelopes("transaction", "trslist").first();
    EXPECT_EQ(first,
              QJsonObject({{"last_datetime", "0"}, {"last_id", "0"}, {"limits", "10"}, {"bid", "30001"}}));

    // A record of state 100 is red; its date in the device's time zone.
    auto *cell = dynamic_cast<TranstionControllerCell *>(list->tv()->cellForRowAtIndexPath({0, 3}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->lblContent()->textColor(), pf::Color::redColor());
    // The date is shown in the device's time zone.
    EXPECT_EQ(cell->lblDate()->text(), "2026-03-05 10:30:00");

    // The second page goes on with February; a record of half past midnight on 1 February is February's,
    // one of half past eleven on 31 January is January's.
    list->loadMoreTableViewDataSource();
    waitForPages(list, 2);
    // The cursor is the last tid of page one: March 716 to 711 (6) plus February 710 to 707 (4)
    // make ten, ending at 707.
    EXPECT_EQ(envelopes("transaction", "trslist").at(1).value("last_id"), "707");
    EXPECT_EQ(list->groups().sectionArray(), QStringList({"2026-03", "2026-02", "2026-01"}));
    // Page two's 706 and 705 join February's existing group instead of starting a new one, and 704
    // to 701 open January.
    EXPECT_EQ(rowsOf(list, 1), QStringList({"710", "709", "708", "707", "706", "705"}));
    EXPECT_EQ(rowsOf(list, 2), QStringList({"704", "703", "702", "701"}));
    EXPECT_EQ(list->headerText(2), "2026-01(充值:50.00 消费:45.00)");

    // The last page named no further one: load-more asks nothing and the footer closes.
    EXPECT_TRUE(list->cursor().ended());
    // The ending page keeps the previous cursor "707" rather than taking its "0".
    EXPECT_EQ(list->cursor().cursor(), "707");
    list->loadMoreTableViewDataSource();
    settle();
    EXPECT_EQ(envelopes("transaction", "trslist").size(), 2);
    // Nothing was added to February by the refused load-more.
    EXPECT_EQ(list->groups().group(1).size(), 6);
    EXPECT_TRUE(list->loadMoreFooterView()->isHidden());

    // A refresh starts again from the first page.
    list->initLoading();
    waitForPages(list, 3);
    EXPECT_EQ(envelopes("transaction", "trslist").at(2).value("last_id"), "0");
    // The refresh replaces the groups, so January, which came only from page two, is gone.
    EXPECT_EQ(list->groups().sectionArray(), QStringList({"2026-03", "2026-02"}));
}

TEST_F(TransactionsTest, DeletingAMonthsOnlyRecordKeepsTheOtherMonthsAndTheirFolding)
{
    // m2 is a recharge (maintype "1"); f1 is February's only record; j1 and j2 are January's, both
    // of state 100.
    script("39001", {record("m1", secondsAt(2026, 3, 9, 9, 0), "10.00"),
                     record("m2", secondsAt(2026, 3, 2, 9, 0), "20.00", "1"),
                     record("f1", secondsAt(2026, 2, 14, 9, 0), "30.00"),
                     record("j1", secondsAt(2026, 1, 20, 9, 0), "40.00", "2", "100"),
                     record("j2", secondsAt(2026, 1, 3, 9, 0), "50.00", "1", "100")});
    TranstionController *list = openList("39001", false);
    ASSERT_EQ(list->groups().sectionArray(), QStringList({"2026-03", "2026-02", "2026-01"}));
    // A month of records of state 100 alone totals nothing.
    EXPECT_EQ(list->headerText(2), "2026-01(充值:0.00 消费:0.00)");

    // January folds: its header stays, its rows go.
    ASSERT_TRUE(driver().tap(list->tv()->headerViewForSection(2)));
    settle();
    // The folded month keeps its header with zero rows.
    EXPECT_EQ(list->tv()->numberOfRowsInSection(2), 0);

    ASSERT_TRUE(tapBarButton("编辑"));
    EXPECT_TRUE(list->tv()->isEditing());
    EXPECT_TRUE(driver().findByText("完成") && !driver().findByText("编辑"));
    // Deletes {1, 0}, February's only record f1; the whole month goes with it.
    list->commitEditingStyle(list->tv(), pf::TableViewCell::EditingStyle::Delete, {1, 0});
    EXPECT_TRUE(waitForEnvelopes("transaction", "delete", 1));
    // The record goes once the server confirms its deletion.
    EXPECT_TRUE(testsupport::waitFor([&] { return list->groups().sectionArray().size() == 2; }));
    settle();
    EXPECT_EQ(envelopes("transaction", "delete"), (QList<QJsonObject>{QJsonObject{{"tid", "f1"}}}));
    EXPECT_EQ(list->groups().sectionArray(), QStringList({"2026-03", "2026-01"}));
    // March keeps its two rows, and January, now at section 1, stays folded: the folding follows
    // the month, not the index.
    EXPECT_EQ(list->tv()->numberOfRowsInSection(0), 2);
    EXPECT_EQ(list->tv()->numberOfRowsInSection(1), 0);
    EXPECT_EQ(list->headerText(1), "2026-01(充值:0.00 消费:0.00)");
    // A refused deletion keeps its record.
    server.on("POST", "/1.0/parvel/businessagentRequest", {{"module", "transaction"}, {"func", "delete"}},
              server::ApiReply::failure(1, "记录不存在"));
    // Deletes m1 again the scripted refusal; the row must survive it.
    list->commitEditingStyle(list->tv(), pf::TableViewCell::EditingStyle::Delete, {0, 0});
    EXPECT_TRUE(waitForEnvelopes("transaction", "delete", 2));
    // The refusal's server message shows in the HUD.
    EXPECT_TRUE(testsupport::waitFor([&] { return hud() && hud()->text() == "记录不存在"; }));
    settle();
    EXPECT_EQ(list->tv()->numberOfRowsInSection(0), 2);
    EXPECT_EQ(rowsOf(list, 0), QStringList({"m1", "m2"}));

    // Unfolding January shows its rows again; "完成" leaves editing.
    ASSERT_TRUE(driver().tap(list->tv()->headerViewForSection(1)));
    settle();
    // Tapping the folded header again brings back January's two rows.
    EXPECT_EQ(list->tv()->numberOfRowsInSection(1), 2);
    ASSERT_TRUE(tapBarButton("完成"));
    EXPECT_FALSE(list->tv()->isEditing());
    EXPECT_TRUE(driver().findByText("编辑") && !driver().findByText("完成"));
}

TEST_F(TransactionsTest, NotificationsReloadAndClearTheCountersTheySay)
{
    // Two cards, each with counters c3, c4, c9 and c10 set to "2".
    QList<PushItem> items;
    for (const char *card : {"20001", "20002"}) {
        PushItem item;
        item.cardid = QString::fromLatin1(card);
        for (const char *kind : {"c3", "c4", "c9", "c10"})
            item.setCounter(QString::fromLatin1(kind), "2");
        items << item;
    }
    LocalizePush &push = LocalizePush::shareLocalizePush();
    push.updatePushArray(items);
    TranstionController *list = openList("30001", false, "20001");
    pf::NotificationCenter &center = pf::NotificationCenter::defaultCenter();

    // Money news of another card reloads the list and clears nothing.
    center.post("chargeMoney", {}, {{"cardId", "20002"}});
    // News for another card still reloads the list (a second page request) but clears none of its
    // counters.
    waitForPages(list, 2);
    EXPECT_EQ(push.getAmountCardId("20002", "c3"), "2");
    EXPECT_EQ(push.getAmountCardId("20001", "c3"), "2");
    center.post("chargeMoney", {}, {{"cardId", "20001"}});
    waitForPages(list, 3);
    // Money news for the shown card clears its c3 and c4 and leaves c9 as it was.
    EXPECT_EQ(push.getAmountCardId("20001", "c3"), "0");
    EXPECT_EQ(push.getAmountCardId("20001", "c4"), "0");
    EXPECT_EQ(push.getAmountCardId("20001", "c9"), "2");

    // Points news clears the named card's points counters whichever card is shown.
    center.post("pointsTransaction", {}, {{"cardId", "20002"}});
    // Points news for card 20002 clears that card's c9 and c10, not its c3, and reloads the list
    // shown for 20001.
    waitForPages(list, 4);
    EXPECT_EQ(push.getAmountCardId("20002", "c9"), "0");
    EXPECT_EQ(push.getAmountCardId("20002", "c10"), "0");
    EXPECT_EQ(push.getAmountCardId("20002", "c3"), "2");
    // Each reload starts from the first page, cursor "0".
    EXPECT_EQ(envelopes("transaction", "trslist").last().value("last_id"), "0");
}

TEST_F(TransactionsTest, ThePointsListShowsMonthsAloneAndCannotBeEdited)
{
    TranstionController *list = openList("30001", true);
    EXPECT_EQ(showntext::barTitle(driver(), list->topBarImageView()), "积分记录");
    EXPECT_FALSE(driver().findByText("编辑"));
    // The points list asks the points module and sends the member id.
    EXPECT_EQ(envelopes("pointstransaction", "trslist").first().value("cid"), "10001");
    EXPECT_EQ(list->groups().sectionArray(), QStringList({"2026-03", "2026-02"}));
    // Points months show the month alone, with no totals.
    EXPECT_EQ(list->headerText(0), "2026-03");
    EXPECT_FALSE(list->canEditRowAtIndexPath(list->tv(), {0, 0}));
    // Asking to edit leaves the table out of editing.
    list->editTableCell();
    EXPECT_FALSE(list->tv()->isEditing());
    // A points record of status 100 is red.
    auto *cell = dynamic_cast<TranstionControllerCell *>(list->tv()->cellForRowAtIndexPath({1, 1}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->lblContent()->textColor(), pf::Color::redColor());
}
