// The invitation records and results (one piece of code, two variants) and the red packets: pages of
// ten, the reward summary, a failed page asked again, and each list's own total and empty text.
#include "app/common/PagedOrderList.h"
#include "app/community/InviteRecordsController.h"
#include "app/community/MyRedBagViewController.h"
#include "app/community/RedBagDetailViewController.h"
#include "app/community/RedBagListCell.h"
#include "tests/community/CommunityFixture.h"

#include <QJsonArray>

namespace {

// Builds `count` red-packet objects with consecutive string ids from `firstId` and the same `sum`
// on each. For example, packets(3, 50, "8") gives ids "50", "51" and "52", each with sum "8".
// Every object carries the same type name, create time and a total of "50".
QJsonArray packets(int count, int firstId, const QString &sum = QStringLiteral("5"))
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(QJsonObject{{"id", QString::number(firstId + i)},
                                {"typeName", "邀请好友奖励"},
                                {"sum", sum},
                                {"create_time", "1399800000"},
                                {"total", "50"}});
    return list;
}

} // namespace

class RecordsAndRedPacketsTest : public CommunityFixture {
protected:
    // Scans the recorded requests in order and returns the index of the first one whose path
    // matches, or -1 when none does. The red-packet test compares two of these indexes to check
    // which endpoint was asked first.
    qsizetype firstIndexOf(const QString &path) const
    {
        for (qsizetype i = 0; i < server.requests().size(); ++i)
            if (server.requests().at(i).path == path)
                return i;
        return -1;
    }
    // Lets the 0.5 s wait of a pull or a load-more run and the page arrive.
    bool loadMore(PagedOrderList *paging, const QString &path, qsizetype count)
    {
        paging->loadMoreTableFooterDidTriggerLoadMore(paging->footer());
        // `count` is the running number of requests to `path`, so the first page plus one
        // load-more is 2. Waiting for pendingPage() to return to 0 as well keeps the caller from
        // checking rows before the page has been handled.
        return waitForRequests(path, count) && waitUntil([paging] { return paging->pendingPage() == 0; });
    }
};

// The cases trace the rule in the test name. 23 registrations earn 100 (two full tens at 50 each)
// and still need 7 to reach 30. 30 earn 150 and need 10 more, 9 earn 0 and need 1, and 0 earn 0
// and need 10. In each case `sent` equals `earned` and `next` stays 50.
TEST(InviteRewardTest, FiftyYuanForEveryTenRegistrations)
{
    struct Case {
        int registered, earned, stillNeeded;
    };
    for (const Case &c : {Case{0, 0, 10}, Case{23, 100, 7}, Case{30, 150, 10}, Case{9, 0, 1}}) {
        const InviteReward reward = InviteReward::forRegistrations(c.registered);
        EXPECT_EQ(reward.earned, c.earned) << c.registered;
        EXPECT_EQ(reward.sent, c.earned) << c.registered;
        EXPECT_EQ(reward.stillNeeded, c.stillNeeded) << c.registered;
        EXPECT_EQ(reward.next, 50);
    }
    // Status "3" is turned into its text, while "5", which has no text of its own, is shown as it
    // stands.
    InviteRecordModel record;
    record.status = "5";
    EXPECT_EQ(record.statusText(), "5");
    record.status = "3";
    EXPECT_EQ(record.statusText(), "已失效");
}

TEST_F(RecordsAndRedPacketsTest, TwentyFiveInvitationsComeInThreePagesAndThenTheFooterHides)
{
    auto *records = open<InviteRecordViewController>("InviteRecordViewController");
    ASSERT_TRUE(waitUntil([&] { return records->dataArray().size() == 10; }));
    // 25 records at 10 per page give lastPage 3: pages of 10, 10 and 5.
    EXPECT_EQ(records->count(), "25");
    EXPECT_EQ(records->paging()->lastPage(), 3);
    EXPECT_TRUE(driver().visibleTexts().contains("位好友注册HalvioAPP，详情如下："));
    // Pages 2 and 3 bring the rows to 25, after which the footer hides because the last page is
    // reached. The third request must carry page=3.
    ASSERT_TRUE(loadMore(records->paging(), "/1.0/inviteRecord", 2));
    ASSERT_TRUE(loadMore(records->paging(), "/1.0/inviteRecord", 3));
    EXPECT_EQ(records->dataArray().size(), 25);
    EXPECT_TRUE(records->paging()->footer()->isHidden());
    EXPECT_EQ(requestsTo("/1.0/inviteRecord").at(2).queryValue("page"), "3");
    saveShot("invite-records");
}

TEST_F(RecordsAndRedPacketsTest, AFailedPageIsAskedAgainByTheNextLoadMore)
{
    auto *shown = open<SuccessRecordViewController>("SuccessRecordViewController");
    ASSERT_TRUE(waitUntil([&] { return shown->dataArray().size() == 10; }));
    // "100" and "7" are the earned and still-needed figures of the 23-registration case traced
    // above.
    EXPECT_TRUE(driver().visibleTexts().contains("100"));
    EXPECT_TRUE(driver().visibleTexts().contains("7"));
    // Page 2 is made to fail. The rows stay at the first page's 10.
    server.on("GET", "/1.0/inviteSuccessRecord?page=2&pagesize=10", server::ApiReply::failure(1, "服务繁忙"));
    ASSERT_TRUE(loadMore(shown->paging(), "/1.0/inviteSuccessRecord", 2));
    EXPECT_EQ(shown->dataArray().size(), 10);
    // The same page now answers with one record. The third request still asks page=2, so the
    // failed page was not counted as loaded, and the single record brings the rows to 11.
    server.on("GET", "/1.0/inviteSuccessRecord?page=2&pagesize=10",
              server::ApiReply::json(
                  QJsonObject{{"result", 0},
                              {"inviteSuccessCount", "23"},
                              {"inviteSuccessRecord", QJsonArray{QJsonObject{{"mobile", "15100000000"}}}}}));
    ASSERT_TRUE(loadMore(shown->paging(), "/1.0/inviteSuccessRecord", 3));
    EXPECT_EQ(requestsTo("/1.0/inviteSuccessRecord").at(2).queryValue("page"), "2");
    EXPECT_EQ(shown->dataArray().size(), 11);
    saveShot("invite-results");
}

TEST_F(RecordsAndRedPacketsTest, RedPacketsStartWithTheBalanceThenTheReceivedList)
{
    auto *bag = open<MyRedBagViewController>("MyRedBagViewController");
    ASSERT_TRUE(waitUntil([&] { return bag->records(MyRedBagViewController::Received).size() == 10; }));
    EXPECT_EQ(bag->lblBalance()->text(), "500");
    EXPECT_EQ(bag->lblTotal()->text(), "领到的红包总额：￥576元！");
    // The balance request must be sent before the received-list request.
    EXPECT_LT(firstIndexOf("/1.0/customerBalance"), firstIndexOf("/1.0/redPacketReceive"));
    // A full page of 10 received packets leaves the footer shown, unlike the 9 spent ones below.
    EXPECT_FALSE(bag->paging(MyRedBagViewController::Received)->footer()->isHidden());
    saveShot("red-packets-received");

    // Switching tabs changes the total label's wording and amount as well as the list.
    ASSERT_TRUE(driver().tapText("消费的红包"));
    ASSERT_TRUE(waitUntil([&] { return bag->records(MyRedBagViewController::Spent).size() == 9; }));
    EXPECT_EQ(bag->lblTotal()->text(), "消费的红包总额：￥76元！");
    // Nine records: the footer goes at once.
    EXPECT_TRUE(bag->paging(MyRedBagViewController::Spent)->footer()->isHidden());
    // A spent row shows its sum with a minus sign.
    const auto *row = dynamic_cast<RedBagListCell *>(
        bag->table(MyRedBagViewController::Spent)->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->lblPrice()->text(), "-5元");
    saveShot("red-packets-spent");

    // A spent packet opens its detail, "-5元" there too.
    bag->didSelectRowAtIndexPath(bag->table(MyRedBagViewController::Spent), {0, 0});
    settle();
    auto *detail = dynamic_cast<RedBagDetailViewController *>(topScreen());
    ASSERT_TRUE(detail);
    // The labels are read only once lblConsume() exists, since it is null until then.
    ASSERT_TRUE(waitUntil([&] { return detail->lblConsume() != nullptr; }));
    EXPECT_EQ(detail->lblConsume()->text(), "-5元");
    EXPECT_EQ(detail->lblOrderNo()->text(), "WY2014000001");
    EXPECT_EQ(detail->lblType()->text(), "物业费");
    saveShot("red-packet-detail");
    navigation()->popViewController(false);
    settle();

    // Back on the received tab page 1 is asked again; a received row opens nothing.
    ASSERT_TRUE(driver().tapText("领到的红包"));
    // Returning to the received tab reloads from page 1 instead of appending, so the rows go back
    // to 10 rather than 20.
    ASSERT_TRUE(waitForRequests("/1.0/redPacketReceive", 2));
    EXPECT_EQ(requestsTo("/1.0/redPacketReceive").at(1).queryValue("page"), "1");
    ASSERT_TRUE(waitUntil([&] { return bag->records(MyRedBagViewController::Received).size() == 10; }));
    bag->didSelectRowAtIndexPath(bag->table(MyRedBagViewController::Received), {0, 0});
    settle();
    EXPECT_EQ(topScreen(), bag);
}

// A second page with no rows adds nothing. The ten rows and the total stay, the footer hides, and
// the empty view stays hidden because rows exist.
TEST_F(RecordsAndRedPacketsTest, TenThenNoneKeepsTheRowsAndTotalAndHidesTheFooter)
{
    server.on("GET", "/1.0/redPacketReceive?page=1&pagesize=10",
              server::ApiReply::json(QJsonObject{{"result", 0}, {"receive", packets(10, 1)}}));
    server.on("GET", "/1.0/redPacketReceive?page=2&pagesize=10",
              server::ApiReply::json(QJsonObject{{"result", 0}, {"receive", QJsonArray{}}}));
    auto *bag = open<MyRedBagViewController>("MyRedBagViewController");
    ASSERT_TRUE(waitUntil([&] { return bag->records(MyRedBagViewController::Received).size() == 10; }));
    ASSERT_TRUE(loadMore(bag->paging(MyRedBagViewController::Received), "/1.0/redPacketReceive", 2));
    EXPECT_EQ(bag->records(MyRedBagViewController::Received).size(), 10);
    EXPECT_EQ(bag->lblTotal()->text(), "领到的红包总额：￥50元！");
    EXPECT_TRUE(bag->paging(MyRedBagViewController::Received)->footer()->isHidden());
    EXPECT_TRUE(bag->viewEmpty()->isHidden());
}

TEST_F(RecordsAndRedPacketsTest, AnEmptyListShowsItsTextAndAReplyOfTheOtherTabLeavesTheBarAlone)
{
    server.on("GET", "/1.0/redPacketReceive?page=1&pagesize=10",
              server::ApiReply::json(QJsonObject{{"result", 0}, {"receive", QJsonArray{}}}));
    // The spent list answers late: the received tab is shown again before it comes.
    server.on(
        "GET", "/1.0/redPacketExpend?page=1&pagesize=10",
        server::ApiReply::json(QJsonObject{{"result", 0}, {"expend", packets(3, 50, "8")}}).delayed(300));
    auto *bag = open<MyRedBagViewController>("MyRedBagViewController");
    // With an empty first page, the empty view and its text appear and the total reads 0.
    ASSERT_TRUE(waitUntil([&] { return bag->viewEmpty() && !bag->viewEmpty()->isHidden(); }));
    EXPECT_EQ(bag->lblEmpty()->text(), "您还没有红包哟，赶紧去“抽百万红包”吧 ！");
    EXPECT_EQ(bag->lblTotal()->text(), "领到的红包总额：￥0元！");
    saveShot("red-packets-empty");

    // The spent request is sent, but its 300 ms delayed reply is still pending when the received
    // tab is tapped again.
    ASSERT_TRUE(driver().tapText("消费的红包"));
    ASSERT_TRUE(waitForRequests("/1.0/redPacketExpend", 1));
    ASSERT_TRUE(driver().tapText("领到的红包"));
    ASSERT_TRUE(waitUntil([&] { return !bag->viewEmpty()->isHidden(); }));
    // A predicate that is never true makes waitFor simply idle for 500 ms, long enough for the
    // delayed spent reply to arrive.
    testsupport::waitFor([] { return false; }, 500);
    settle();
    // After the late spent reply, the bar still shows the received tab's total and empty text, and
    // the spent list has stored none of the three packets.
    EXPECT_EQ(bag->lblTotal()->text(), "领到的红包总额：￥0元！");
    EXPECT_EQ(bag->lblEmpty()->text(), "您还没有红包哟，赶紧去“抽百万红包”吧 ！");
    EXPECT_TRUE(bag->records(MyRedBagViewController::Spent).isEmpty());
}
