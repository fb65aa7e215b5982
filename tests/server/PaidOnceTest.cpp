// A bill and a shop order of the real halvio-server program are paid once. Other orders for the same bill
// (one naming it among others included) and other payment numbers of the same shop order wait with a
// channel's token each (UnionPay's, Tenpay's, WeChat's) while one more is paid, by each channel in turn:
// from then on every gateway answers them as closed orders, no channel takes them again, their red packets
// are back once, and the pay log lists the bill paid once. A shop order is paid once whichever of its
// numbers is paid first, its own number or a payment number. The state file keeps it over a restart. An
// order an earlier server left unpaid beside a paid one for the same bill, its red packets still spent, is
// closed when it is asked for, and its red packets come back once.
#include "platform/foundation/SqliteDatabase.h"
#include "tests/server/ServerClient.h"
#include "tests/support/ServerProgram.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <functional>

namespace paidonce {

using servertest::get;
using servertest::post;

const QString kTenpayGateway = QStringLiteral("/cgi-bin/wappayv2.0/wappay_gate.cgi");
const QString kResident = QStringLiteral("13800138000");
const QString kShopOrder = QStringLiteral("SP201405200001");

// Where the orders of a kind ask for a channel: the path and the form key of the order's number.
struct ChannelPath {
    QString path;
    QString key;
};

const ChannelPath kFeeChannel{"/1.0/pay/unionPay", "SN"};
const ChannelPath kShopChannel{"/1.0/payNew/unionPay", "pay_sn"};

QJsonObject askChannel(const QString &address, const ChannelPath &channel, const QString &sn,
                       const QString &code)
{
    return post(address, channel.path, {{channel.key, sn}, {"paymentCode", code}});
}

QString tenpayPage(const QString &address, const QString &token, const QString &action)
{
    return servertest::exchange("GET", address + kTenpayGateway + "?token_id=" + token + "&action=" + action)
        .text();
}

servertest::Reply unionPayGateway(const QString &address, const QString &sn, const QString &token)
{
    return servertest::exchange("POST", address + "/unionpay/gateway", "application/x-www-form-urlencoded",
                                servertest::encoded({{"orderNumber", sn}, {"token", token}}));
}

servertest::Reply weChatGateway(const QString &address, const QByteArray &method, const QString &prepayId)
{
    if (method == "GET")
        return servertest::exchange("GET", address + "/wechat/gateway?prepayid=" + prepayId);
    return servertest::exchange("POST", address + "/wechat/gateway", "application/x-www-form-urlencoded",
                                servertest::encoded({{"prepayid", prepayId}}));
}

// Orders that wait, each with the token of one channel, as a resident leaves a payment open on a page.
struct Waiting {
    QString unionPay, unionPayToken;
    QString tenpay, tenpayToken;
    QString weChat, weChatPrepayId;

    QStringList numbers() const { return {unionPay, tenpay, weChat}; }
};

Waiting leaveWaiting(const QString &address, const ChannelPath &channel, const QStringList &sns)
{
    Waiting waiting{sns.at(0), {}, sns.at(1), {}, sns.at(2), {}};
    const QString xml = askChannel(address, channel, waiting.unionPay, "unionpay").value("xml").toString();
    waiting.unionPayToken = xml.section("&lt;orderToken&gt;", 1).section("&lt;", 0, 0);
    waiting.tenpayToken =
        askChannel(address, channel, waiting.tenpay, "tenpayWap").value("token_id").toString();
    waiting.weChatPrepayId =
        askChannel(address, channel, waiting.weChat, "weixinMobile").value("prepayid").toString();
    EXPECT_FALSE(waiting.unionPayToken.isEmpty());
    EXPECT_FALSE(waiting.tenpayToken.isEmpty());
    EXPECT_FALSE(waiting.weChatPrepayId.isEmpty());
    return waiting;
}

// Every gateway and every channel asked to pay the waiting orders answers as for a closed order.
void expectClosedEverywhere(const QString &address, const ChannelPath &channel, const Waiting &waiting)
{
    EXPECT_TRUE(unionPayGateway(address, waiting.unionPay, waiting.unionPayToken).text().contains("0002"));
    const QString page = tenpayPage(address, waiting.tenpayToken, "pay");
    EXPECT_TRUE(page.contains("支付失败")) << page.toStdString();
    EXPECT_FALSE(page.contains("确认支付"));
    for (const QByteArray method : {"GET", "POST"}) {
        const QJsonObject answer = weChatGateway(address, method, waiting.weChatPrepayId).json;
        EXPECT_EQ(answer.value("result").toInt(-1), 1) << method.constData();
        EXPECT_EQ(answer.value("reason").toString(), "订单已关闭") << method.constData();
    }
    for (const QString &sn : waiting.numbers()) {
        for (const QString code : {"unionpay", "tenpayWap", "tenpayBank", "weixinMobile"})
            EXPECT_EQ(askChannel(address, channel, sn, code).value("reason").toString(), "订单已支付或已关闭")
                << sn.toStdString() << " " << code.toStdString();
        const QJsonObject status = get(address, "/1.0/orderStatus?sn=" + sn).value("info")[0].toObject();
        EXPECT_EQ(status.value("status").toString(), "98") << sn.toStdString();
        EXPECT_EQ(status.value("bank_pay").toString(), "0.00") << sn.toStdString();
    }
}

// How the last order is paid: through a channel (its path given), answering whether the gateway said so.
struct Payer {
    const char *what;
    std::function<bool(const QString &address, const ChannelPath &channel, const QString &sn)> pay;
};

QList<Payer> payers()
{
    return {
        {"through UnionPay",
         [](const QString &address, const ChannelPath &channel, const QString &sn) {
             return servertest::payWithUnionPay(address, sn, {}, channel.path, channel.key)
                 .text()
                 .contains("0000");
         }},
        {"at the Tenpay page",
         [](const QString &address, const ChannelPath &channel, const QString &sn) {
             const QString token = askChannel(address, channel, sn, "tenpayWap").value("token_id").toString();
             return tenpayPage(address, token, "pay").contains("支付成功");
         }},
        {"at WeChat",
         [](const QString &address, const ChannelPath &channel, const QString &sn) {
             const QString prepayId =
                 askChannel(address, channel, sn, "weixinMobile").value("prepayid").toString();
             return weChatGateway(address, "POST", prepayId).json.value("result").toInt(-1) == 0;
         }},
    };
}

// The resident's red-packet balance in cents, and the orders his spent list names.
struct Packets {
    qint64 balance = 0;
    QStringList spentBy;
};

Packets packets(const QString &address)
{
    Packets packets{
        qRound64(get(address, "/1.0/customerBalance").value("balance").toString().toDouble() * 100), {}};
    for (const QJsonValue &row :
         get(address, "/1.0/redPacketExpend?page=1&pagesize=50").value("expend").toArray())
        packets.spentBy << row.toObject().value("sn").toString();
    return packets;
}

// A property-fee order of room 4001 for `bills` of `amount` yuan, `red` of it in red packets.
QString feeOrder(const QString &address, const QString &bills, const QString &amount, const QString &red,
                 const QString &bank)
{
    const QJsonObject made = post(address, "/1.0/propertyFees",
                                  {{"skyvane_unit", "4001"},
                                   {"skyvane_bills", bills},
                                   {"payment_id", "2"},
                                   {"amount", amount},
                                   {"red_packet_pay", red},
                                   {"bank_pay", bank}});
    EXPECT_FALSE(made.value("SN").toString().isEmpty()) << QJsonDocument(made).toJson().toStdString();
    return made.value("SN").toString();
}

// The receipt numbers of room 4001's pay log.
QStringList receipts(const QString &address)
{
    QStringList numbers;
    for (const QJsonValue &row :
         get(address, "/1.0/balance/payLog?room_id=4001&page=1&pagesize=50").value("PayLog").toArray())
        numbers << row.toObject().value("tollid").toString();
    return numbers;
}

QStringList billsOfArrears(const QString &address)
{
    QStringList bills;
    for (const QJsonValue &row : get(address, "/1.0/arrears?unit_id=4001").value("data").toArray())
        bills << row.toObject().value("billid").toString();
    return bills;
}

// A new payment number of the sample shop order.
QString shopPaymentNumber(const QString &address)
{
    const QString paySN = get(address, "/1.0/paySN?order_sn=" + kShopOrder).value("pay_sn").toString();
    EXPECT_FALSE(paySN.isEmpty());
    return paySN;
}

// Three new payment numbers of the sample shop order, left waiting on `channel`.
Waiting leaveShopPaymentNumbersWaiting(const QString &address, const ChannelPath &channel)
{
    return leaveWaiting(address, channel,
                        {shopPaymentNumber(address), shopPaymentNumber(address), shopPaymentNumber(address)});
}

// What the channels took for the orders `sns`, in cents: each one's "bank_pay" as its status reads it.
qint64 paidThroughChannels(const QString &address, const QStringList &sns)
{
    qint64 cents = 0;
    for (const QString &sn : sns)
        cents += qRound64(
            get(address, "/1.0/orderStatus?sn=" + sn).value("info")[0]["bank_pay"].toString().toDouble() *
            100);
    return cents;
}

// The shop order is paid and gives no new payment number; each of `paySNs` names it, paid.
void expectShopOrderPaid(const QString &address, const QStringList &paySNs)
{
    EXPECT_EQ(get(address, "/1.0/paySN?order_sn=" + kShopOrder).value("reason").toString(), "订单已支付");
    EXPECT_EQ(get(address, "/1.0/orderStatus?sn=" + kShopOrder).value("info")[0]["status"].toString(), "1");
    for (const QString &paySN : paySNs) {
        const QJsonArray covered =
            get(address, "/1.0/integralShopPaySN?pay_sn=" + paySN).value("payOrder").toArray();
        ASSERT_EQ(covered.size(), 1) << paySN.toStdString();
        EXPECT_EQ(covered[0]["sn"].toString(), kShopOrder);
        EXPECT_EQ(covered[0]["status"].toString(), "1") << paySN.toStdString();
        EXPECT_EQ(covered[0]["statusName"].toString(), "已付款") << paySN.toStdString();
    }
}

// No channel takes the shop order under its own number.
void expectOwnNumberClosed(const QString &address)
{
    for (const QString code : {"unionpay", "tenpayWap", "tenpayBank", "weixinMobile"})
        EXPECT_EQ(askChannel(address, kFeeChannel, kShopOrder, code).value("reason").toString(),
                  "订单已支付或已关闭")
            << code.toStdString();
}

TEST(PaidOnceTest, ABillPaidByOneOrderIsPaidByNoOtherAndTheirRedPacketsComeBackOnce)
{
    QList<Payer> roads = payers();
    roads.append({"by red packets alone", nullptr});
    for (const Payer &payer : roads) {
        SCOPED_TRACE(payer.what);
        QTemporaryDir dir;
        ServerProgram program;
        const QString address = program.start(servertest::keepingArguments(dir));
        ASSERT_FALSE(address.isEmpty());
        ASSERT_EQ(servertest::logInTo(address, kResident, "1").json.value("result").toInt(-1), 0);
        const Packets before = packets(address);

        // Bill B5 (15.00): two orders for it alone, one for it with B2 (20.25), each with 3.00 of red
        // packets.
        const Waiting waiting = leaveWaiting(address, kFeeChannel,
                                             {feeOrder(address, "B5", "15.00", "3.00", "12.00"),
                                              feeOrder(address, "B2,B5", "35.25", "3.00", "32.25"),
                                              feeOrder(address, "B5", "15.00", "3.00", "12.00")});
        EXPECT_EQ(packets(address).balance, before.balance - 900);

        QString paid;
        if (payer.pay) {
            paid = feeOrder(address, "B5", "15.00", "", "15.00");
            ASSERT_TRUE(payer.pay(address, kFeeChannel, paid));
        } else {
            paid = feeOrder(address, "B5", "15.00", "15.00", "0.00");
        }
        const qint64 paidRed = payer.pay ? 0 : 1500;
        expectClosedEverywhere(address, kFeeChannel, waiting);

        // The bill is paid once, by the paid order; B2, which only a closed order named, is still owed.
        const QStringList log = receipts(address);
        EXPECT_EQ(log.count(paid), 1);
        for (const QString &sn : waiting.numbers())
            EXPECT_FALSE(log.contains(sn)) << sn.toStdString();
        const QJsonArray receipt =
            get(address, "/1.0/balance/payLogDetail?tollid=" + paid).value("detail").toArray();
        ASSERT_EQ(receipt.size(), 1);
        EXPECT_EQ(receipt[0].toObject().value("billid").toString(), "B5");
        EXPECT_EQ(billsOfArrears(address), QStringList({"B1", "B2", "B3", "B4"}));

        // The closed orders' red packets are back, once, after every try above.
        const Packets after = packets(address);
        EXPECT_EQ(after.balance, before.balance - paidRed);
        for (const QString &sn : waiting.numbers())
            EXPECT_FALSE(after.spentBy.contains(sn)) << sn.toStdString();
        EXPECT_EQ(after.spentBy.size(), before.spentBy.size() + (payer.pay ? 0 : 1));

        ASSERT_EQ(program.startOver(), address);
        const Packets restarted = packets(address);
        EXPECT_EQ(restarted.balance, after.balance);
        EXPECT_EQ(restarted.spentBy, after.spentBy);
        expectClosedEverywhere(address, kFeeChannel, waiting);
        EXPECT_EQ(packets(address).balance, after.balance);
    }
}

TEST(PaidOnceTest, AShopOrderPaidUnderOnePaymentNumberIsPaidUnderNoOther)
{
    for (const Payer &payer : payers()) {
        SCOPED_TRACE(payer.what);
        QTemporaryDir dir;
        ServerProgram program;
        const QString address = program.start(servertest::keepingArguments(dir));
        ASSERT_FALSE(address.isEmpty());
        ASSERT_EQ(servertest::logInTo(address, kResident, "1").json.value("result").toInt(-1), 0);
        const Waiting waiting = leaveShopPaymentNumbersWaiting(address, kShopChannel);

        const QString paid = shopPaymentNumber(address);
        ASSERT_TRUE(payer.pay(address, kShopChannel, paid));
        expectClosedEverywhere(address, kShopChannel, waiting);
        expectOwnNumberClosed(address);

        // The order is paid, once: by the number that was paid.
        expectShopOrderPaid(address, {paid});
        const QStringList numbers = waiting.numbers() << paid;
        EXPECT_EQ(paidThroughChannels(address, numbers), 3500);

        ASSERT_EQ(program.startOver(), address);
        expectClosedEverywhere(address, kShopChannel, waiting);
        expectOwnNumberClosed(address);
        expectShopOrderPaid(address, {paid});
    }
}

// Paid under its own number (the fee orders' path), through each channel, the shop order closes the
// payment numbers given for it before, whichever path they were left waiting on.
TEST(PaidOnceTest, AShopOrderPaidUnderItsOwnNumberIsPaidUnderNoPaymentNumber)
{
    for (const Payer &payer : payers()) {
        for (const ChannelPath &left : {kFeeChannel, kShopChannel}) {
            SCOPED_TRACE(std::string(payer.what) + ", its payment numbers left on " +
                         left.path.toStdString());
            QTemporaryDir dir;
            ServerProgram program;
            const QString address = program.start(servertest::keepingArguments(dir));
            ASSERT_FALSE(address.isEmpty());
            ASSERT_EQ(servertest::logInTo(address, kResident, "1").json.value("result").toInt(-1), 0);
            const Waiting waiting = leaveShopPaymentNumbersWaiting(address, left);

            ASSERT_TRUE(payer.pay(address, kFeeChannel, kShopOrder));
            expectClosedEverywhere(address, left, waiting);

            // 35.00 is taken once, under the order's own number; each payment number still names the order,
            // paid.
            expectShopOrderPaid(address, waiting.numbers());
            EXPECT_EQ(paidThroughChannels(address, waiting.numbers()), 0);
            EXPECT_EQ(paidThroughChannels(address, {kShopOrder}), 3500);

            ASSERT_EQ(program.startOver(), address);
            expectClosedEverywhere(address, left, waiting);
            expectShopOrderPaid(address, waiting.numbers());
        }
    }
}

// A state file in `dir` as a server that did not yet cancel an order's rivals when it was paid left it:
// bill B5 paid by one order, and the order made for it before, with 3.00 of red packets, still unpaid with
// its packets spent and its Tenpay page open.
struct EarlierRun {
    Packets before; // the resident's red packets before either order was made
    QString rival, rivalToken, paid;
};

EarlierRun leaveARivalUnpaid(const QTemporaryDir &dir)
{
    EarlierRun run;
    const QString state = dir.filePath("state.sqlite");
    const QString unpaid = dir.filePath("unpaid.sqlite");
    ServerProgram program;
    const QString address = program.start(servertest::keepingArguments(dir));
    EXPECT_FALSE(address.isEmpty());
    EXPECT_EQ(servertest::logInTo(address, kResident, "1").json.value("result").toInt(-1), 0);
    run.before = packets(address);
    run.rival = feeOrder(address, "B5", "15.00", "3.00", "12.00");
    run.rivalToken = askChannel(address, kFeeChannel, run.rival, "tenpayWap").value("token_id").toString();
    run.paid = feeOrder(address, "B5", "15.00", "", "15.00");
    program.stop();
    EXPECT_TRUE(QFile::copy(state, unpaid));
    EXPECT_EQ(program.startOver(), address);
    EXPECT_TRUE(servertest::payWithUnionPay(address, run.paid).text().contains("0000"));
    program.stop();

    // The rival unpaid again, with the balance and the spent list of before the payment.
    pf::SqliteDatabase db;
    EXPECT_TRUE(db.open(state));
    pf::SqliteStatement attach = db.prepare("attach database ? as unpaid");
    EXPECT_TRUE(attach.bindText(1, unpaid));
    EXPECT_EQ(attach.step(), pf::SqliteStatement::Done);
    EXPECT_EQ(
        db.prepare("update state set document = (select document from unpaid.state kept where kept.kind = "
                   "state.kind) where kind in ('feeorders', 'redpackets')")
            .step(),
        pf::SqliteStatement::Done);
    pf::SqliteStatement reopen = db.prepare(
        "update state set document = json_set(document, '$.orders[' || (select key from "
        "json_each(document, '$.orders') where json_extract(value, '$.sn') = ?) || '].status', '0') "
        "where kind = 'orders'");
    EXPECT_TRUE(reopen.bindText(1, run.rival));
    EXPECT_EQ(reopen.step(), pf::SqliteStatement::Done);
    return run;
}

TEST(PaidOnceTest, ARivalAnEarlierRunLeftUnpaidBesideAPaidBillIsClosedAndItsRedPacketsComeBackOnce)
{
    QTemporaryDir dir;
    const EarlierRun earlier = leaveARivalUnpaid(dir);
    ASSERT_FALSE(earlier.rivalToken.isEmpty());
    ServerProgram program;
    const QString address = program.start(servertest::keepingArguments(dir));
    ASSERT_FALSE(address.isEmpty()) << program.errors().toStdString();
    // Asked for through the channel the app pays it again by, then at the Tenpay page it was left on, then
    // again after a restart: closed each time, with its red packets back once.
    const auto expectClosedWithPacketsBack = [&] {
        EXPECT_EQ(askChannel(address, kFeeChannel, earlier.rival, "unionpay").value("reason").toString(),
                  "订单已支付或已关闭");
        const QJsonObject status =
            get(address, "/1.0/orderStatus?sn=" + earlier.rival).value("info")[0].toObject();
        EXPECT_EQ(status.value("status").toString(), "98");
        EXPECT_EQ(status.value("bank_pay").toString(), "0.00");
        const Packets back = packets(address);
        EXPECT_EQ(back.balance, earlier.before.balance);
        EXPECT_EQ(back.spentBy, earlier.before.spentBy);
    };
    expectClosedWithPacketsBack();
    const QString page = tenpayPage(address, earlier.rivalToken, "pay");
    EXPECT_TRUE(page.contains("支付失败")) << page.toStdString();
    expectClosedWithPacketsBack();
    ASSERT_EQ(program.startOver(), address);
    expectClosedWithPacketsBack();

    // The bill stays paid once, by the paid order.
    EXPECT_EQ(get(address, "/1.0/orderStatus?sn=" + earlier.paid).value("info")[0]["status"].toString(), "1");
    EXPECT_EQ(receipts(address).count(earlier.paid), 1);
    EXPECT_FALSE(receipts(address).contains(earlier.rival));
    EXPECT_FALSE(billsOfArrears(address).contains("B5"));
}

} // namespace paidonce
