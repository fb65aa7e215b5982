/*
 * Registers the fee-payment routes (property fees, prepayment, parking, electricity and phone
 * top-up) on the ApiServer and turns each accepted request into an Order in the payment store.
 * Each creating route works out the amount it expects from the seed's fees, the room's bills held
 * by PropertyFeeRoutes or the face-value table, applying a payment channel's discount factor where
 * it reads one. It then hands that amount to create, which checks the form's amount, red-packet
 * share and bank share before adding the order. Red-packet balances are kept per signed-in mobile
 * as cents text: create spends them, and the store's ended hook registered in install gives them
 * back.
 */
#include "server/FeeOrderRoutes.h"

#include "server/ApiServer.h"
#include "server/PaymentRoutes.h"
#include "server/PropertyFeeRoutes.h"
#include "server/RedPacketRoutes.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace server {

namespace {

// A form field as text; a missing field reads as empty, so callers cannot tell a missing field
// from an empty one.
QString feeForm(const RecordedRequest &request, const char *key)
{
    return request.formValue(QString::fromLatin1(key)).value_or(QString());
}

// Seed and arrears values may be JSON numbers or strings; a number is printed by QString::number
// (30 gives "30", 12.5 gives "12.5") so it can be compared with an id or amount sent as text.
QString feeText(const QJsonValue &value)
{
    return value.isDouble() ? QString::number(value.toDouble()) : value.toString();
}

// Money as every amount here is compared: the single-precision value printed with two decimals,
// e.g. 8.5f gives "8.50".
QString centsText(float value)
{
    return QString::asprintf("%.2f", double(value));
}

// A money text as the server takes it: digits with at most two decimals; an empty text is 0.
std::optional<float> moneyValue(const QString &text)
{
    // An empty text counts as 0, so a form without red packets is a payment without them.
    if (text.isEmpty())
        return 0.0f;
    // Accepts "5", "5.", "5.25" and ".25"; refuses "1.234", "-1", "1e2" and "." alone.
    static const QRegularExpression pattern(QStringLiteral("^\\d+(\\.\\d{0,2})?$|^\\.\\d{1,2}$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    return float(text.toDouble());
}

// A factor as the server reads it; one that is not a number means no discount.
float factorOf(const QString &text)
{
    // E.g. "0.95" gives 0.95, while "", "abc" or an infinite value give 1, which discounted
    // returns unchanged.
    bool ok = false;
    const float value = text.toFloat(&ok);
    return ok && std::isfinite(value) ? value : 1.0f;
}

// The shortest fixed-point text that reads back as `value`, cut down (toward zero for the positive
// amounts the server sees) to two decimals.
float cutToCents(float value)
{
    // Tries 0 to 12 decimals until the printed text reads back as the same float; if none does,
    // the 12-decimal text is kept. Digits past the second decimal are then dropped without
    // rounding, e.g. 12.3456f prints as "12.3456" and becomes 12.34.
    char buffer[64];
    for (int decimals = 0; decimals <= 12; ++decimals) {
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, double(value));
        if (std::strtof(buffer, nullptr) == value)
            break;
    }
    QString shortest = QString::fromLatin1(buffer);
    const qsizetype point = shortest.indexOf(u'.');
    if (point >= 0)
        shortest.truncate(point + 3);
    return shortest.toFloat();
}

int decimalPlace(float value, float scale)
{
    return int(std::trunc(value * scale)) % 10;
}

ApiReply feeRefusal(const QString &reason)
{
    return ApiReply::failure(1, reason);
}

} // namespace

// A factor of exactly 1 returns the fee as it is, without cutting. Otherwise the product is
// rounded to cents: a third decimal of 7 or more, or 5 with a nonzero fourth, adds 0.01 before the
// cut. Any other third decimal is simply cut. E.g. 17.75 at factor 0.5 is 8.875: third decimal 5,
// fourth 0, so it becomes 8.87.
float FeeOrderRoutes::discounted(float fee, float factor)
{
    if (factor == 1.0f)
        return fee;
    float value = fee * factor;
    const int third = decimalPlace(value, 1000.0f);
    if (third >= 7 || (third == 5 && decimalPlace(value, 10000.0f) != 0))
        value = float(double(value) + 0.01);
    return cutToCents(value);
}

void FeeOrderRoutes::install(ApiServer &server, const QJsonObject &seed)
{
    m_server = &server;
    // The three switches default to "on" when the seed lacks them; the other tables default to
    // empty.
    m_switch = seed.value(QStringLiteral("propertySwitch")).toString(QStringLiteral("on"));
    m_parkingSwitch = seed.value(QStringLiteral("parkingSwitch")).toString(QStringLiteral("on"));
    m_redPackets = seed.value(QStringLiteral("redPackets")).toObject();
    m_monthlyFees = seed.value(QStringLiteral("monthlyFees")).toObject();
    m_parkingTypes = seed.value(QStringLiteral("parkingTypes")).toObject();
    m_telSwitch = seed.value(QStringLiteral("telSwitch")).toString(QStringLiteral("on"));
    m_faceValues = seed.value(QStringLiteral("faceValues")).toArray();
    m_regions = seed.value(QStringLiteral("regions")).toObject();
    OrderStore &orders = m_payments.orders();
    // A paid property order with bills is logged under the day of its paidTime, read as seconds
    // since the epoch, and those bills are removed from the room. A paid prepay order with a room
    // adds its amount to that room's prepaid sum.
    orders.addOnPaid([this](const Order &order) {
        if (order.kind == QLatin1String("property") && !order.bills.isEmpty()) {
            m_propertyFees.logPayment(order.room, order.sn, order.amount, order.bills,
                                      QDateTime::fromSecsSinceEpoch(order.paidTime.toLongLong()).date());
            m_propertyFees.removeBills(order.room, order.bills);
        }
        if (order.kind == QLatin1String("prepay") && !order.room.isEmpty())
            m_propertyFees.addPrepaid(order.room, order.amount);
    });
    // A bill is paid once: two property-fee orders of a room that name one bill pay the same.
    orders.addSamePayment([](const Order &a, const Order &b) {
        // Two orders count as one payment only when both are property orders of the same non-empty
        // room and share at least one bill, e.g. bills 3,4 and 4,5 of one room share bill 4.
        if (a.kind != QLatin1String("property") || b.kind != a.kind || a.room.isEmpty() || a.room != b.room)
            return false;
        return std::any_of(a.bills.cbegin(), a.bills.cend(),
                           [&b](const QString &bill) { return b.bills.contains(bill); });
    });
    // An order that can no longer be paid (its payment failed, or another order paid one of its bills)
    // gives back the red packets it took, once (only an order that still has them among the spent ones gives
    // them back).
    orders.setOnEnded([this](const Order &order) {
        // giveBack reports false for an order with no spent red packets, so the amount is added
        // back at most once.
        if (!m_redPacketLists.giveBack(order.sn))
            return;
        // The refund is added to the signed-in mobile's balance; an unreadable red-packet amount
        // gives back 0.
        const float red = moneyValue(order.redPacketPay).value_or(0.0f);
        const QString mobile = m_propertyFees.currentMobile();
        const float balance = m_redPackets.value(mobile).toString(QStringLiteral("0")).toFloat();
        m_redPackets.insert(mobile, centsText(balance + red));
    });

    // The switches are answered exactly as seeded, whatever the request.
    server.on("GET", "/1.0/getPropertySwitch", [this](const RecordedRequest &) {
        return ApiReply::json(
            QJsonObject{{QStringLiteral("result"), 0}, {QStringLiteral("verify"), m_switch}});
    });
    server.on("GET", "/1.0/getParkingSwitch", [this](const RecordedRequest &) {
        return ApiReply::json(
            QJsonObject{{QStringLiteral("result"), 0}, {QStringLiteral("verify"), m_parkingSwitch}});
    });
    server.on("GET", "/1.0/parkingFeesType", [this](const RecordedRequest &r) { return parkingTypes(r); });
    server.on("GET", "/1.0/customerBalance", [this](const RecordedRequest &) { return balance(); });
    server.on("GET", "/1.0/balance/advancePayfee",
              [this](const RecordedRequest &r) { return advancePayfee(r); });
    server.on("POST", "/1.0/propertyFees", [this](const RecordedRequest &r) { return propertyFees(r); });
    server.on("POST", "/1.0/balance/orderCreate", [this](const RecordedRequest &r) { return prepayment(r); });
    server.on("POST", "/1.0/parkingFees", [this](const RecordedRequest &r) { return parkingFees(r); });
    server.on("POST", "/1.0/powerFees", [this](const RecordedRequest &r) { return powerFees(r); });
    server.on("GET", "/1.0/getTelRechargeSwitch", [this](const RecordedRequest &) {
        return ApiReply::json(
            QJsonObject{{QStringLiteral("result"), 0}, {QStringLiteral("verify"), m_telSwitch}});
    });
    server.on("GET", "/1.0/parValue", [this](const RecordedRequest &) { return faceValues(); });
    server.on("GET", "/1.0/mobInfo", [this](const RecordedRequest &r) { return mobileInfo(r); });
    server.on("POST", "/1.0/recharge", [this](const RecordedRequest &r) { return recharge(r); });
}

// Looks up the row whose "facevalue" text equals the one asked for; an empty result means an
// unknown face value, which each caller refuses.
QString FeeOrderRoutes::priceOf(const QString &faceValue) const
{
    for (const QJsonValue &row : m_faceValues) {
        if (row.toObject().value(QStringLiteral("facevalue")).toString() == faceValue)
            return row.toObject().value(QStringLiteral("price")).toString();
    }
    return {};
}

// Lists the face values only; a price is answered per number by mobInfo.
ApiReply FeeOrderRoutes::faceValues() const
{
    QJsonArray rows;
    for (const QJsonValue &row : m_faceValues)
        rows.append(
            QJsonObject{{QStringLiteral("facevalue"), row.toObject().value(QStringLiteral("facevalue"))}});
    return ApiReply::json(QJsonObject{{QStringLiteral("result"), 0}, {QStringLiteral("faceValues"), rows}});
}

ApiReply FeeOrderRoutes::mobileInfo(const RecordedRequest &request) const
{
    const QString mobile = request.queryValue(QStringLiteral("mobile")).value_or(QString());
    const QString price = priceOf(request.queryValue(QStringLiteral("facevalue")).value_or(QString()));
    // A mobile must be 11 digits starting with 1; its region is the seed's entry for its first two
    // digits, with a fixed name when there is none.
    static const QRegularExpression digits(QStringLiteral("^1\\d{10}$"));
    if (!digits.match(mobile).hasMatch() || price.isEmpty())
        return feeRefusal(QStringLiteral("号码或面值不正确"));
    const QString city = m_regions.value(mobile.left(2)).toString(QStringLiteral("未知地区"));
    return ApiReply::json(QJsonObject{
        {QStringLiteral("result"), 0}, {QStringLiteral("city"), city}, {QStringLiteral("price"), price}});
}

// The face value's price is the amount expected in "incomePrice", and the new order number is
// answered under "sn".
ApiReply FeeOrderRoutes::recharge(const RecordedRequest &request)
{
    const QString price = priceOf(feeForm(request, "facevalue"));
    static const QRegularExpression digits(QStringLiteral("^1\\d{10}$"));
    if (price.isEmpty() || !digits.match(feeForm(request, "gameUserId")).hasMatch())
        return feeRefusal(QStringLiteral("号码或面值不正确"));
    Order order;
    order.kind = QStringLiteral("topup");
    order.modelNames = QStringLiteral("手机充值");
    order.record.insert(QStringLiteral("gameUserId"), feeForm(request, "gameUserId"));
    return create(request, price, order, QStringLiteral("CZ"), QStringLiteral("incomePrice"),
                  QStringLiteral("sn"));
}

// Only the red-packet balances are kept across a restart; every other table is read from the seed
// again by install.
void FeeOrderRoutes::restore(const QJsonObject &saved)
{
    m_redPackets = saved.value(QStringLiteral("redPackets")).toObject();
}

// The signed-in mobile's balance, "0" when it has none.
QString FeeOrderRoutes::redPacketBalance() const
{
    return m_redPackets.value(m_propertyFees.currentMobile()).toString(QStringLiteral("0"));
}

ApiReply FeeOrderRoutes::balance() const
{
    return ApiReply::json(
        QJsonObject{{QStringLiteral("result"), 0}, {QStringLiteral("balance"), redPacketBalance()}});
}

// Only types whose "communities" list contains the query's community_id are listed, each with its
// seed key as "id"; a missing community_id is empty text.
ApiReply FeeOrderRoutes::parkingTypes(const RecordedRequest &request) const
{
    const QString community = request.queryValue(QStringLiteral("community_id")).value_or(QString());
    QJsonArray types;
    for (auto it = m_parkingTypes.constBegin(); it != m_parkingTypes.constEnd(); ++it) {
        const QJsonObject type = it.value().toObject();
        if (!type.value(QStringLiteral("communities")).toArray().contains(community))
            continue;
        types.append(QJsonObject{{QStringLiteral("id"), it.key()},
                                 {QStringLiteral("name"), type.value(QStringLiteral("name"))},
                                 {QStringLiteral("fees"), type.value(QStringLiteral("fees"))}});
    }
    return ApiReply::json(
        QJsonObject{{QStringLiteral("result"), 0}, {QStringLiteral("parkingTypes"), types}});
}

// The month must be 1, 3, 6 or 12 and the room's monthly fee a string in the seed, else an empty
// list. E.g. "120.5" for 6 months gives "723.00".
ApiReply FeeOrderRoutes::advancePayfee(const RecordedRequest &request) const
{
    const QString month = request.queryValue(QStringLiteral("month")).value_or(QString());
    const QJsonValue monthly =
        m_monthlyFees.value(request.queryValue(QStringLiteral("room_id")).value_or(""));
    if (!QStringList{"1", "3", "6", "12"}.contains(month) || !monthly.isString())
        return ApiReply::json(QJsonArray());
    const float fee = monthly.toString().toFloat() * month.toFloat();
    return ApiReply::json(QJsonArray{QJsonObject{{QStringLiteral("fee"), centsText(fee)},
                                                 {QStringLiteral("state"), QStringLiteral("1")}}});
}

// Every named bill must be among the room's arrears, or the whole order is refused; only category
// 4 bills get the channel's property discount.
ApiReply FeeOrderRoutes::propertyFees(const RecordedRequest &request)
{
    const QString room = feeForm(request, "skyvane_unit");
    const QStringList bills = feeForm(request, "skyvane_bills").split(u',', Qt::SkipEmptyParts);
    if (bills.isEmpty())
        return feeRefusal(QStringLiteral("请选择缴费月份"));
    const float channelFactor = factorOf(m_payments.channel(feeForm(request, "payment_id"))
                                             .value(QStringLiteral("property_discount"))
                                             .toString());
    const QJsonArray arrears = m_propertyFees.arrearsOf(room);
    // The bills are added in the order they are named, as the app adds its months and their rows.
    float total = 0;
    for (const QString &bill : bills) {
        QJsonObject row;
        // The whole list is scanned, so when ids repeat the last matching row is used.
        for (const QJsonValue &entry : arrears) {
            if (feeText(entry.toObject().value(QStringLiteral("billid"))) == bill)
                row = entry.toObject();
        }
        if (row.isEmpty())
            return feeRefusal(QStringLiteral("账单%1不存在或已缴清").arg(bill));
        float fee = float(feeText(row.value(QStringLiteral("actualfee"))).toDouble());
        if (feeText(row.value(QStringLiteral("category"))).toInt() == 4)
            fee = discounted(fee, channelFactor);
        // The sum is kept as a float and printed with two decimals: a category 4 bill of 100 at
        // factor 0.5 plus a bill of 30.5 gives 50 + 30.5, expected "80.50".
        total += fee;
    }
    Order order;
    order.kind = QStringLiteral("property");
    order.modelNames = QStringLiteral("物业费");
    order.room = room;
    order.bills = bills;
    return create(request, centsText(total), order, QStringLiteral("WY"));
}

ApiReply FeeOrderRoutes::prepayment(const RecordedRequest &request)
{
    // The amount must be a positive money text; its two-decimal form is what create compares
    // against.
    const std::optional<float> amount = moneyValue(feeForm(request, "amount"));
    if (!amount || *amount <= 0)
        return feeRefusal(QStringLiteral("请输入预缴费金额"));
    Order order;
    order.kind = QStringLiteral("prepay");
    order.modelNames = QStringLiteral("预缴费");
    order.room = feeForm(request, "skyvane_unit");
    return create(request, centsText(*amount), order, QStringLiteral("YJ"));
}

ApiReply FeeOrderRoutes::parkingFees(const RecordedRequest &request)
{
    // The type comes from "type_id" and the period is a whole number of months above 0; e.g. fees
    // "200" for 3 months at factor 0.5 expects "300.00".
    const QJsonObject type = m_parkingTypes.value(feeForm(request, "type_id")).toObject();
    const int period = feeForm(request, "period").toInt();
    if (type.isEmpty() || period <= 0)
        return feeRefusal(QStringLiteral("停车类型或月数不正确"));
    const float channelFactor = factorOf(m_payments.channel(feeForm(request, "payment_id"))
                                             .value(QStringLiteral("parking_discount"))
                                             .toString());
    const float fee = feeText(type.value(QStringLiteral("fees"))).toFloat() * float(period);
    Order order;
    order.kind = QStringLiteral("parking");
    order.modelNames = QStringLiteral("停车费");
    return create(request, centsText(discounted(fee, channelFactor)), order, QStringLiteral("TC"));
}

ApiReply FeeOrderRoutes::powerFees(const RecordedRequest &request)
{
    // The expected amount is "period" itself as a whole number, discounted by the channel's
    // "parking_discount", e.g. "50" at factor 1 gives "50.00".
    const int period = feeForm(request, "period").toInt();
    if (period <= 0 || feeForm(request, "meter").isEmpty())
        return feeRefusal(QStringLiteral("电表或购电金额不正确"));
    const float channelFactor = factorOf(m_payments.channel(feeForm(request, "payment_id"))
                                             .value(QStringLiteral("parking_discount"))
                                             .toString());
    Order order;
    order.kind = QStringLiteral("electricity");
    order.modelNames = QStringLiteral("电费");
    // These keys, create_time and payment_id among them, take precedence over the ones create
    // fills in, since create only adds missing keys.
    order.record = QJsonObject{{QStringLiteral("meter"), feeForm(request, "meter")},
                               {QStringLiteral("meter_address"), feeForm(request, "meter_address")},
                               {QStringLiteral("customer_name"), feeForm(request, "customer_name")},
                               {QStringLiteral("payment_id"), feeForm(request, "payment_id")},
                               {QStringLiteral("create_time"), QString::number(m_server->now())}};
    return create(request, centsText(discounted(float(period), channelFactor)), order, QStringLiteral("DF"));
}

// The checks run in order: the channel exists, the form's amount equals the expected text exactly,
// the red-packet text is valid, within the balance and not above the amount, and "bank_pay" equals
// the rest in cents. E.g. amount "80.50" with red packets "10" needs bank_pay "70.50".
ApiReply FeeOrderRoutes::create(const RecordedRequest &request, const QString &expected, Order order,
                                const QString &prefix, const QString &amountKey, const QString &snKey)
{
    const QJsonObject channel = m_payments.channel(feeForm(request, "payment_id"));
    if (channel.isEmpty())
        return feeRefusal(QStringLiteral("支付方式不存在"));
    const QString amount = request.formValue(amountKey).value_or(QString());
    if (amount != expected)
        return feeRefusal(QStringLiteral("订单金额有误：应为%1元，收到%2元").arg(expected, amount));
    const std::optional<float> red = moneyValue(feeForm(request, "red_packet_pay"));
    if (!red)
        return feeRefusal(QStringLiteral("红包金额格式有误"));
    const QString mobile = m_propertyFees.currentMobile();
    const float balance = m_redPackets.value(mobile).toString(QStringLiteral("0")).toFloat();
    if (*red > balance)
        return feeRefusal(QStringLiteral("红包余额不足"));
    // The amount already equals the expected text, so reading it back as a float is the expected
    // value.
    const float bank = amount.toFloat() - *red;
    if (bank < 0)
        return feeRefusal(QStringLiteral("红包金额超过订单金额"));
    if (feeForm(request, "bank_pay") != centsText(bank))
        return feeRefusal(QStringLiteral("实付金额有误：应为%1元").arg(centsText(bank)));

    // The balance is only reduced after every check has passed, so a refusal leaves it unchanged.
    if (*red > 0)
        m_redPackets.insert(mobile, centsText(balance - *red));
    order.amount = amount;
    order.bankPay = centsText(bank);
    // A form without red packets ("" or no field) keeps 0.00, which the result pages print.
    const QString redPacketPay = feeForm(request, "red_packet_pay");
    order.redPacketPay = redPacketPay.isEmpty() ? centsText(0) : redPacketPay;
    const QString resident = m_propertyFees.currentLogin().value(QStringLiteral("name")).toString();
    const std::pair<const char *, QString> recorded[] = {
        {"payment_id", feeForm(request, "payment_id")},
        {"create_time", QString::number(m_server->now())},
        {"CustomerName", resident},
        {"customerAdress", m_propertyFees.roomAddressText(order.room)},
        {"car_num", feeForm(request, "car_number")}};
    for (const auto &[key, value] : recorded) {
        if (!order.record.contains(QLatin1String(key)))
            order.record.insert(QLatin1String(key), value);
    }
    // Red packets that cover the whole amount name the payment for them, settle the order at once
    // and answer use_bank_or_not "0"; otherwise "1" and the channel's name.
    const bool covered = centsText(bank) == QStringLiteral("0.00");
    order.paymentNames =
        covered ? QStringLiteral("红包支付") : channel.value(QStringLiteral("name")).toString();
    OrderStore &store = m_payments.orders();
    const QString sn = store.add(order, prefix).sn;
    // The spend is recorded under the new order number, the key giveBack uses when the order ends.
    if (*red > 0)
        m_redPacketLists.spend(sn, order.kind, order.redPacketPay);
    if (covered)
        store.settle(*store.find(sn), true);
    return ApiReply::json(QJsonObject{{QStringLiteral("result"), 0},
                                      {snKey, sn},
                                      {QStringLiteral("use_bank_or_not"), covered ? "0" : "1"}});
}

} // namespace server
