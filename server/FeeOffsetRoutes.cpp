/*
 * Serves prepay-offset plans: a resident picks a plan, creates an order, pays on a local pay page,
 * and then sees how the plan's earnings offset his fees month by month. Plans, rooms, insurance
 * text, past-due plan lists and already joined plates come from the seed at install and stay
 * fixed; only the orders change, and only they are saved and restored. createOrder appends an
 * order with a new number and page token, answerPayPage marks it paid when the pay action arrives,
 * and the check, list and detail routes read that order state back. Arrears come from
 * PropertyFeeRoutes, held by reference. Amounts are summed in whole cents and shown with two
 * decimals.
 */
#include "server/FeeOffsetRoutes.h"

#include "server/ApiServer.h"
#include "server/GatewayPages.h"
#include "server/PageToken.h"
#include "server/PropertyFeeRoutes.h"

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace server {

namespace {

// A missing query key yields an empty string, so callers compare or convert without checking.
QString offsetQuery(const RecordedRequest &request, const char *key)
{
    return request.queryValue(QString::fromLatin1(key)).value_or(QString());
}

// The same for form fields: an absent field reads as empty.
QString offsetForm(const RecordedRequest &request, const char *key)
{
    return request.formValue(QString::fromLatin1(key)).value_or(QString());
}

// Seed values may be JSON strings or numbers. A string is returned as is, and a number uses up to
// 16 significant digits, so 7 gives "7" and 12.5 gives "12.5". Anything else, such as null or an
// object, gives empty text. Plan ids are compared through this, so a numeric id 7 matches a sent
// "7".
QString offsetText(const QJsonValue &value)
{
    return value.isString()   ? value.toString()
           : value.isDouble() ? QString::number(value.toDouble(), 'g', 16)
                              : QString();
}

// Whether `sent` is a plan's "invest_money" as the app shows it: the same amount to the cent.
bool offsetAmountMatches(const QString &sent, const QJsonValue &investMoney)
{
    // Sent text that is not a number fails even against a plan amount of zero; the plan's amount,
    // string or number, is read without such a check.
    bool numeric = false;
    const double amount = sent.toDouble(&numeric);
    const double planned =
        investMoney.isString() ? investMoney.toString().toDouble() : investMoney.toDouble();
    // The 1e-9 absorbs floating rounding. Against a plan of 100, "100.005" and "99.995" pass while
    // "100.01" is refused.
    return numeric && std::abs(amount - planned) <= 0.005 + 1e-9;
}

// Base of every JSON reply here; handlers add their own fields to it.
QJsonObject offsetOkReply()
{
    return QJsonObject{{QStringLiteral("result"), 0}};
}

// QString::arg with two strings fills every %1 with the title, so the title appears both as the
// page title and as its heading.
QByteArray offsetPage(const QString &title, const QString &body)
{
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
                          "content=\"width=device-width\"><title>%1</title></head><body><h3>%1</h3><p>%2</p>"
                          "</body></html>")
        .arg(title, body)
        .toUtf8();
}

// An amount's text in cents, and cents as text with two decimals.
qint64 offsetCents(const QString &text)
{
    // Rounds to the nearest cent: "12.5" gives 1250, and empty or non-numeric text gives 0.
    // Keeping sums in cents avoids adding floating amounts.
    return qRound64(text.toDouble() * 100);
}

QString offsetMoney(qint64 cents)
{
    // Converts back to units with two decimals: 210000 cents gives "2100.00".
    return QString::number(double(cents) / 100, 'f', 2);
}

// The first day of each month of a plan's period.
QList<QDate> planMonths(const QJsonObject &plan)
{
    // Both ends must be yyyy-MM-dd text; any other form makes the date invalid, and the plan then
    // has no months.
    const auto day = [&plan](const char *key) {
        return QDate::fromString(offsetText(plan.value(QLatin1String(key))), QStringLiteral("yyyy-MM-dd"));
    };
    const QDate start = day("mitigate_starttime");
    const QDate end = day("mitigate_endtime");
    QList<QDate> months;
    if (!start.isValid() || !end.isValid())
        return months;
    // Starts at the first of the start month and steps by a month while not past the end day. A
    // start on the 15th of one month and an end on the 10th two months later give three months; an
    // end before the start's month gives none.
    for (QDate month(start.year(), start.month(), 1); month <= end; month = month.addMonths(1))
        months.append(month);
    return months;
}

// True gives the label of an entry already offset, false the label of one still pending.
QString offsetState(bool offset)
{
    return offset ? QStringLiteral("已冲抵") : QStringLiteral("待冲抵");
}

// Wraps a ready HTML body so that pages answer with the UTF-8 HTML type instead of JSON.
ApiReply offsetHtml(const QByteArray &body)
{
    ApiReply reply;
    reply.body = body;
    reply.contentType = "text/html; charset=utf-8";
    return reply;
}

// Shared by the pay page route, claims, payPage and the link the order page points back to, so
// that all of them agree.
const QString kPayPagePrefix = QStringLiteral("/planpay/");

} // namespace

// Either status name counts as paid; the first is the one answerPayPage writes on payment.
bool FeeOffsetRoutes::PlanOrder::paid() const
{
    return statusName == QStringLiteral("交易成功") || statusName == QStringLiteral("已付款");
}

// Holds PropertyFeeRoutes by reference for room and arrears lookups, so that object has to outlive
// this one.
FeeOffsetRoutes::FeeOffsetRoutes(PropertyFeeRoutes &propertyFees) : m_propertyFees(propertyFees) {}
FeeOffsetRoutes::~FeeOffsetRoutes() = default;

void FeeOffsetRoutes::install(ApiServer &server, const QJsonObject &seed)
{
    // Everything except the orders is read from the seed only here and is left out of saved(), so
    // a later restore keeps these values as seeded.
    m_plans = seed.value(QStringLiteral("plans")).toArray();
    m_rooms = seed.value(QStringLiteral("rooms")).toObject();
    m_defaultRoom = seed.value(QStringLiteral("defaultRoom")).toObject();
    m_insurance = seed.value(QStringLiteral("insurance")).toObject();
    m_pastDuePlans = seed.value(QStringLiteral("pastDuePlans")).toObject();
    // Plates the seed marks as already in a parking plan; parkingRepeat counts them alongside paid
    // parking orders.
    for (const QJsonValue &plate : seed.value(QStringLiteral("joinedPlates")).toArray())
        m_joinedPlates.append(plate.toString());
    // Set before any route can run, because nowText, payPage and insurance read the server's clock
    // and page address through it.
    m_server = &server;
    // Goes through restore so that seeded orders get page tokens and advance the order counter,
    // just as saved orders do.
    restore(QJsonObject{{QStringLiteral("orders"), seed.value(QStringLiteral("orders"))}});

    server.on("GET", "/1.0/balance/advancePayfee?v=1",
              [this](const RecordedRequest &r) { return monthFee(r); });
    server.on("GET", "/1.0/activity/checkRepeatOrder",
              [this](const RecordedRequest &r) { return repeat(r); });
    // The three create routes share createOrder. Each tags its orders with the model that the
    // list, repeat and detail routes later filter on.
    for (const auto &[path, model] : {std::pair{"/1.0/activity/orderCreate", "PropertyActivity"},
                                      std::pair{"/1.0/activity/orderPayCreate", "PropertyFees"},
                                      std::pair{"/1.0/activity/parkingFeesOrderCreate", "ParkingFees"}}) {
        server.on("POST", QString::fromLatin1(path),
                  [this, model = QString::fromLatin1(model)](const RecordedRequest &r) {
                      return createOrder(r, model);
                  });
    }
    // Both paycan checks answer the same way, whatever the order's model.
    for (const char *path : {"/1.0/activity/checkPropertyPaycan", "/1.0/activity/checkParkingPropertyPaycan"})
        server.on("GET", QString::fromLatin1(path), [this](const RecordedRequest &r) { return payCheck(r); });
    server.on("GET", "/1.0/activity/activityPayAnBangSafe",
              [this](const RecordedRequest &r) { return insurance(r); });
    server.on("GET", "/1.0/activity/lookUpOrderUrl",
              [this](const RecordedRequest &r) { return orderUrl(r); });
    server.on("GET", "/1.0/activity/activityOrderList",
              [this](const RecordedRequest &r) { return orderList(r); });
    // Each flag route checks its own model only and ignores the request's content.
    for (const auto &[path, model] : {std::pair{"/1.0/activity/getSuccessFlag", "PropertyActivity"},
                                      std::pair{"/1.0/activity/getSuccessFlagArrear", "PropertyFees"},
                                      std::pair{"/1.0/activity/getSuccessFlagParking", "ParkingFees"}}) {
        server.on("GET", QString::fromLatin1(path),
                  [this, model = QString::fromLatin1(model)](const RecordedRequest &) {
                      return successFlag(model);
                  });
    }
    server.on("GET", "/1.0/activity/totalInvestmentmingxi",
              [this](const RecordedRequest &r) { return totals(r); });
    server.on("GET", "/1.0/activity/investmentDetails",
              [this](const RecordedRequest &r) { return investments(r); });
    server.on("GET", "/1.0/activity/propertyFeeCostDetail",
              [this](const RecordedRequest &r) { return propertyFeeDetail(r); });
    server.on("GET", "/1.0/activity/propertyArrearCostDetail",
              [this](const RecordedRequest &r) { return pastDueDetail(r); });
    server.on("GET", "/1.0/arrears?v=3", [this](const RecordedRequest &r) { return pastDue(r); });
    server.on("GET", "/1.0/activity/parkingFeesActivity",
              [this](const RecordedRequest &) { return parkingPlans(); });
    server.on("POST", "/1.0/activity/checkParkingRepeatOrder",
              [this](const RecordedRequest &r) { return parkingRepeat(r); });

    // Builds each fixed page once at install; every request gets a copy of that same reply.
    const auto document = [](const QString &title, const QString &body) {
        return [reply = offsetHtml(offsetPage(title, body))](const RecordedRequest &) { return reply; };
    };
    // The pay page acts for the resident whose order its address names; never cached, so that the page
    // a resident goes back to in the history is asked again and a paid order shows that it is paid
    // rather than its pay buttons.
    server.onPage(
        "GET", kPayPagePrefix + QStringLiteral("{id}"),
        [this](const RecordedRequest &r) { return answerPayPage(r); }, ApiServer::Listener::Pages);
    // Served on the pages listener at the address that insurance() hands out.
    server.onPage("GET", QStringLiteral("/insurance"),
                  document(QStringLiteral("家庭财产保险"), QStringLiteral("保险已领取。")),
                  ApiServer::Listener::Pages);
    // The rule pages are registered without a listener argument, unlike the pay and insurance
    // pages.
    server.onPage("GET", "/rule.html",
                  document(QStringLiteral("停车费冲抵规则"), QStringLiteral("停车费冲抵的规则说明。")));
    server.onPage(
        "GET", "/rulephone.html",
        document(QStringLiteral("规则说明"), QStringLiteral("预存金额在方案期满后返还，收益按月冲抵费用。")));
    // One agreement page per seeded plan, keyed by its id text. Plans are fixed after install, so
    // this set of pages is fixed too.
    for (const QJsonValue &entry : m_plans) {
        const QJsonObject p = entry.toObject();
        const QString id = offsetText(p.value(QStringLiteral("id")));
        server.onPage("GET", QStringLiteral("/xieyiphone%1.html").arg(id),
                      document(QStringLiteral("保本保收益冲抵协议"),
                               QStringLiteral("方案%1（%2）的保本保收益冲抵协议条款。")
                                   .arg(id, offsetText(p.value(QStringLiteral("name1"))))));
    }
}

// Only orders are saved, each field as text under the key restore reads back, plus the bills
// array.
QJsonObject FeeOffsetRoutes::saved() const
{
    QJsonArray orders;
    for (const PlanOrder &order : m_orders) {
        orders.append(QJsonObject{{QStringLiteral("SN"), order.sn},
                                  {QStringLiteral("model"), order.model},
                                  {QStringLiteral("rate_id"), order.rateId},
                                  {QStringLiteral("unit"), order.unit},
                                  {QStringLiteral("amount"), order.amount},
                                  {QStringLiteral("statusName"), order.statusName},
                                  {QStringLiteral("status"), order.status},
                                  {QStringLiteral("payTime"), order.payTime},
                                  {QStringLiteral("address"), order.address},
                                  {QStringLiteral("car_number"), order.carNumber},
                                  {QStringLiteral("page"), order.page},

                                  {QStringLiteral("reduction"), order.reduction},
                                  {QStringLiteral("bills"), order.bills}});
    }
    return QJsonObject{{QStringLiteral("orders"), orders}};
}

void FeeOffsetRoutes::restore(const QJsonObject &saved)
{
    // Replaces the orders rather than merging them; the counter restarts at 1 before the kept
    // numbers raise it.
    m_orders.clear();
    m_nextOrder = 1;
    // The numbers made here end in 5000 plus their count after the eight digits of the date.
    static const QRegularExpression made(QStringLiteral("^PA\\d{8}(\\d+)$"));
    for (const QJsonValue &entry : saved.value(QStringLiteral("orders")).toArray()) {
        const QJsonObject o = entry.toObject();
        const auto value = [&o](const char *key) { return offsetText(o.value(QLatin1String(key))); };
        // Fields are read through offsetText, so a missing or non-text value becomes empty.
        m_orders.append(PlanOrder{value("SN"), value("model"), value("rate_id"), value("unit"),
                                  value("amount"), value("statusName"), value("status"), value("payTime"),
                                  value("address"), value("car_number"), value("page"), value("reduction"),
                                  o.value(QStringLiteral("bills")).toArray()});
        // An order kept before orders had pay page tokens gets one now, kept from then on.
        if (m_orders.last().page.isEmpty())
            m_orders.last().page = pageToken();
        const QRegularExpressionMatch match = made.match(m_orders.last().sn);
        // If a kept number's digits after the date are 5003, this gives 5003 - 5000 + 1 = 4, so
        // the next order is numbered 5004. Numbers in any other form leave the counter as it is.
        if (match.hasMatch())
            m_nextOrder = int(std::max<qint64>(m_nextOrder, match.captured(1).toLongLong() - 5000 + 1));
    }
}

// The server routes a pages-listener request under the pay prefix here only when its path id is a
// token held by some order.
bool FeeOffsetRoutes::claims(const RecordedRequest &request) const
{
    return request.toPages && request.path.startsWith(kPayPagePrefix) && withPage(pathId(request));
}

// The order's payment stand-in: the order until the resident chooses, then how the payment ended.
ApiReply FeeOffsetRoutes::answerPayPage(const RecordedRequest &request)
{
    // withPage gives a read-only order, so the same order is looked up again by number in order to
    // change it.
    const PlanOrder *named = withPage(pathId(request));
    PlanOrder *order = named ? find(named->sn) : nullptr;
    if (!order)
        return ApiReply::page(
            GatewayPages::planMessage(QStringLiteral("支付链接已失效，请返回App重新打开订单。")));
    // There are three outcomes. "pay" marks an unpaid order paid, "fail" shows the failed page
    // without changing the order, and any other action, or none, shows the order with its pay
    // buttons.
    const QString action = request.queryValue(QStringLiteral("action")).value_or(QString());
    // The payment is kept before the page tells of it; one that cannot be kept was not made, and the
    // server answers the page that says so in place of this one.
    const bool paying = !order->paid() && action == QLatin1String("pay");
    if (paying) {
        // successFlag looks for status "99"; the creation time kept in payTime is replaced by the
        // moment of payment.
        order->statusName = QStringLiteral("交易成功");
        order->status = QStringLiteral("99");
        order->payTime = nowText();
    }
    ApiReply reply;
    // A paid order offers no payment, whatever is asked.
    if (order->paid())
        reply = ApiReply::page(GatewayPages::planFinished(true, order->sn, order->amount));
    else if (action == QLatin1String("fail"))
        reply = ApiReply::page(GatewayPages::planFinished(false, order->sn, order->amount));
    else
        reply =
            ApiReply::page(GatewayPages::planOrder(order->sn, order->amount, kPayPagePrefix + order->page));
    // notKept is set only on the request that made the payment, for the server to answer with if
    // the change cannot be kept.
    if (paying)
        reply.notKept = GatewayPages::planNotKept(order->sn, order->amount);
    return reply;
}

// Uses the server's clock rather than the machine's, formatted in local time.
QString FeeOffsetRoutes::nowText() const
{
    return QDateTime::fromSecsSinceEpoch(m_server->now()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// An absolute address on the pages base, as handed to the app in the create and orderUrl replies.
QString FeeOffsetRoutes::payPage(const PlanOrder &order) const
{
    return m_server->pagesBaseUrl() + kPayPagePrefix + order.page;
}

// Returns the first order holding the token; an empty token never matches.
const FeeOffsetRoutes::PlanOrder *FeeOffsetRoutes::withPage(const QString &token) const
{
    for (const PlanOrder &order : m_orders) {
        if (!token.isEmpty() && order.page == token)
            return &order;
    }
    return nullptr;
}

// Returns the first plan whose id text equals id, or an empty object when none does, which callers
// treat as no plan.
QJsonObject FeeOffsetRoutes::plan(const QString &id) const
{
    for (const QJsonValue &entry : m_plans) {
        if (offsetText(entry.toObject().value(QStringLiteral("id"))) == id)
            return entry.toObject();
    }
    return {};
}

// Mutable lookup by order number; null for an unknown or empty number.
FeeOffsetRoutes::PlanOrder *FeeOffsetRoutes::find(const QString &sn)
{
    for (PlanOrder &order : m_orders) {
        if (order.sn == sn)
            return &order;
    }
    return nullptr;
}

// Drops the "model" tag from each plan before it reaches the app; an unknown id still adds an
// empty object.
QJsonArray FeeOffsetRoutes::plansOf(const QJsonArray &ids) const
{
    QJsonArray plans;
    for (const QJsonValue &id : ids) {
        QJsonObject p = plan(id.toString());
        p.remove(QStringLiteral("model"));
        plans.append(p);
    }
    return plans;
}

ApiReply FeeOffsetRoutes::successFlag(const QString &model) const
{
    bool succeeded = false;
    // True if any order of the model has reached status "99".
    for (const PlanOrder &order : m_orders)
        succeeded = succeeded || (order.model == model && order.status == QLatin1String("99"));
    QJsonObject reply = offsetOkReply();
    reply.insert(QStringLiteral("verify"), succeeded ? 1 : 0);
    return ApiReply::json(reply);
}

ApiReply FeeOffsetRoutes::pastDue(const RecordedRequest &request) const
{
    const QString addressId = offsetQuery(request, "address_id");
    // An address with no room, or a room with no arrears, gives no rows, a total of "0.00" and no
    // plans.
    const QString room = m_propertyFees.offsetRoom(addressId);
    const QJsonArray rows = room.isEmpty() ? QJsonArray() : m_propertyFees.arrearsOf(room);
    double total = 0;
    for (const QJsonValue &row : rows)
        total += offsetText(row.toObject().value(QStringLiteral("actualfee"))).toDouble();
    QJsonObject reply = offsetOkReply();
    reply.insert(QStringLiteral("total"), rows.size());
    reply.insert(QStringLiteral("data"), rows);
    reply.insert(QStringLiteral("totalMoney"), QString::number(total, 'f', 2));
    // Plans are offered only while something is owed, taken from the seed's list for that address
    // id.
    reply.insert(QStringLiteral("activityList"),
                 rows.isEmpty() ? QJsonArray() : plansOf(m_pastDuePlans.value(addressId).toArray()));
    return ApiReply::json(reply);
}

ApiReply FeeOffsetRoutes::parkingPlans() const
{
    QJsonArray plans;
    for (const QJsonValue &entry : m_plans) {
        QJsonObject p = entry.toObject();
        // Keeps only parking plans, without their model tag.
        if (p.value(QStringLiteral("model")).toString() != QLatin1String("ParkingFees"))
            continue;
        p.remove(QStringLiteral("model"));
        plans.append(p);
    }
    QJsonObject reply = offsetOkReply();
    reply.insert(QStringLiteral("activityList"), plans);
    return ApiReply::json(reply);
}

ApiReply FeeOffsetRoutes::parkingRepeat(const RecordedRequest &request) const
{
    const QString plate = offsetForm(request, "car_number");
    // A plate counts as joined when the seed lists it or a paid parking order carries it; unpaid
    // orders do not block a new one.
    bool joined = m_joinedPlates.contains(plate);
    for (const PlanOrder &order : m_orders)
        joined = joined ||
                 (order.model == QLatin1String("ParkingFees") && order.carNumber == plate && order.paid());
    QJsonObject reply = offsetOkReply();
    reply.insert(QStringLiteral("verify"), joined ? 1 : 0);
    return ApiReply::json(reply);
}

QJsonObject FeeOffsetRoutes::roomEntry(const QString &room) const
{
    // A room missing from the seed falls back to the default room's fee and plans.
    return m_rooms.contains(room) ? m_rooms.value(room).toObject() : m_defaultRoom;
}

ApiReply FeeOffsetRoutes::monthFee(const RecordedRequest &request) const
{
    const QJsonObject entry = roomEntry(offsetQuery(request, "room_id"));
    QJsonArray plans;
    for (const QJsonValue &id : entry.value(QStringLiteral("plans")).toArray()) {
        QJsonObject p = plan(id.toString());
        p.remove(QStringLiteral("model"));
        plans.append(p);
    }
    // Answered as a one-element array holding the room's fee and its plans.
    return ApiReply::json(QJsonArray{QJsonObject{{QStringLiteral("state"), QStringLiteral("1")},
                                                 {QStringLiteral("fee"), entry.value(QStringLiteral("fee"))},
                                                 {QStringLiteral("activityList"), plans}}});
}

ApiReply FeeOffsetRoutes::repeat(const RecordedRequest &request) const
{
    const QString model = offsetQuery(request, "model");
    const QString unit = offsetQuery(request, "skyvane_unit");
    bool joined = false;
    // Only a paid order with the same model and unit counts, so an unpaid order left behind lets
    // the resident order again.
    for (const PlanOrder &order : m_orders)
        joined = joined || (order.model == model && order.unit == unit && order.paid());
    QJsonObject reply = offsetOkReply();
    reply.insert(QStringLiteral("verify"), joined ? 1 : 0);
    return ApiReply::json(reply);
}

ApiReply FeeOffsetRoutes::createOrder(const RecordedRequest &request, const QString &model)
{
    // The plan and the amount are checked before a number is taken, so a refused request leaves
    // the counter unchanged.
    const QJsonObject chosen = plan(offsetForm(request, "rate_id"));
    if (chosen.isEmpty())
        return ApiReply::failure(1, QStringLiteral("预存方案不存在"));
    if (!offsetAmountMatches(offsetForm(request, "amount"), chosen.value(QStringLiteral("invest_money"))))
        return ApiReply::failure(1, QStringLiteral("预存金额与方案不符"));
    PlanOrder order;
    // The number is PA, today's date and 5000 plus the counter; the fourth order in a run ends in
    // 5004.
    order.sn = QStringLiteral("PA%1%2")
                   .arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")))
                   .arg(5000 + m_nextOrder++);
    order.model = model;
    order.rateId = offsetForm(request, "rate_id");
    // Parking orders key on the room field and others on skyvane_unit; repeat compares against
    // this unit.
    order.unit = model == QLatin1String("ParkingFees") ? offsetForm(request, "room")
                                                       : offsetForm(request, "skyvane_unit");
    order.amount = offsetForm(request, "amount");
    order.statusName = QStringLiteral("待付款");
    order.status = QStringLiteral("0");
    order.payTime = nowText();
    // Build and room are joined with nothing between them.
    order.address = offsetForm(request, "build") + offsetForm(request, "room");
    order.carNumber = offsetForm(request, "car_number");
    order.page = pageToken();
    order.reduction = offsetForm(request, "reduction");
    if (model == QLatin1String("PropertyFees")) {
        // skyvane_bills is a comma-separated list of bill ids; empty items are skipped.
        const QStringList named = offsetForm(request, "skyvane_bills").split(u',', Qt::SkipEmptyParts);
        // Copies the named bills from the unit's current arrears, renamed to date, tollitemname
        // and amount, which pastDueDetail reads. Ids that name no current arrear are dropped.
        for (const QJsonValue &entry : m_propertyFees.arrearsOf(order.unit)) {
            const QJsonObject bill = entry.toObject();
            if (!named.contains(offsetText(bill.value(QStringLiteral("billid")))))
                continue;
            order.bills.append(
                QJsonObject{{QStringLiteral("date"), bill.value(QStringLiteral("yearmonth"))},
                            {QStringLiteral("tollitemname"), bill.value(QStringLiteral("itemname"))},
                            {QStringLiteral("amount"), bill.value(QStringLiteral("actualfee"))}});
        }
    }
    // Newest orders sit at the end; the list and detail routes walk backwards to show them first.
    m_orders.append(order);
    QJsonObject reply = offsetOkReply();
    // The app opens this pay address, and the number lets it check and look up the order later.
    reply.insert(QStringLiteral("url"), payPage(order));
    reply.insert(QStringLiteral("SN"), order.sn);
    return ApiReply::json(reply);
}

ApiReply FeeOffsetRoutes::payCheck(const RecordedRequest &request)
{
    QJsonObject reply = offsetOkReply();
    // An unknown order number gets a reply with no is_can_click at all; a paid order gets "no" and
    // an unpaid one "ok".
    if (const PlanOrder *order = find(offsetQuery(request, "ordersn")))
        reply.insert(QStringLiteral("is_can_click"),
                     order->paid() ? QStringLiteral("no") : QStringLiteral("ok"));
    return ApiReply::json(reply);
}

ApiReply FeeOffsetRoutes::insurance(const RecordedRequest &request)
{
    const PlanOrder *order = find(offsetQuery(request, "ordersn"));
    QJsonObject reply = offsetOkReply();
    // Only a paid order gets the insurance offer; unknown or unpaid orders answer ok 0.
    if (!order || !order->paid()) {
        reply.insert(QStringLiteral("ok"), 0);
        return ApiReply::json(reply);
    }
    reply.insert(QStringLiteral("ok"), 1);
    reply.insert(QStringLiteral("msg"), m_insurance.value(QStringLiteral("msg")));
    reply.insert(QStringLiteral("title"), m_insurance.value(QStringLiteral("title")));
    // Points at the /insurance page registered in install.
    reply.insert(QStringLiteral("url"), QString(m_server->pagesBaseUrl() + QStringLiteral("/insurance")));
    return ApiReply::json(reply);
}

ApiReply FeeOffsetRoutes::orderUrl(const RecordedRequest &request)
{
    QJsonObject reply = offsetOkReply();
    // An unknown order gets no url field.
    if (const PlanOrder *order = find(offsetQuery(request, "ordersn")))
        reply.insert(QStringLiteral("url"), payPage(*order));
    return ApiReply::json(reply);
}

ApiReply FeeOffsetRoutes::orderList(const RecordedRequest &request) const
{
    const QString model = offsetQuery(request, "model");
    // A page number below 1 becomes 1, and a missing or non-positive page size becomes 10.
    const int number = std::max(1, offsetQuery(request, "page").toInt());
    int size = offsetQuery(request, "pagesize").toInt();
    if (size <= 0)
        size = 10;
    QList<const PlanOrder *> orders;
    // Walks the orders backwards so that the newest come first.
    for (auto it = m_orders.crbegin(); it != m_orders.crend(); ++it) {
        if (it->model == model)
            orders.append(&*it);
    }
    QJsonArray rows;
    // Starts at (page - 1) × size: page 2 with size 10 covers the 11th to 20th newest orders, and
    // a page past the end is empty.
    for (qsizetype i = qsizetype(number - 1) * size; i < orders.size() && rows.size() < size; ++i) {
        const PlanOrder &order = *orders.at(i);
        const QJsonObject p = plan(order.rateId);
        // total is the count of all matching orders, repeated in every row. The validity period
        // and the name come from the plan and are empty if the plan is not found.
        QJsonObject row{{QStringLiteral("id"), order.id()},
                        {QStringLiteral("orderSn"), order.sn},
                        {QStringLiteral("payAmount"), order.amount},
                        {QStringLiteral("tradingStatus"), order.paid() ? 1 : 0},
                        {QStringLiteral("status"), order.status},
                        {QStringLiteral("statusName"), order.statusName},
                        {QStringLiteral("validPeriod_1"), p.value(QStringLiteral("mitigate_starttime"))},
                        {QStringLiteral("validPeriod_2"), p.value(QStringLiteral("mitigate_endtime"))},
                        {QStringLiteral("payTime"), order.payTime},
                        {QStringLiteral("total"), QString::number(orders.size())},
                        {QStringLiteral("activity_type"), p.value(QStringLiteral("name1"))}};
        // The address key depends on the model, and parking rows also carry the plate.
        if (model == QLatin1String("ParkingFees")) {
            row.insert(QStringLiteral("car_number"), order.carNumber);
            row.insert(QStringLiteral("payAddressParking"), order.address);
        } else if (model == QLatin1String("PropertyFees")) {
            row.insert(QStringLiteral("payAddressArrear"), order.address);
        } else {
            row.insert(QStringLiteral("payAddress"), order.address);
        }
        rows.append(row);
    }
    QJsonObject reply = offsetOkReply();
    reply.insert(QStringLiteral("activityList"), rows);
    return ApiReply::json(reply);
}

QList<const FeeOffsetRoutes::PlanOrder *> FeeOffsetRoutes::succeededOrders(const QString &model) const
{
    QList<const PlanOrder *> orders;
    // Newest first, limited to one model and to orders for which succeeded() holds.
    for (auto it = m_orders.crbegin(); it != m_orders.crend(); ++it) {
        if (it->model == model && it->succeeded())
            orders.append(&*it);
    }
    return orders;
}

const FeeOffsetRoutes::PlanOrder *FeeOffsetRoutes::succeededOrder(const RecordedRequest &request,
                                                                  const QString &model) const
{
    // An empty order_id matches nothing, so the detail routes then answer as if there were no
    // order.
    const QString id = offsetQuery(request, "order_id");
    for (const PlanOrder *order : succeededOrders(model)) {
        if (!id.isEmpty() && order->id() == id)
            return order;
    }
    return nullptr;
}

int FeeOffsetRoutes::monthsPast(const QJsonObject &plan) const
{
    // Counts the plan's months that start before the current month; the current month itself is
    // not yet past.
    const QDate today = QDateTime::fromSecsSinceEpoch(m_server->now()).date();
    const QDate current(today.year(), today.month(), 1);
    const QList<QDate> months = planMonths(plan);
    // A twelve-month plan whose fourth month is the current one gives 3.
    return int(
        std::count_if(months.cbegin(), months.cend(), [&current](const QDate &m) { return m < current; }));
}

ApiReply FeeOffsetRoutes::totals(const RecordedRequest &request) const
{
    qint64 invested = 0;
    qint64 earned = 0;
    // Principal and each order's plan earnings are summed in cents.
    for (const PlanOrder *order : succeededOrders(offsetQuery(request, "model"))) {
        invested += offsetCents(order->amount);
        earned += offsetCents(offsetText(plan(order->rateId).value(QStringLiteral("earnings"))));
    }
    QJsonObject reply = offsetOkReply();
    // Withdrawal is principal plus earnings. Two orders of 1000 earning 50 each give 2000.00
    // invested, 100.00 earned and 2100.00 to withdraw; received principal and frozen amount are
    // always 0.00.
    reply.insert(QStringLiteral("resultData"),
                 QJsonObject{{QStringLiteral("withdrawalAmount"), offsetMoney(invested + earned)},
                             {QStringLiteral("totalInvestAmount"), offsetMoney(invested)},
                             {QStringLiteral("recievedInterest"), offsetMoney(earned)},
                             {QStringLiteral("totalInterestAmount"), offsetMoney(earned)},
                             {QStringLiteral("recivedPrincipal"), offsetMoney(0)},
                             {QStringLiteral("hasPrincipal"), offsetMoney(invested)},
                             {QStringLiteral("freezeAmount"), offsetMoney(0)}});
    return ApiReply::json(reply);
}

ApiReply FeeOffsetRoutes::investments(const RecordedRequest &request) const
{
    QJsonArray entries;
    // One entry per succeeded order of the model, newest first, each with its own principal,
    // earnings and plan period.
    for (const PlanOrder *order : succeededOrders(offsetQuery(request, "model"))) {
        const QJsonObject p = plan(order->rateId);
        const qint64 invested = offsetCents(order->amount);
        const qint64 earned = offsetCents(offsetText(p.value(QStringLiteral("earnings"))));
        entries.append(
            QJsonObject{{QStringLiteral("billingAddress"), order->address},
                        {QStringLiteral("investAmount"), offsetMoney(invested)},
                        {QStringLiteral("orderInterestAmount"), offsetMoney(earned)},
                        {QStringLiteral("orderWithdrawalAmount"), offsetMoney(invested + earned)},
                        {QStringLiteral("validPeriod_1"), p.value(QStringLiteral("mitigate_starttime"))},
                        {QStringLiteral("validPeriod_2"), p.value(QStringLiteral("mitigate_endtime"))}});
    }
    QJsonObject reply = offsetOkReply();
    reply.insert(QStringLiteral("resultData"), entries);
    return ApiReply::json(reply);
}

ApiReply FeeOffsetRoutes::propertyFeeDetail(const RecordedRequest &request) const
{
    QJsonObject reply = offsetOkReply();
    // Covers property activity orders only. Without an order the plan is empty, so months is empty
    // and the method returns before the order is used.
    const PlanOrder *order = succeededOrder(request, QStringLiteral("PropertyActivity"));
    const QJsonObject p = order ? plan(order->rateId) : QJsonObject();
    const QList<QDate> months = planMonths(p);
    if (months.isEmpty()) {
        reply.insert(QStringLiteral("status"), 0);
        return ApiReply::json(reply);
    }
    // What the resident was shown when ordering, else what the room's plans show now.
    const QString monthly = offsetMoney(offsetCents(
        order->reduction.isEmpty() ? offsetText(roomEntry(order->unit).value(QStringLiteral("fee")))
                                   : order->reduction));
    // Months starting before the current one are marked offset and the rest pending, all with the
    // same monthly amount.
    const int past = monthsPast(p);
    QJsonArray entries;
    for (qsizetype i = 0; i < months.size(); ++i) {
        entries.append(QJsonObject{{QStringLiteral("date"), months.at(i).toString(QStringLiteral("yyyy-MM"))},
                                   {QStringLiteral("discount"), monthly},
                                   {QStringLiteral("discountState"), offsetState(i < past)}});
    }
    // Status 1 tells the app that a detail list follows; 0 above means there is none.
    reply.insert(QStringLiteral("status"), 1);
    reply.insert(QStringLiteral("payAmount"), order->amount);
    reply.insert(QStringLiteral("discountPerMonth"), monthly);
    reply.insert(QStringLiteral("dataList"), entries);
    return ApiReply::json(reply);
}

ApiReply FeeOffsetRoutes::pastDueDetail(const RecordedRequest &request) const
{
    QJsonObject reply = offsetOkReply();
    // Covers past-due orders only; when no order matches, the reply is pay_or_not 0.
    const PlanOrder *order = succeededOrder(request, QStringLiteral("PropertyFees"));
    if (!order) {
        reply.insert(QStringLiteral("pay_or_not"), 0);
        return ApiReply::json(reply);
    }
    qint64 billed = 0;
    // Sums, in cents, the bills copied into the order at creation.
    for (const QJsonValue &bill : order->bills)
        billed += offsetCents(offsetText(bill.toObject().value(QStringLiteral("amount"))));
    // What the resident was shown when ordering, else the bills' sum, offset evenly over the plan's months.
    const qint64 offsets = order->reduction.isEmpty() ? billed : offsetCents(order->reduction);
    const QJsonObject p = plan(order->rateId);
    // The share offset so far is spread evenly over the plan's months: 60000 cents over 12 months
    // with 3 past gives 15000. The max keeps a plan with no valid months from dividing by zero.
    const qint64 offsetSoFar = offsets * monthsPast(p) / std::max<qsizetype>(1, planMonths(p).size());
    qint64 covered = 0;
    bool allCovered = true;
    QJsonArray entries;
    for (const QJsonValue &entry : order->bills) {
        const QJsonObject bill = entry.toObject();
        covered += offsetCents(offsetText(bill.value(QStringLiteral("amount"))));
        // Bills count as covered in order while the running total stays within that share. Once
        // one does not, it and every later bill stay pending: with 15000 offset and bills of 10000
        // then 8000, the first is offset and the second pending.
        allCovered = allCovered && covered <= offsetSoFar;
        entries.append(
            QJsonObject{{QStringLiteral("date"), bill.value(QStringLiteral("date"))},
                        {QStringLiteral("tollitemname"), bill.value(QStringLiteral("tollitemname"))},
                        {QStringLiteral("discount"), bill.value(QStringLiteral("amount"))},
                        {QStringLiteral("discountState"), offsetState(allCovered)}});
    }
    reply.insert(QStringLiteral("pay_or_not"), 1);
    reply.insert(QStringLiteral("payAmount"), order->amount);
    reply.insert(QStringLiteral("discountPerMonth"), offsetMoney(offsets));
    reply.insert(QStringLiteral("arrearlist"), QJsonObject{{QStringLiteral("dataList"), entries}});
    return ApiReply::json(reply);
}

} // namespace server
