/*
 * Exercises the payment routes of an in-process ApiServer that has loaded the sample data and has
 * a logged-in customer. Tests ask a seeded order for a channel with channelRequest, then drive
 * that channel's gateway: the Tenpay web pages, the WeChat gateway or the UnionPay plug-in
 * gateway. statusOf checks what each step left in the order's status. Each test gets a new
 * fixture, so no payment carries over from one test to the next.
 */
#include "platform/foundation/Bundle.h"
#include "server/ApiServer.h"
#include "tests/server/ServerClient.h"

#include <QImage>
#include <QJsonArray>
#include <QUrlQuery>
#include <sqlite3.h>

using servertest::kKey;
using servertest::kSecret;
using servertest::Reply;

namespace {

// Tenpay's gateway page path; page() fetches it for every token and bank combination these tests
// try.
const QString kGateway = QStringLiteral("/cgi-bin/wappayv2.0/wappay_gate.cgi");
// Only a page that ends the flow, whether paid or failed, carries this text, so tests use its
// presence to tell a finished page from one that still offers a link.
const QString kMarker = QStringLiteral("lumora_iphone_close");

class PaymentRoutesTest : public testing::Test {
protected:
    // Each step asserts, so a server that gets no port (0), sample data that fails to load, or a
    // login whose result is not 0 stops the test before any payment request runs.
    void SetUp() override
    {
        ASSERT_NE(server.listenLocal(), 0);
        const server::SampleLoad load = server.loadSamples(HALVIO_SAMPLE_DIR);
        ASSERT_TRUE(load.error.isEmpty()) << load.error.toStdString();
        ASSERT_EQ(client.logIn("13800138000"), 0);
    }

    Reply channelRequest(const QString &sn, const QString &code)
    {
        // A single route serves every channel; paymentCode picks which reply comes back (xml for
        // unionpay, token_id for the Tenpay codes, prepay fields for weixinMobile).
        return client.post("/1.0/pay/unionPay", {{"SN", sn}, {"paymentCode", code}});
    }
    QJsonObject statusOf(const QString &sn)
    {
        // Reads only the first entry of info, so callers pass only seeded order numbers; an
        // unknown number answers an empty info, as the last test shows.
        return client.get("/1.0/orderStatus?sn=" + sn).json.value("info").toArray().first().toObject();
    }
    // A gateway page, fetched without a signature as the web view fetches it.
    QString page(const QString &query)
    {
        return client.send(pf::HttpMethod::Get, kGateway + "?" + query).text();
    }

    // The client is built on this server and signs its requests with the same key and secret, so
    // requests pass the server's signature check unless sent through send() unsigned.
    server::ApiServer server{{kKey, kSecret}};
    servertest::ServerClient client{server};
};

// The bank codes of one table of the shipped bank file, read as the bank chooser reads them.
QStringList bankCodes(const char *sql)
{
    // Answers an empty list if the file will not open or the query will not prepare, so the count
    // expectations fail instead of the test crashing.
    QStringList codes;
    sqlite3 *db = nullptr;
    const QString path = pf::Bundle::pathForResource("MobileBank", "sqlite");
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
            // Column 2 is bankCode in both queries the test passes, so each row adds one code.
            while (sqlite3_step(statement) == SQLITE_ROW)
                codes << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 2)));
        }
        sqlite3_finalize(statement);
    }
    // Called even when opening failed, because sqlite3_open_v2 can hand back a handle that must
    // still be closed; closing a null handle does nothing.
    sqlite3_close(db);
    return codes;
}

} // namespace

TEST_F(PaymentRoutesTest, GatewayTakesEveryBankOfTheShippedFile)
{
    const QStringList credit = bankCodes(
        "SELECT Bankid,bankName,bankCode,bankImage,bankDanRi,bankDanBi FROM BankXing  order by Bankid asc");
    const QStringList debit = bankCodes(
        "SELECT Bankid,bankName,bankCode,bankImage,bankDanRi,bankDanBi FROM BankChu  order by Bankid asc");
    EXPECT_EQ(credit.size(), 14); // the limits list's banks less those without a credit card
    EXPECT_EQ(debit.size(), 15);
    // One token serves every bank; "付款银行" on the page shows the gateway accepted that bank_type.
    const QString token = channelRequest("WY201406010001", "tenpayBank").json.value("token_id").toString();
    for (const QString &code : credit + debit)
        EXPECT_TRUE(page("token_id=" + token + "&bank_type=" + code + "&paybind=0").contains("付款银行"))
            << code.toStdString();
}

TEST_F(PaymentRoutesTest, ChannelsCarryFactorsAndLogosThisServerServes)
{
    const QJsonArray payments = client.get("/1.0/payment?v=2").json.value("payments").toArray();
    QStringList codes;
    for (const QJsonValue &value : payments)
        codes << value.toObject().value("code").toString();
    // The order matters: the first entry is taken as the UnionPay channel below.
    EXPECT_EQ(codes, QStringList({"unionpay", "tenpayWap", "tenpayBank", "weixinMobile", "alipayWap"}));
    const QJsonObject unionPay = payments.first().toObject();
    EXPECT_EQ(unionPay.value("property_discount").toString(), "0.98");
    EXPECT_EQ(unionPay.value("parking_discount").toString(), "1");

    const QString logo = unionPay.value("logoUrl").toString();
    ASSERT_TRUE(logo.startsWith(server.baseUrl() + "/")) << logo.toStdString();
    const Reply picture = client.send(pf::HttpMethod::Get, logo.mid(server.baseUrl().size()));
    EXPECT_FALSE(QImage::fromData(picture.body).isNull());
    // The logo request was not checked for a signature, because an image view fetches it unsigned.
    EXPECT_FALSE(server.requests().last().signatureChecked);
}

TEST_F(PaymentRoutesTest, ChannelRequestsAnswerPerCodeAndRefuseWhatCannotBePaid)
{
    const QString xml = channelRequest("WY201406010001", "unionpay").json.value("xml").toString();
    // The XML arrives HTML-escaped, so no raw '<' remains, and exactly one escaped '&' appears in
    // it.
    EXPECT_TRUE(xml.startsWith("&lt;?xml version=&quot;1.0&quot;")) << xml.toStdString();
    EXPECT_FALSE(xml.contains('<'));
    EXPECT_EQ(xml.count("&amp;"), 1);
    EXPECT_TRUE(xml.contains("&lt;merchantOrderId&gt;WY201406010001&lt;/merchantOrderId&gt;"));

    const QJsonObject tenpay = channelRequest("WY201406010002", "tenpayWap").json;
    EXPECT_FALSE(tenpay.value("token_id").toString().isEmpty());
    EXPECT_FALSE(tenpay.value("bargainor_id").toString().isEmpty());

    const QJsonObject weChat = channelRequest("WY201406010003", "weixinMobile").json;
    for (const char *key : {"partnerid", "prepayid", "package", "noncestr", "timestamp", "sign"})
        EXPECT_TRUE(weChat.contains(key)) << key;
    EXPECT_TRUE(weChat.value("timestamp").isDouble());

    // The shop's path names the order "pay_sn".
    EXPECT_EQ(client.post("/1.0/payNew/unionPay", {{"pay_sn", "SP201406010001"}, {"paymentCode", "unionpay"}})
                  .json.value("result")
                  .toInt(-1),
              0);

    // Each refusal answers result 1 with its own reason: an unknown order, one already settled,
    // and a channel the order's kind cannot use.
    const struct {
        QString sn;
        QString code;
        QString reason;
    } refused[] = {
        {"NO-SUCH-ORDER", "unionpay", "订单不存在"},
        {"WY201405010001", "unionpay", "订单已支付或已关闭"}, // seeded as paid
        {"TC201406010001", "alipayWap", "不支持的支付方式"},
    };
    for (const auto &r : refused) {
        const QJsonObject reply = channelRequest(r.sn, r.code).json;
        EXPECT_EQ(reply.value("result").toInt(), 1) << r.sn.toStdString();
        EXPECT_EQ(reply.value("reason").toString(), r.reason);
    }
}

TEST_F(PaymentRoutesTest, TenpayPagesSettleTheOrderOnceAndEndOnTheMarker)
{
    const QString token = channelRequest("WY201406010001", "tenpayBank").json.value("token_id").toString();
    const QString failing = channelRequest("TC201406010001", "tenpayWap").json.value("token_id").toString();

    // An unknown token, an unknown bank, and an order page without an action each leave the flow
    // open and the order unpaid (status "0").
    EXPECT_FALSE(page("token_id=unknown").contains(kMarker));
    EXPECT_FALSE(page("token_id=" + token + "&bank_type=NOBANK&paybind=0&action=pay").contains(kMarker));
    const QString order = page("token_id=" + token + "&bank_type=CMB&paybind=0");
    EXPECT_TRUE(order.contains("WY201406010001"));
    EXPECT_TRUE(order.contains("action=pay"));
    EXPECT_FALSE(order.contains(kMarker));
    EXPECT_EQ(statusOf("WY201406010001").value("status").toString(), "0");

    // action=pay settles the bank order as paid ("1"); action=fail on the other token settles its
    // order as failed ("96").
    EXPECT_TRUE(page("token_id=" + token + "&bank_type=CMB&paybind=0&action=pay").contains(kMarker));
    EXPECT_TRUE(page("token_id=" + failing + "&action=fail").contains(kMarker));
    const QJsonObject paid = statusOf("WY201406010001");
    EXPECT_EQ(paid.value("status").toString(), "1");
    EXPECT_EQ(paid.value("paymentNames").toString(), "财付通银行直连");
    EXPECT_EQ(statusOf("TC201406010001").value("status").toString(), "96");

    // A settled order's pages asked again (a second click, either link, a page from the history) answer how
    // it ended, with the marker and no link to pay, and settle nothing more.
    const struct {
        QString query;
        const char *shown;
    } again[] = {
        {"token_id=" + token + "&bank_type=CMB&paybind=0&action=pay", "支付成功"},
        {"token_id=" + token + "&bank_type=CMB&paybind=0&action=fail", "支付成功"},
        {"token_id=" + token + "&bank_type=CMB&paybind=0", "支付成功"},
        {"token_id=" + failing + "&action=pay", "支付失败"},
        {"token_id=" + failing, "支付失败"},
    };
    // Every repeat shows the marker and the outcome, and no "action=" link, so nothing can be
    // clicked to settle the order again.
    for (const auto &a : again) {
        const QString shown = page(a.query);
        EXPECT_TRUE(shown.contains(kMarker)) << a.query.toStdString();
        EXPECT_TRUE(shown.contains(QString::fromUtf8(a.shown))) << a.query.toStdString();
        EXPECT_FALSE(shown.contains("action=")) << a.query.toStdString();
    }
    // Statuses are unchanged after the repeats, so settling happens only once per order.
    EXPECT_EQ(statusOf("WY201406010001").value("status").toString(), "1");
    EXPECT_EQ(statusOf("TC201406010001").value("status").toString(), "96");
}

// WeChat's stand-in asks its gateway for the order of a pay request's prepay id and pays it there, once;
// a prepay id the order no longer stands under is refused.
TEST_F(PaymentRoutesTest, WeChatGatewayShowsTheOrderOfAPrepayIdAndPaysItOnce)
{
    const auto prepayOf = [&](const QString &sn) {
        return channelRequest(sn, "weixinMobile").json.value("prepayid").toString();
    };
    const auto order = [&](const QString &prepay) {
        return client.send(pf::HttpMethod::Get, "/wechat/gateway?prepayid=" + prepay).json;
    };
    const auto pay = [&](const QString &prepay) {
        return client.send(pf::HttpMethod::Post, "/wechat/gateway", {{"prepayid", prepay}}).json;
    };
    // The shown order carries the number and amount the prepay id was issued for; showing it does
    // not pay it.
    const QString prepay = prepayOf("DF201406010001");
    const QJsonObject shown = order(prepay);
    EXPECT_EQ(shown.value("result").toInt(-1), 0);
    EXPECT_EQ(shown.value("orderNumber").toString(), "DF201406010001");
    EXPECT_EQ(shown.value("amount").toString(), "100.00");
    EXPECT_EQ(statusOf("DF201406010001").value("status").toString(), "0");

    EXPECT_EQ(pay(prepay).value("result").toInt(-1), 0);
    EXPECT_EQ(statusOf("DF201406010001").value("status").toString(), "1");
    EXPECT_EQ(statusOf("DF201406010001").value("paymentNames").toString(), "微信手机支付");
    // Paying an electricity order through WeChat also makes its recharge code available.
    EXPECT_FALSE(client.get("/1.0/powerRechargeCode?sn=DF201406010001")
                     .json.value("recharge_code")
                     .toString()
                     .isEmpty());
    // A second payment is answered like the first but changes nothing; the order page now reports
    // it as already paid.
    EXPECT_EQ(pay(prepay).value("result").toInt(-1), 0) << "told again, the same answer";
    EXPECT_EQ(order(prepay).value("reason").toString(), "订单已支付");

    // Asked for another channel since, the order no longer stands under its first prepay id.
    const QString left = prepayOf("WY201406010003");
    // Asking for tenpayWap moves the order to a new channel, so the prepay id read as left above
    // no longer reaches it.
    channelRequest("WY201406010003", "tenpayWap");
    const QString tenpayToken =
        channelRequest("TC201406010001", "tenpayWap").json.value("token_id").toString();
    // The list mixes that superseded id, malformed and empty ids, and a Tenpay token with and
    // without "wx" in front; none is found or paid.
    for (const QString &unknown : QStringList{left, "wx", "", "wx" + tenpayToken, tenpayToken}) {
        EXPECT_EQ(order(unknown).value("reason").toString(), "订单不存在") << unknown.toStdString();
        EXPECT_EQ(pay(unknown).value("result").toInt(-1), 1) << unknown.toStdString();
    }
    EXPECT_EQ(statusOf("WY201406010003").value("status").toString(), "0");
    EXPECT_EQ(statusOf("TC201406010001").value("status").toString(), "0");
}

TEST_F(PaymentRoutesTest, PluginGatewayPaysAndTheElectricityOrderGetsItsCode)
{
    const QString xml = channelRequest("DF201406010001", "unionpay").json.value("xml").toString();
    // Takes the text between the escaped orderToken tag and the next "&lt;"; for example
    // "&lt;orderToken&gt;abc&lt;/orderToken&gt;" gives "abc".
    const QString token = xml.section("&lt;orderToken&gt;", 1).section("&lt;", 0, 0);
    ASSERT_FALSE(token.isEmpty());
    // Before payment the electricity order has no recharge code, so the request answers result 1.
    EXPECT_EQ(client.get("/1.0/powerRechargeCode?sn=DF201406010001").json.value("result").toInt(), 1);

    const auto gateway = [&](const QString &sn, const QString &t) {
        return client.send(pf::HttpMethod::Post, "/unionpay/gateway", {{"orderNumber", sn}, {"token", t}})
            .text();
    };
    // The token is bound to its own order: another order number is refused (0002), the right one
    // pays (0000), and reusing the token is refused.
    EXPECT_TRUE(gateway("WY201406010001", token).contains("<respCode>0002</respCode>")); // not its order
    EXPECT_TRUE(gateway("DF201406010001", token).contains("<respCode>0000</respCode>"));
    EXPECT_TRUE(gateway("DF201406010001", token).contains("<respCode>0002</respCode>")); // spent

    EXPECT_EQ(client.get("/1.0/othersFeesStatus?sn=DF201406010001")
                  .json.value("info")
                  .toArray()
                  .first()
                  .toObject()
                  .value("status")
                  .toString(),
              "1");
    EXPECT_FALSE(client.get("/1.0/powerRechargeCode?sn=DF201406010001")
                     .json.value("recharge_code")
                     .toString()
                     .isEmpty());
    // An unknown order number answers an empty info list rather than an error entry.
    EXPECT_TRUE(client.get("/1.0/orderStatus?sn=NOPE").json.value("info").toArray().isEmpty());
}
