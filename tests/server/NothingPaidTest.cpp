// The records of the real halvio-server program answer what was paid through the channel ("bank_pay",
// which the top-up and electricity record details print as the amount paid) only for an order that was
// paid: a payment that failed at the Tenpay gateway, one not made yet and a cancelled order answer nothing
// paid, in the records and in the order's status, while a paid one answers its amount as before.
#include "tests/server/ServerClient.h"
#include "tests/support/ServerProgram.h"

#include <QJsonArray>

namespace nothingpaid {

using servertest::get;
using servertest::post;

const QString kGateway = QStringLiteral("/cgi-bin/wappayv2.0/wappay_gate.cgi");

// A top-up of 50 yuan through Tenpay's quick pay, taken at the gateway's page with `action` ("pay" or
// "fail", as the page's two buttons) or left unpaid when empty; answers its number.
QString topUp(const QString &address, const QString &action)
{
    const QString sn = post(address, "/1.0/recharge", servertest::topUpForm()).value("sn").toString();
    EXPECT_FALSE(sn.isEmpty());
    const QString token = post(address, "/1.0/pay/unionPay", {{"SN", sn}, {"paymentCode", "tenpayWap"}})
                              .value("token_id")
                              .toString();
    EXPECT_FALSE(token.isEmpty());
    if (!action.isEmpty()) {
        const servertest::Reply page =
            servertest::exchange("GET", address + kGateway + "?action=" + action + "&token_id=" + token);
        EXPECT_TRUE(page.text().contains("lumora_iphone_close")) << page.text().toStdString();
    }
    return sn;
}

// The "bank_pay" of the row of `rows` whose "sn" is `sn`.
QJsonValue bankPayOfRow(const QJsonValue &rows, const QString &sn)
{
    for (const QJsonValue &row : rows.toArray()) {
        if (row.toObject().value("sn").toString() == sn)
            return row.toObject().value("bank_pay");
    }
    return QJsonValue::Undefined;
}

TEST(NothingPaidTest, OnlyAPaidOrderAnswersAnAmountPaidThroughTheChannel)
{
    ServerProgram program;
    const QString address = program.start({"--key", servertest::kKey, "--secret", servertest::kSecret});
    ASSERT_FALSE(address.isEmpty());
    ASSERT_EQ(post(address, "/1.0/customer/login", {{"username", "13800138000"}, {"password", "1"}})
                  .value("result")
                  .toInt(-1),
              0);
    const QString paid = topUp(address, "pay");
    const QString failed = topUp(address, "fail");
    const QString unpaid = topUp(address, "");

    const QJsonValue topUps = get(address, "/1.0/rechargeRecord?page=1&pagesize=50").value("records");
    const QJsonValue purchases =
        get(address, "/1.0/powerFees?meter=12345678901&page=1&pagesize=50").value("powerFees");
    const struct {
        const char *what;
        QString sn;
        QString bankPay;
        QJsonValue listed; // the list row's
        QJsonValue shown;  // the record's detail or the order's status
    } cases[] = {
        {"a paid top-up", paid, "49.80", bankPayOfRow(topUps, paid),
         get(address, "/1.0/recharge/" + paid).value("bank_pay")},
        {"a top-up whose payment failed", failed, "0.00", bankPayOfRow(topUps, failed),
         get(address, "/1.0/recharge/" + failed).value("bank_pay")},
        {"a top-up not paid yet", unpaid, "0.00", bankPayOfRow(topUps, unpaid),
         get(address, "/1.0/recharge/" + unpaid).value("bank_pay")},
        // The sample's own top-ups: one paid, one not paid yet, one cancelled.
        {"a sample top-up paid", "CZ201405100001", "44.80", bankPayOfRow(topUps, "CZ201405100001"),
         get(address, "/1.0/recharge/706").value("bank_pay")},
        {"a sample top-up unpaid", "CZ201405200001", "0.00", bankPayOfRow(topUps, "CZ201405200001"),
         get(address, "/1.0/recharge/701").value("bank_pay")},
        {"a sample top-up cancelled", "CZ201405100002", "0.00", bankPayOfRow(topUps, "CZ201405100002"),
         get(address, "/1.0/recharge/707").value("bank_pay")},
        // Electricity purchases, whose detail shows the list row's value; and the status of a failed order.
        {"a purchase paid", "DF201412190002", "100.00", bankPayOfRow(purchases, "DF201412190002"),
         bankPayOfRow(purchases, "DF201412190002")},
        {"a purchase unpaid", "DF201412180001", "0.00", bankPayOfRow(purchases, "DF201412180001"),
         bankPayOfRow(purchases, "DF201412180001")},
        {"a purchase cancelled", "DF201412210004", "0.00", bankPayOfRow(purchases, "DF201412210004"),
         bankPayOfRow(purchases, "DF201412210004")},
        {"the status of the failed top-up", failed, "0.00", bankPayOfRow(topUps, failed),
         get(address, "/1.0/othersFeesStatus?sn=" + failed).value("info").toArray().first()["bank_pay"]},
        {"the status of the paid top-up", paid, "49.80", bankPayOfRow(topUps, paid),
         get(address, "/1.0/othersFeesStatus?sn=" + paid).value("info").toArray().first()["bank_pay"]},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.listed.toString(), c.bankPay) << c.sn.toStdString();
        EXPECT_EQ(c.shown.toString(), c.bankPay) << c.sn.toStdString();
    }
}

} // namespace nothingpaid
