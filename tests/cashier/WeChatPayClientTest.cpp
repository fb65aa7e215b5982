#include "app/cashier/wechat/WeChatPayClient.h"

#include "platform/foundation/SettingsStore.h"
#include "tests/cashier/CashierFixture.h"

// The timestamp may arrive as a number or as text, and its fraction is cut (12.9 gives 12). A
// missing or non-numeric timestamp gives 0.
TEST(WeChatPayClient, TimestampIsAnIntegerFromNumberOrTextWithItsFractionCut)
{
    const struct {
        QJsonValue timestamp;
        qint32 expected;
    } cases[] = {
        {1400000000, 1400000000},
        {"1400000000", 1400000000},
        {12.9, 12},
        {"12.9", 12},
        {QJsonValue::Undefined, 0},
        {"abc", 0},
    };
    for (const auto &c : cases) {
        QJsonObject reply{{"partnerid", "1900000109"},
                          {"prepayid", "wx1"},
                          {"package", "Sign=WXPay"},
                          {"noncestr", "n1"},
                          {"sign", "S1"}};
        // The Undefined case leaves the key out of the reply entirely, so absence is tested rather
        // than a null value.
        if (!c.timestamp.isUndefined())
            reply.insert("timestamp", c.timestamp);
        const pf::WeChatPayRequest request = WeChatPayClient::payRequest(reply);
        EXPECT_EQ(request.timeStamp, c.expected);
        EXPECT_EQ(request.partnerId, "1900000109");
        EXPECT_EQ(request.sign, "S1");
    }
    // An empty reply still yields a request, with its text fields empty.
    EXPECT_EQ(WeChatPayClient::payRequest({}).prepayId, "");
}

// A reply the app can hand to WeChat holds all six fields, each with a value; any other is a failure the
// cashier tells the resident instead of waiting on WeChat.
TEST(WeChatPayClient, APayRequestNeedsAllSixFieldsWithAValue)
{
    const QJsonObject full{{"partnerid", "1900000109"}, {"prepayid", "wx1"},       {"package", "Sign=WXPay"},
                           {"noncestr", "n1"},          {"timestamp", 1400000000}, {"sign", "S1"}};
    EXPECT_TRUE(WeChatPayClient::isPayRequest(full));
    // Each key is removed in turn and then set to an empty string and to null, which gives
    // eighteen variants, and every one must be rejected.
    for (const QString &key : full.keys()) {
        SCOPED_TRACE(key.toStdString());
        QJsonObject reply = full;
        reply.remove(key);
        EXPECT_FALSE(WeChatPayClient::isPayRequest(reply));
        for (const QJsonValue &empty : {QJsonValue(""), QJsonValue(QJsonValue::Null)}) {
            reply.insert(key, empty);
            EXPECT_FALSE(WeChatPayClient::isPayRequest(reply));
        }
    }
}

TEST(WeChatPayClient, ChecksFollowTheWeChatStandIn)
{
    pf::StandInWeChat weChat;
    WeChatPayClient client(weChat);
    const struct {
        bool installed, canPay, have, canUse;
    } cases[] = {{true, true, true, true}, {true, false, true, false}, {false, true, false, false}};
    for (const auto &c : cases) {
        pf::SettingsStore::standard().setValue(pf::StandInWeChat::kInstalledSetting, c.installed);
        pf::SettingsStore::standard().setValue(pf::StandInWeChat::kCanPaySetting, c.canPay);
        EXPECT_EQ(client.isHaveWechat(), c.have);
        EXPECT_EQ(client.isCanUseWeChatPay(), c.canUse);
    }
    pf::SettingsStore::standard().setValue(pf::StandInWeChat::kInstallUrlSetting, "https://weixin.example/d");
    EXPECT_EQ(client.getWeChatDownloadUrl(), "https://weixin.example/d");
}

class WeChatJourney : public CashierFixture {};

TEST_F(WeChatJourney, TheRequestIsRecordedAndNothingComesBack)
{
    WeChatPayClient client; // the delegate's WeChat
    BaseHttpClient::httpPost("/1.0/pay/unionPay", {{"SN", "WY201406010003"}, {"paymentCode", "weixinMobile"}},
                             nullptr, suc(), failure());
    // The reply the fixture server gave the posted order is what goToWeChat receives.
    const QJsonObject reply = finish().reply.toObject();
    client.goToWeChat(reply);
    ASSERT_EQ(devices->weChat.payRequests().size(), 1);
    EXPECT_EQ(devices->weChat.payRequests().first().prepayId, reply.value("prepayid").toString());
    // The timestamp is compared as an integer, matching the request's integer field.
    EXPECT_EQ(devices->weChat.payRequests().first().timeStamp, reply.value("timestamp").toInteger());
    // The order stays unpaid: WeChat never answers here.
    EXPECT_EQ(orderStatus("WY201406010003").value("status").toString(), "0");
}
