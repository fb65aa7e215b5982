// Every record of the real halvio-server program that the app shows a time for answers, once its order is
// paid, the time it was paid by the server's clock (held with "--clock"), in the field and form its screen
// reads; an order not paid yet shows what it showed before, and the time stays over a restart, in order or
// killed.
#include "tests/server/ServerClient.h"
#include "tests/support/ServerProgram.h"

#include <QDateTime>
#include <QJsonArray>
#include <QTemporaryDir>
#include <functional>

namespace paidtime {

using servertest::get;
using servertest::post;

// The clock of the run that orders, of the run that pays (days later), and of the runs after it.
constexpr qint64 kOrdered = 1767268800;
constexpr qint64 kPaid = kOrdered + 2 * 86400 + 5 * 3600;
constexpr qint64 kLater = kPaid + 10 * 86400;

QStringList clockAt(qint64 seconds)
{
    return {"--clock", QString::number(seconds)};
}

// The forms the screens read a time in.
QString seconds(qint64 time)
{
    return QString::number(time);
}

QString day(qint64 time)
{
    return QDateTime::fromSecsSinceEpoch(time).date().toString(Qt::ISODate);
}

QString dayAndTime(qint64 time)
{
    return QDateTime::fromSecsSinceEpoch(time).toString("yyyy-MM-dd HH:mm:ss");
}

// `field` of each row of `rows` whose `key` is `value`.
QStringList fieldOfRows(const QJsonValue &rows, const QString &key, const QString &value,
                        const QString &field)
{
    QStringList found;
    for (const QJsonValue &row : rows.toArray()) {
        if (!value.isEmpty() && row.toObject().value(key).toString() == value)
            found << row.toObject().value(field).toString();
    }
    return found;
}

// Pays the order `sn` as the UnionPay plug-in does (see servertest::payWithUnionPay); answers the number.
QString payByUnionPay(const QString &address, const QString &sn, const QString &path = "/1.0/pay/unionPay",
                      const QString &key = "SN")
{
    const servertest::Reply paid = servertest::payWithUnionPay(address, sn, {}, path, key);
    EXPECT_TRUE(paid.text().contains("<respCode>0000</respCode>")) << paid.text().toStdString();
    return sn;
}

// The times a fee order's record shows: in the list and in its detail.
QStringList feeRecordTimes(const QString &address, const QString &sn)
{
    QStringList times = fieldOfRows(
        get(address, "/1.0/contribution?page=1&pagesize=50").value("contributions"), "sn", sn, "create_time");
    if (!sn.isEmpty())
        times << get(address, "/1.0/contribution/" + sn).value("create_time").toString();
    return times;
}

// The times a top-up's record shows as paid: in the list and in the detail its row opens.
QStringList topUpTimes(const QString &address, const QString &sn)
{
    const QJsonValue rows = get(address, "/1.0/rechargeRecord?page=1&pagesize=50").value("records");
    QStringList times = fieldOfRows(rows, "sn", sn, "pay_time");
    for (const QString &id : fieldOfRows(rows, "sn", sn, "id"))
        times << get(address, "/1.0/recharge/" + id).value("pay_time").toString();
    return times;
}

QString propertyFeeOrder(const QString &address, const QString &bills, const QString &channel,
                         const QString &amount)
{
    return post(address, "/1.0/propertyFees",
                {{"skyvane_unit", "4001"},
                 {"skyvane_bills", bills},
                 {"payment_id", channel},
                 {"amount", amount},
                 {"red_packet_pay", "0"},
                 {"bank_pay", amount}})
        .value("SN")
        .toString();
}

// One kind of record: `order` makes its order in the first run (answers what names it, maybe nothing),
// `pay` pays it in the next (answers the number its records are read by), `shown` answers the times its
// records show of it, in the form `form` writes a time. Before it is paid they show `unpaid` (none when
// empty).
struct PaidKind {
    const char *what;
    std::function<QString(const QString &address)> order;
    std::function<QString(const QString &address, const QString &ordered)> pay;
    std::function<QStringList(const QString &address, const QString &sn)> shown;
    QString (*form)(qint64);
    QString unpaid;
};

QList<PaidKind> paidKinds()
{
    const auto unionPay = [](const QString &address, const QString &sn) {
        return payByUnionPay(address, sn);
    };
    const auto nothing = [](const QString &) { return QString(); };
    return {
        {"a property-fee order",
         [](const QString &address) { return propertyFeeOrder(address, "B1,B2", "1", "118.74"); }, unionPay,
         feeRecordTimes, seconds, seconds(kOrdered)},
        {"a prepayment",
         [](const QString &address) {
             return post(address, "/1.0/balance/orderCreate",
                         {{"amount", "100.00"},
                          {"payment_id", "1"},
                          {"skyvane_unit", "4001"},
                          {"red_packet_pay", "0"},
                          {"bank_pay", "100.00"}})
                 .value("SN")
                 .toString();
         },
         unionPay, feeRecordTimes, seconds, seconds(kOrdered)},
        {"a parking fee",
         [](const QString &address) {
             return post(address, "/1.0/parkingFees",
                         {{"type_id", "1"},
                          {"period", "1"},
                          {"payment_id", "1"},
                          {"car_number", "粤B54321"},
                          {"amount", "100.00"},
                          {"red_packet_pay", "0"},
                          {"bank_pay", "100.00"}})
                 .value("SN")
                 .toString();
         },
         unionPay, feeRecordTimes, seconds, seconds(kOrdered)},
        {"a phone top-up",
         [](const QString &address) {
             return post(address, "/1.0/recharge", servertest::topUpForm()).value("sn").toString();
         },
         unionPay, topUpTimes, seconds, "0"},
        {"a top-up of the sample's, paid here", [](const QString &) { return QString("CZ201405200001"); },
         unionPay, topUpTimes, seconds, "0"},
        {"an electricity purchase",
         [](const QString &address) {
             return post(address, "/1.0/powerFees",
                         {{"period", "50"},
                          {"meter", "12345678901"},
                          {"payment_id", "1"},
                          {"amount", "50.00"},
                          {"red_packet_pay", "0"},
                          {"bank_pay", "50.00"}})
                 .value("SN")
                 .toString();
         },
         unionPay,
         [](const QString &address, const QString &sn) {
             return fieldOfRows(
                 get(address, "/1.0/powerFees?meter=12345678901&page=1&pagesize=50").value("powerFees"), "sn",
                 sn, "create_time");
         },
         seconds, seconds(kOrdered)},
        {"a shop order, under its payment number",
         [](const QString &address) {
             return get(address, "/1.0/paySN?order_sn=SP201405200001").value("pay_sn").toString();
         },
         [](const QString &address, const QString &paySN) {
             return payByUnionPay(address, paySN, "/1.0/payNew/unionPay", "pay_sn");
         },
         [](const QString &address, const QString &paySN) {
             return fieldOfRows(get(address, "/1.0/integralShopPaySN?pay_sn=" + paySN).value("payOrder"),
                                "sn", "SP201405200001", "pay_time");
         },
         seconds, "0"},
        {"a fee-offset deposit",
         [](const QString &address) {
             return post(address, "/1.0/activity/orderCreate",
                         {{"rate_id", "11"}, {"amount", "10000.00"}, {"skyvane_unit", "4005"}})
                 .value("SN")
                 .toString();
         },
         [](const QString &address, const QString &sn) {
             const QString page =
                 get(address, "/1.0/activity/lookUpOrderUrl?ordersn=" + sn).value("url").toString();
             EXPECT_TRUE(servertest::exchange("GET", page + "?action=pay").text().contains("支付成功"));
             return sn;
         },
         [](const QString &address, const QString &sn) {
             return fieldOfRows(
                 get(address, "/1.0/activity/activityOrderList?model=PropertyActivity&page=1&pagesize=50")
                     .value("activityList"),
                 "orderSn", sn, "payTime");
         },
         dayAndTime, dayAndTime(kOrdered)},
        {"the room's pay history",
         [](const QString &address) { return propertyFeeOrder(address, "B3", "3", "100.50"); }, unionPay,
         [](const QString &address, const QString &sn) {
             return fieldOfRows(
                 get(address, "/1.0/balance/payLog?room_id=4001&page=1&pagesize=50").value("PayLog"),
                 "tollid", sn, "chargedate");
         },
         day, ""},
        // Red packets that pay an order in full pay it when it is made.
        {"the red packets spent on an order, and the order", nothing,
         [](const QString &address, const QString &) {
             return post(address, "/1.0/balance/orderCreate",
                         {{"amount", "10.00"},
                          {"payment_id", "2"},
                          {"red_packet_pay", "10.00"},
                          {"bank_pay", "0.00"}})
                 .value("SN")
                 .toString();
         },
         [](const QString &address, const QString &sn) {
             return fieldOfRows(get(address, "/1.0/redPacketExpend?page=1&pagesize=50").value("expend"), "sn",
                                sn, "create_time") +
                    feeRecordTimes(address, sn);
         },
         seconds, ""},
    };
}

// Whether every place `shown` shows `time` (none when it is empty).
void expectShows(const QStringList &shown, const QString &time)
{
    if (time.isEmpty()) {
        EXPECT_TRUE(shown.isEmpty()) << shown.join(',').toStdString();
        return;
    }
    EXPECT_FALSE(shown.isEmpty());
    for (const QString &one : shown)
        EXPECT_EQ(one.toStdString(), time.toStdString());
}

class PaidTimeTest : public testing::TestWithParam<ServerProgram::Stop> {};

TEST_P(PaidTimeTest, EveryPaidRecordShowsWhenItWasPaidAlsoAfterARestart)
{
    QTemporaryDir dir;
    ServerProgram program;
    QString address = program.start(servertest::keepingArguments(dir) + clockAt(kOrdered));
    ASSERT_FALSE(address.isEmpty());
    ASSERT_EQ(servertest::sendSigned(pf::HttpMethod::Post, address, "/1.0/customer/login",
                                     {{"username", "13800138000"}, {"password", "1"}})
                  .json.value("result")
                  .toInt(-1),
              0);
    const QList<PaidKind> kinds = paidKinds();
    QStringList ordered;
    for (const PaidKind &kind : kinds) {
        SCOPED_TRACE(kind.what);
        ordered << kind.order(address);
        expectShows(kind.shown(address, ordered.last()), kind.unpaid);
    }

    ASSERT_EQ(program.startOver(GetParam(), clockAt(kPaid)), address) << program.output().toStdString();
    QStringList paid;
    for (qsizetype i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(kinds[i].what);
        paid << kinds[i].pay(address, ordered[i]);
        expectShows(kinds[i].shown(address, paid.last()), kinds[i].form(kPaid));
    }

    ASSERT_EQ(program.startOver(GetParam(), clockAt(kLater)), address) << program.output().toStdString();
    for (qsizetype i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(kinds[i].what);
        expectShows(kinds[i].shown(address, paid[i]), kinds[i].form(kPaid));
    }
    // A top-up keeps when it was ordered beside when it was paid, and the sample's paid records their own
    // times.
    const auto topUp = std::find_if(kinds.cbegin(), kinds.cend(), [](const PaidKind &kind) {
        return kind.what == std::string("a phone top-up");
    });
    ASSERT_NE(topUp, kinds.cend());
    EXPECT_EQ(get(address, "/1.0/recharge/" + paid[topUp - kinds.cbegin()]).value("create_time").toString(),
              seconds(kOrdered));
    EXPECT_EQ(get(address, "/1.0/recharge/706").value("pay_time").toString(), "1400562120");
    EXPECT_EQ(get(address, "/1.0/contribution/507").value("create_time").toString(), "1398765600");
}

INSTANTIATE_TEST_SUITE_P(Ways, PaidTimeTest,
                         testing::Values(ServerProgram::Stop::Term, ServerProgram::Stop::Kill),
                         [](const testing::TestParamInfo<ServerProgram::Stop> &info) {
                             return info.param == ServerProgram::Stop::Term ? "stopped_in_order" : "killed";
                         });

} // namespace paidtime
