// The red packets an order of the real halvio-server program takes come back to the resident's balance
// and leave the spent list when the order's payment fails (at the Tenpay page, or the bank's page of
// 手机银行): once, however often the failure is told again, and the failed order is still paid by no
// channel. A paid order keeps them spent, once, and so does an order left unpaid at WeChat and paid there
// later. On every order that takes red packets, with what the state file keeps over a restart.
#include "tests/server/ServerClient.h"
#include "tests/support/ServerProgram.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <functional>

namespace packetsback {

using servertest::get;
using servertest::post;

const QString kGateway = QStringLiteral("/cgi-bin/wappayv2.0/wappay_gate.cgi");

// The resident's red packets as his screens read them: the balance in cents and the spent list.
struct Packets {
    qint64 balance = 0;
    QJsonArray spent;

    // How many rows of the spent list name the order `sn`, and what they add up to, in cents.
    int rowsOf(const QString &sn) const
    {
        int rows = 0;
        for (const QJsonValue &row : spent)
            rows += row.toObject().value("sn").toString() == sn;
        return rows;
    }
    qint64 spentCents() const
    {
        qint64 cents = 0;
        for (const QJsonValue &row : spent)
            cents += qRound64(row.toObject().value("sum").toString().toDouble() * 100);
        return cents;
    }
};

Packets packets(const QString &address)
{
    return {qRound64(get(address, "/1.0/customerBalance").value("balance").toString().toDouble() * 100),
            get(address, "/1.0/redPacketExpend?page=1&pagesize=50").value("expend").toArray()};
}

// A channel request for the order `sn` with `code`; answers the reply.
QJsonObject channel(const QString &address, const QString &sn, const QString &code)
{
    return post(address, "/1.0/pay/unionPay", {{"SN", sn}, {"paymentCode", code}});
}

// The Tenpay gateway's page of `token` (of the bank `bank` when given) with `action`, as its link does.
QString gatewayPage(const QString &address, const QString &token, const QString &bank, const QString &action)
{
    const QString bankPart = bank.isEmpty() ? QString() : "&bank_type=" + bank + "&paybind=0";
    return servertest::exchange("GET",
                                address + kGateway + "?token_id=" + token + bankPart + "&action=" + action)
        .text();
}

// An order that takes red packets: where it is made, its form for the `n`th order of the kind, the key of
// its number in the reply, and the red packets it takes, in cents.
struct Road {
    const char *what;
    QString path;
    std::function<pf::HttpParams(int n)> form;
    QString snKey;
    qint64 red;
};

// A fixed form, the same for every order.
std::function<pf::HttpParams(int)> always(const pf::HttpParams &form)
{
    return [form](int) { return form; };
}

QList<Road> roads()
{
    return {
        {"a phone top-up", "/1.0/recharge",
         always({{"type", "0"},
                 {"cardNum", "1"},
                 {"gameUserId", "13800138000"},
                 {"facevalue", "50"},
                 {"incomePrice", "49.80"},
                 {"bank_pay", "44.80"},
                 {"red_packet_pay", "5.00"},
                 {"payment_id", "2"}}),
         "sn", 500},
        // A bill of its own for each order, as a paid one leaves the arrears.
        {"a property-fee order", "/1.0/propertyFees",
         [](int n) -> pf::HttpParams {
             const QString bills[] = {"B1", "B2", "B3", "B4", "B5"};
             const QString amounts[] = {"100.50", "20.25", "100.50", "100.50", "15.00"};
             const QString bank[] = {"95.50", "15.25", "95.50", "95.50", "10.00"};
             return {{"skyvane_unit", "4001"}, {"skyvane_bills", bills[n]}, {"payment_id", "2"},
                     {"amount", amounts[n]},   {"red_packet_pay", "5.00"},  {"bank_pay", bank[n]}};
         },
         "SN", 500},
        {"a prepayment", "/1.0/balance/orderCreate",
         always({{"amount", "100.00"},
                 {"payment_id", "1"},
                 {"skyvane_unit", "4001"},
                 {"red_packet_pay", "30.00"},
                 {"bank_pay", "70.00"}}),
         "SN", 3000},
        {"a parking fee", "/1.0/parkingFees",
         always({{"type_id", "1"},
                 {"period", "1"},
                 {"payment_id", "1"},
                 {"car_number", "粤B54321"},
                 {"amount", "100.00"},
                 {"red_packet_pay", "5.00"},
                 {"bank_pay", "95.00"}}),
         "SN", 500},
        {"an electricity purchase", "/1.0/powerFees",
         always({{"period", "50"},
                 {"meter", "12345678901"},
                 {"payment_id", "1"},
                 {"amount", "50.00"},
                 {"red_packet_pay", "5.00"},
                 {"bank_pay", "45.00"}}),
         "SN", 500},
    };
}

// How an order ends: `end` takes the order `sn` there, and `again` tells the same ending again (a second
// click of the page's link, the page from the history); `back` is whether its red packets come back.
struct Ending {
    const char *what;
    std::function<void(const QString &address, const QString &sn)> end;
    bool back;
};

// Pays or fails the order at the Tenpay page (of the bank `bank`, when given), then clicks the same link
// once more.
std::function<void(const QString &, const QString &)> atTenpay(const QString &code, const QString &bank,
                                                               const QString &action)
{
    return [code, bank, action](const QString &address, const QString &sn) {
        const QString token = channel(address, sn, code).value("token_id").toString();
        ASSERT_FALSE(token.isEmpty());
        const QString outcome = action == "pay" ? "支付成功" : "支付失败";
        EXPECT_TRUE(gatewayPage(address, token, bank, action).contains(outcome));
        EXPECT_TRUE(gatewayPage(address, token, bank, action).contains(outcome));
        EXPECT_TRUE(gatewayPage(address, token, bank, "fail").contains(outcome));
    };
}

QList<Ending> endings()
{
    return {
        {"failed at the Tenpay page", atTenpay("tenpayWap", "", "fail"), true},
        {"failed at the bank's page", atTenpay("tenpayBank", "CCB", "fail"), true},
        {"paid at the Tenpay page", atTenpay("tenpayWap", "", "pay"), false},
        {"paid through UnionPay",
         [](const QString &address, const QString &sn) {
             EXPECT_TRUE(servertest::payWithUnionPay(address, sn).text().contains("0000"));
         },
         false},
        {"left at WeChat, then paid there",
         [](const QString &address, const QString &sn) {
             const Packets before = packets(address);
             const QString left = channel(address, sn, "weixinMobile").value("prepayid").toString();
             ASSERT_FALSE(left.isEmpty());
             EXPECT_EQ(servertest::exchange("GET", address + "/wechat/gateway?prepayid=" + left)
                           .json.value("orderNumber")
                           .toString(),
                       sn);
             // Left unpaid, the order can still be paid: it keeps its packets meanwhile.
             const Packets held = packets(address);
             EXPECT_EQ(held.balance, before.balance);
             EXPECT_EQ(held.rowsOf(sn), 1);
             const QString paid = channel(address, sn, "weixinMobile").value("prepayid").toString();
             EXPECT_EQ(servertest::exchange("POST", address + "/wechat/gateway",
                                            "application/x-www-form-urlencoded",
                                            servertest::encoded({{"prepayid", paid}}))
                           .json.value("result")
                           .toInt(-1),
                       0);
         },
         false},
    };
}

TEST(RedPacketsBackTest, AFailedOrderGivesItsPacketsBackOnceAndAPaidOneKeepsThemSpent)
{
    for (const Road &road : roads()) {
        SCOPED_TRACE(road.what);
        QTemporaryDir dir;
        ServerProgram program;
        const QString address = program.start(servertest::keepingArguments(dir));
        ASSERT_FALSE(address.isEmpty());
        ASSERT_EQ(servertest::logInTo(address, "13800138000", "1").json.value("result").toInt(-1), 0);
        const QList<Ending> ends = endings();
        for (int n = 0; n < ends.size(); ++n) {
            const Ending &ending = ends.at(n);
            SCOPED_TRACE(ending.what);
            const Packets before = packets(address);
            const QJsonObject made = post(address, road.path, road.form(n));
            const QString sn = made.value(road.snKey).toString();
            ASSERT_FALSE(sn.isEmpty()) << QJsonDocument(made).toJson().toStdString();

            const Packets ordered = packets(address);
            EXPECT_EQ(ordered.balance, before.balance - road.red);
            EXPECT_EQ(ordered.rowsOf(sn), 1);
            EXPECT_EQ(ordered.spentCents(), before.spentCents() + road.red);

            ending.end(address, sn);
            const Packets ended = packets(address);
            EXPECT_EQ(ended.balance, ending.back ? before.balance : ordered.balance);
            EXPECT_EQ(ended.rowsOf(sn), ending.back ? 0 : 1);
            EXPECT_EQ(ended.spentCents(), ending.back ? before.spentCents() : ordered.spentCents());

            // No channel pays a failed order, nor one paid, and asking gives nothing back.
            for (const QString code : {"unionpay", "tenpayWap", "weixinMobile"})
                EXPECT_EQ(channel(address, sn, code).value("reason").toString(), "订单已支付或已关闭")
                    << code.toStdString();
            const Packets asked = packets(address);
            EXPECT_EQ(asked.balance, ended.balance);
            EXPECT_EQ(asked.spent, ended.spent);
        }
        // What the orders left is what the state file keeps.
        const Packets last = packets(address);
        ASSERT_EQ(program.startOver(), address);
        const Packets restarted = packets(address);
        EXPECT_EQ(restarted.balance, last.balance);
        EXPECT_EQ(restarted.spent, last.spent);
        // Two orders failed and three were paid: three orders' packets are spent.
        EXPECT_EQ(last.balance, 50000 - 3 * road.red);
    }
}

} // namespace packetsback
