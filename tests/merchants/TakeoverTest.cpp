// Taking over a card a merchant prepared: the values as received, the confirmation for a member with or
// without a card there, the request that always replaces, and a missing id that sends nothing.
#include "app/merchants/FakeViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "server/ApiReply.h"
#include "tests/merchants/MerchantFixture.h"
#include "tests/support/ShownText.h"

namespace {

// Opens the takeover screen with a prepared member and card, and reads back what it shows.
class TakeoverTest : public MerchantFixture {
protected:
    // holdsCard adds the member's current card as "oldCardInfo"; tcid defaults to "6", and an
    // empty one is passed to test a missing id.
    FakeViewController *openTakeover(bool holdsCard, const QString &tcid = "6")
    {
        QVariantMap values{
            {"fakeBid", "5"},
            {"fakeTcid", tcid},
            {"tempMemberInfo",
             QVariant::fromValue(std::make_shared<TempMemberInfo>(TempMemberInfo::initWithDic(
                 fixtureJson(R"({"membername": "张三", "mobile": "13800138000"})"))))},
            {"tempCardInfo", QVariant::fromValue(std::make_shared<TempCardInfo>(TempCardInfo::initWithDic(
                                 fixtureJson(R"({"amounts": "100.5", "points": 20, "discounts": "90"})"))))}};
        // Without this entry the screen has no held card and its "现有卡" column keeps the layout's
        // text.
        if (holdsCard)
            values.insert("oldCardInfo",
                          QVariant::fromValue(std::make_shared<TempCardInfo>(TempCardInfo::initWithDic(
                              fixtureJson(R"({"amounts": "10", "points": "5", "discounts": "95"})")))));
        return open<FakeViewController>("FakeViewController", values);
    }
    // The text shown in row `row` of the column headed `card`.
    QString shown(const QString &row, const QString &card) const
    {
        return showntext::cell(driver(), row, card);
    }
};

} // namespace

TEST_F(TakeoverTest, ValuesShowAsReceivedAndTheConfirmationNamesAReplacedCard)
{
    ASSERT_TRUE(openTakeover(false));
    EXPECT_EQ(showntext::besideText(driver(), "会员姓名"), "张三");
    EXPECT_EQ(showntext::besideText(driver(), "手机号码"), "13800138000");
    // The values show as received: "100.5" and the number 20 are neither reformatted nor
    // converted.
    EXPECT_EQ(shown("余额", "新领卡"), "100.5");
    EXPECT_EQ(shown("积分", "新领卡"), "20");
    EXPECT_EQ(shown("折扣", "新领卡"), "90");
    EXPECT_EQ(shown("余额", "现有卡"), "--") << "the layout's text without a held card";
    ASSERT_TRUE(driver().tapText("领  卡"));
    // Answering "取消" sends no transfer request.
    EXPECT_TRUE(answerAlert("确定要领卡？", "取消"));
    settle();
    EXPECT_TRUE(envelopes("membercard", "transfercard").isEmpty());

    ASSERT_TRUE(openTakeover(true));
    EXPECT_EQ(shown("折扣", "现有卡"), "95");
    ASSERT_TRUE(driver().tapText("领  卡"));
    // With a held card the confirmation asks instead about replacing it.
    EXPECT_TRUE(answerAlert("‘现有卡’信息将会被‘新领卡’信息替代", "取消"));
}

TEST_F(TakeoverTest, TakingOverAlwaysReplacesPostsTheNewsAndLeaves)
{
    // Counts the "addMemberSuccess" posts made while the screen is open.
    int added = 0;
    QObject observer;
    pf::NotificationCenter::defaultCenter().addObserver(&observer, "addMemberSuccess",
                                                        [&](const pf::Notification &) { ++added; });
    ASSERT_TRUE(openTakeover(false));
    ASSERT_TRUE(driver().tapText("领  卡"));
    ASSERT_TRUE(answerAlert("确定要领卡？", "确定"));
    EXPECT_EQ(waitForMark(), "已领卡");
    // The request carries "isreplacecard" "1" even though this member holds no card there.
    EXPECT_EQ(envelopes("membercard", "transfercard").value(0),
              (QJsonObject{{"bid", "5"}, {"tcid", "6"}, {"isreplacecard", "1"}}));
    EXPECT_EQ(added, 1);
    settle();
    // After success the screen leaves, back to the root.
    EXPECT_EQ(topScreen(), root);
}

TEST_F(TakeoverTest, AFailureKeepsTheScreenAndAMissingIdSendsNothing)
{
    // Only a request for bid 5 and tcid 6 gets this failure reply.
    server.on("POST", "/1.0/parvel/businessagentRequest",
              {{"module", "membercard"}, {"func", "transfercard"}}, QJsonObject{{"bid", "5"}, {"tcid", "6"}},
              server::ApiReply::failure(1, "此卡已经被领走"));
    auto *screen = openTakeover(true);
    ASSERT_TRUE(driver().tapText("领  卡"));
    ASSERT_TRUE(answerAlert("‘现有卡’信息将会被‘新领卡’信息替代", "确定"));
    EXPECT_EQ(waitForMark(), "此卡已经被领走");
    // On failure the screen stays on top and shows the server's message.
    EXPECT_EQ(topScreen(), screen);

    clock->advance(2);
    // An empty tcid: after confirming, no further request is sent.
    ASSERT_TRUE(openTakeover(false, ""));
    ASSERT_TRUE(driver().tapText("领  卡"));
    ASSERT_TRUE(answerAlert("确定要领卡？", "确定"));
    settle();
    // The one request counted is the failed one from above.
    EXPECT_EQ(envelopes("membercard", "transfercard").size(), 1);
    EXPECT_EQ(hud(), nullptr) << "no lasting HUD";
}
