/*
 * Keeps each resident's bound, parking and offset addresses beside room-keyed arrears, balances,
 * charge items and pay logs, and answers the property-fee routes from them. Every
 * resident-specific route goes through current(), which picks the Resident of m_mobile; m_mobile
 * is set by a successful log-in, or is the seed's default before one. Room data is found by the
 * room id a request names, or by the room of one of the resident's addresses. The public helpers
 * let the fee-order code read arrears, log a payment, drop paid bills and add prepaid money. saved
 * and restore carry the parts that change, while the tables that only the seed fills stay as
 * install read them.
 */
#include "server/PropertyFeeRoutes.h"

#include "server/ApiServer.h"
#include "server/CursorPage.h"
#include "server/RoutePath.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>

namespace server {

namespace {

// Reads an id or amount whatever its JSON type: a string as it is, a number through
// QString::number (1201 gives "1201"), anything else as empty. Lookups therefore compare text
// however the seed wrote the value.
QString text(const QJsonValue &value)
{
    return value.isString()   ? value.toString()
           : value.isDouble() ? QString::number(value.toDouble())
                              : QString();
}

// Every ok reply has result 0; the done flag only chooses "ok" 1 or 0.
QJsonObject ok(bool done)
{
    return QJsonObject{{QStringLiteral("result"), 0}, {QStringLiteral("ok"), done ? 1 : 0}};
}

QString query(const RecordedRequest &request, const char *key)
{
    return request.queryValue(QString::fromLatin1(key)).value_or(QString());
}

QString form(const RecordedRequest &request, const char *key)
{
    return request.formValue(QString::fromLatin1(key)).value_or(QString());
}

} // namespace

void PropertyFeeRoutes::install(ApiServer &server, const QJsonObject &seed)
{
    // Each resident's parts are copied in whole; a part the seed leaves out becomes an empty
    // object or array.
    const QJsonObject residents = seed.value(QStringLiteral("residents")).toObject();
    for (auto it = residents.constBegin(); it != residents.constEnd(); ++it) {
        const QJsonObject entry = it.value().toObject();
        m_residents.insert(it.key(), Resident{entry.value(QStringLiteral("login")).toObject(),
                                              entry.value(QStringLiteral("addresses")).toArray(),
                                              entry.value(QStringLiteral("parking")).toArray(),
                                              entry.value(QStringLiteral("offsetAddresses")).toArray(),
                                              entry.value(QStringLiteral("customer")).toObject()});
    }
    m_defaultMobile = seed.value(QStringLiteral("defaultMobile")).toString();
    // Before any log-in the requests answer for the default mobile; if the seed has no resident
    // under it, current() creates an empty one.
    m_mobile = m_defaultMobile;
    m_communities = seed.value(QStringLiteral("communities")).toObject();
    m_buildings = seed.value(QStringLiteral("buildings")).toObject();
    m_idCards = seed.value(QStringLiteral("idCards")).toObject();
    m_arrears = seed.value(QStringLiteral("arrears")).toObject();
    m_balances = seed.value(QStringLiteral("balances")).toObject();
    m_chargeItems = seed.value(QStringLiteral("chargeItems")).toObject();
    m_payLogDetails = seed.value(QStringLiteral("payLogDetails")).toObject();
    // A room's log is written in the seed as its first rows and a count: the rest repeat the
    // written rows with new receipt numbers, so a long log needs no long file.
    const QJsonObject logs = seed.value(QStringLiteral("payLogs")).toObject();
    for (auto it = logs.constBegin(); it != logs.constEnd(); ++it) {
        const QJsonObject log = it.value().toObject();
        const QJsonArray written = log.value(QStringLiteral("rows")).toArray();
        // The count is never below the number of written rows, so a missing or small "count" keeps
        // every written row.
        const int count = std::max<int>(log.value(QStringLiteral("count")).toInt(), written.size());
        QJsonArray rows;
        for (int i = 0; i < count && !written.isEmpty(); ++i) {
            // The written rows repeat in turn. With two written rows, count 5 and room "R1", rows
            // 0 and 1 are kept as written, row 2 is a copy of row 0 with tollid "SJR13", row 3 a
            // copy of row 1 with "SJR14", and row 4 a copy of row 0 with "SJR15".
            QJsonObject row = written.at(i % written.size()).toObject();
            if (i >= written.size())
                row.insert(QStringLiteral("tollid"),
                           QStringLiteral("SJ%1").arg(it.key() + QString::number(i + 1)));
            // Every row, written or repeated, carries the final count as its "total", "5" in that
            // example.
            row.insert(QStringLiteral("total"), QString::number(count));
            rows.append(row);
        }
        // A room whose log has no written rows gets an empty list, whatever its count.
        m_payLogs.insert(it.key(), rows);
    }

    server.on("POST", "/1.0/customer/login", [this](const RecordedRequest &r) { return login(r); });
    server.on("GET", "/1.0/customer", [this](const RecordedRequest &) {
        QJsonObject reply = current().customer;
        reply.insert(QStringLiteral("result"), 0);
        return ApiReply::json(reply);
    });
    server.on("GET", "/1.0/propertyAddress", [this](const RecordedRequest &r) { return addresses(r); });
    server.on("POST", "/1.0/propertyAddress", [this](const RecordedRequest &r) { return bind(r); });
    // Offset addresses are paged the same way as bound ones, but from their own list.
    server.on("GET", "/1.0/propertyAddress?is_activity=1", [this](const RecordedRequest &r) {
        return ApiReply::json(
            QJsonObject{{QStringLiteral("result"), 0},
                        {QStringLiteral("addressList"), numberedPage(current().offsetAddresses, r)}});
    });
    server.on("PUT", "/1.0/propertyAddress/{id}", [this](const RecordedRequest &r) { return rewrite(r); });
    server.on("DELETE", "/1.0/propertyAddress/{id}", [this](const RecordedRequest &r) {
        const ApiReply offset = removeFrom(current().offsetAddresses, r);
        // The offset list is tried first, and its reply counts as a hit only if it equals the
        // ok(true) body; otherwise the bound addresses are tried, and their reply is returned
        // whether or not it found the id.
        return offset.body == ApiReply::json(ok(true)).body ? offset : removeFrom(current().addresses, r);
    });
    server.on("GET", "/1.0/arrears", [this](const RecordedRequest &r) { return arrears(r); });
    server.on("GET", "/1.0/balance/advanceFee", [this](const RecordedRequest &r) { return advanceFee(r); });
    server.on("GET", "/1.0/balance", [this](const RecordedRequest &r) { return chargeItems(r); });
    server.on("GET", "/1.0/balance/payLog", [this](const RecordedRequest &r) { return payLog(r); });
    server.on("GET", "/1.0/balance/payLogDetail",
              [this](const RecordedRequest &r) { return payLogDetail(r); });
    server.on("GET", "/1.0/parkingAddress", [this](const RecordedRequest &r) { return parking(r); });
    server.on("POST", "/1.0/parkingAddress", [this](const RecordedRequest &r) { return addParking(r); });
    server.on("DELETE", "/1.0/parkingAddress/{id}",
              [this](const RecordedRequest &r) { return removeFrom(current().parking, r); });
}

QJsonObject PropertyFeeRoutes::saved() const
{
    // Only the three address lists of each resident are kept; the log-in and customer records,
    // communities, buildings, ID-card digits and charge items come from the seed on every run.
    QJsonObject residents;
    for (auto it = m_residents.constBegin(); it != m_residents.constEnd(); ++it) {
        residents.insert(it.key(), QJsonObject{{QStringLiteral("addresses"), it->addresses},
                                               {QStringLiteral("parking"), it->parking},
                                               {QStringLiteral("offsetAddresses"), it->offsetAddresses}});
    }
    return QJsonObject{{QStringLiteral("mobile"), m_mobile},
                       {QStringLiteral("residents"), residents},
                       {QStringLiteral("arrears"), m_arrears},
                       {QStringLiteral("balances"), m_balances},
                       {QStringLiteral("payLogs"), m_payLogs},
                       {QStringLiteral("payLogDetails"), m_payLogDetails},
                       {QStringLiteral("nextAddressId"), m_nextAddressId}};
}

void PropertyFeeRoutes::restore(const QJsonObject &saved)
{
    const QJsonObject residents = saved.value(QStringLiteral("residents")).toObject();
    for (auto it = residents.constBegin(); it != residents.constEnd(); ++it) {
        const QJsonObject entry = it.value().toObject();
        // operator[] creates a resident for a saved mobile that the seed lacks, with an empty
        // log-in and customer record.
        Resident &resident = m_residents[it.key()];
        resident.addresses = entry.value(QStringLiteral("addresses")).toArray();
        resident.parking = entry.value(QStringLiteral("parking")).toArray();
        resident.offsetAddresses = entry.value(QStringLiteral("offsetAddresses")).toArray();
    }
    // A saved mobile is taken only if it names a known resident, so an unknown one leaves the
    // seed's default in place.
    if (m_residents.contains(saved.value(QStringLiteral("mobile")).toString()))
        m_mobile = saved.value(QStringLiteral("mobile")).toString();
    // Arrears are replaced whatever was saved, so a save without them leaves no unpaid bills.
    m_arrears = saved.value(QStringLiteral("arrears")).toObject();
    // An earlier run kept no balances: the seed's stand.
    if (saved.contains(QStringLiteral("balances")))
        m_balances = saved.value(QStringLiteral("balances")).toObject();
    // An earlier run that kept no pay history leaves the seed's.
    if (saved.contains(QStringLiteral("payLogs")))
        m_payLogs = saved.value(QStringLiteral("payLogs")).toObject();
    if (saved.contains(QStringLiteral("payLogDetails")))
        m_payLogDetails = saved.value(QStringLiteral("payLogDetails")).toObject();
    // Without a saved counter the value from before restore is kept.
    m_nextAddressId = saved.value(QStringLiteral("nextAddressId")).toInt(m_nextAddressId);
}

QString PropertyFeeRoutes::currentAddressText() const
{
    // Only the resident's first bound address is used.
    const QJsonObject address = m_residents.value(m_mobile).addresses.at(0).toObject();
    return address.value(QStringLiteral("communityName")).toString() +
           address.value(QStringLiteral("build")).toString() +
           address.value(QStringLiteral("room")).toString();
}

QString PropertyFeeRoutes::roomAddressText(const QString &room) const
{
    // The first address whose room id text matches wins; the names of its regions come first, then
    // the community, building and room, and no match gives an empty string.
    for (const QJsonValue &entry : m_residents.value(m_mobile).addresses) {
        const QJsonObject address = entry.toObject();
        if (text(address.value(QStringLiteral("room_id"))) != room)
            continue;
        QString place;
        for (const QJsonValue &region : address.value(QStringLiteral("regions")).toArray())
            place += region.toObject().value(QStringLiteral("name")).toString();
        return place + address.value(QStringLiteral("communityName")).toString() +
               address.value(QStringLiteral("build")).toString() +
               address.value(QStringLiteral("room")).toString();
    }
    return {};
}

QString PropertyFeeRoutes::offsetRoom(const QString &addressId) const
{
    for (const QJsonValue &entry : m_residents.value(m_mobile).offsetAddresses) {
        const QJsonObject address = entry.toObject();
        // An empty addressId never matches, not even an address whose id reads as empty.
        if (!addressId.isEmpty() && text(address.value(QStringLiteral("id"))) == addressId)
            return text(address.value(QStringLiteral("room_id")));
    }
    return {};
}

PropertyFeeRoutes::Resident &PropertyFeeRoutes::current()
{
    // The reference points into m_residents, so callers change the resident in place; an unknown
    // mobile is inserted as an empty resident.
    auto it = m_residents.find(m_mobile);
    if (it == m_residents.end())
        it = m_residents.insert(m_mobile, Resident{});
    return *it;
}

ApiReply PropertyFeeRoutes::login(const RecordedRequest &request)
{
    const QString mobile = form(request, "username");
    // Only the sample's accounts log in; a refusal keeps the resident of the last log-in.
    static const QRegularExpression mobileNumber(QStringLiteral("^1[0-9]{10}$"));
    // The format is checked before the number is looked up, so a malformed number gets the format
    // message, not the unregistered one.
    if (!mobileNumber.match(mobile).hasMatch())
        return ApiReply::failure(1, QStringLiteral("手机号码格式不正确"));
    if (!m_residents.contains(mobile))
        return ApiReply::failure(1, QStringLiteral("该手机号码未注册"));
    // Switching the mobile changes what every later route here answers, and also whose cards
    // PowerRoutes serves.
    m_mobile = mobile;
    QJsonObject reply = current().login;
    reply.insert(QStringLiteral("result"), 0);
    return ApiReply::json(reply);
}

ApiReply PropertyFeeRoutes::addresses(const RecordedRequest &request)
{
    return ApiReply::json(
        QJsonObject{{QStringLiteral("result"), 0},
                    {QStringLiteral("addressList"), numberedPage(current().addresses, request)}});
}

ApiReply PropertyFeeRoutes::bind(const RecordedRequest &request)
{
    const QString community = form(request, "community_id");
    const QJsonValue digits = m_idCards.value(community);
    const bool offset = form(request, "is_activity") == QLatin1String("1");
    // The digits are demanded only for a bound (not offset) address in a community whose entry is
    // a string. A mismatch answers type 0 without using an id or storing anything.
    if (!offset && digits.isString() && form(request, "id_card") != digits.toString())
        return ApiReply::json(QJsonObject{{QStringLiteral("result"), 0}, {QStringLiteral("type"), 0}});
    const QJsonObject place = m_communities.value(community).toObject();
    // The counter is shared with addParking, so bound, offset and parking addresses never get the
    // same id in one run.
    const QString id = QString::number(m_nextAddressId++);
    QJsonObject address{{QStringLiteral("id"), id},
                        {QStringLiteral("communityName"), place.value(QStringLiteral("name"))},
                        {QStringLiteral("regions"), place.value(QStringLiteral("regions"))}};
    // Each listed field is copied from the form, and an absent one is stored as an empty string.
    for (const char *key : {"community_id", "skyvane_id", "build", "build_id", "room", "room_id", "customer"})
        address.insert(QString::fromLatin1(key), form(request, key));
    if (offset)
        current().offsetAddresses.append(address);
    else
        current().addresses.append(address);
    return ApiReply::json(
        QJsonObject{{QStringLiteral("result"), 0}, {QStringLiteral("type"), 1}, {QStringLiteral("id"), id}});
}

ApiReply PropertyFeeRoutes::rewrite(const RecordedRequest &request)
{
    // Only bound addresses can be rewritten; an offset address's id answers ok 0.
    QJsonArray &list = current().addresses;
    for (qsizetype i = 0; i < list.size(); ++i) {
        QJsonObject address = list.at(i).toObject();
        if (text(address.value(QStringLiteral("id"))) != pathId(request))
            continue;
        // Every form field except id_card overwrites the stored field, and fields the form does
        // not name are kept.
        for (const auto &[key, value] : request.form) {
            if (key != QLatin1String("id_card"))
                address.insert(key, value);
        }
        // Marking the address verified lets arrears answer its room, even where the seed had set
        // verified to false.
        address.insert(QStringLiteral("verified"), true);
        list.replace(i, address);
        return ApiReply::json(ok(true));
    }
    return ApiReply::json(ok(false));
}

ApiReply PropertyFeeRoutes::removeFrom(QJsonArray &list, const RecordedRequest &request)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        // Only the first address with the id is removed.
        if (text(list.at(i).toObject().value(QStringLiteral("id"))) == pathId(request)) {
            list.removeAt(i);
            return ApiReply::json(ok(true));
        }
    }
    return ApiReply::json(ok(false));
}

ApiReply PropertyFeeRoutes::arrears(const RecordedRequest &request)
{
    // The room starts as unit_id; a matching address_id replaces it with that address's room, and
    // an address_id that matches nothing leaves unit_id in use.
    QString room = query(request, "unit_id");
    const QString addressId = query(request, "address_id");
    for (const QJsonValue &entry : current().addresses) {
        const QJsonObject address = entry.toObject();
        if (addressId.isEmpty() || text(address.value(QStringLiteral("id"))) != addressId)
            continue;
        // Only an explicit false blocks the answer; an address with no "verified" field passes.
        if (address.value(QStringLiteral("verified")) == QJsonValue(false))
            return ApiReply::json(QJsonObject{{QStringLiteral("result"), 0}, {QStringLiteral("type"), 0}});
        room = text(address.value(QStringLiteral("room_id")));
    }
    // An unknown room answers type 1 with no rows and total "0".
    const QJsonArray rows = m_arrears.value(room).toArray();
    return ApiReply::json(QJsonObject{{QStringLiteral("result"), 0},
                                      {QStringLiteral("type"), 1},
                                      {QStringLiteral("total"), QString::number(rows.size())},
                                      {QStringLiteral("data"), rows}});
}

void PropertyFeeRoutes::removeBills(const QString &room, const QStringList &billIds)
{
    // Rows whose billid text is in the list are dropped; the room is written back even when
    // nothing was removed, or when it had no entry.
    QJsonArray left;
    for (const QJsonValue &row : m_arrears.value(room).toArray()) {
        if (!billIds.contains(text(row.toObject().value(QStringLiteral("billid")))))
            left.append(row);
    }
    m_arrears.insert(room, left);
}

void PropertyFeeRoutes::logPayment(const QString &room, const QString &sn, const QString &amount,
                                   const QStringList &billIds, const QDate &paidOn)
{
    QJsonArray bills;
    // The detail is built from the room's arrears rows, so bill ids not found there add nothing to
    // it.
    for (const QJsonValue &row : m_arrears.value(room).toArray()) {
        const QJsonObject bill = row.toObject();
        if (!billIds.contains(text(bill.value(QStringLiteral("billid")))))
            continue;
        QJsonObject paid;
        for (const char *key : {"billid", "yearmonth", "itemname", "fee", "actualfee"})
            paid.insert(QLatin1String(key), bill.value(QLatin1String(key)));
        bills.append(paid);
    }
    m_payLogDetails.insert(sn, bills);
    // The new row goes in front of the room's existing history, dated in ISO form such as
    // "2024-05-01".
    QJsonArray rows{QJsonObject{{QStringLiteral("tollid"), sn},
                                {QStringLiteral("chargetype"), QStringLiteral("网上交费")},
                                {QStringLiteral("chargefee"), amount},
                                {QStringLiteral("contextnumber"), QString()},
                                {QStringLiteral("chargedate"), paidOn.toString(Qt::ISODate)}}};
    // A room that had 5 rows ends with 6, and the loop below sets "total" to "6" on every one of
    // them.
    for (const QJsonValue &row : m_payLogs.value(room).toArray())
        rows.append(row);
    // Every row says how many the room's history holds.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QJsonObject row = rows.at(i).toObject();
        row.insert(QStringLiteral("total"), QString::number(rows.size()));
        rows.replace(i, row);
    }
    m_payLogs.insert(room, rows);
}

void PropertyFeeRoutes::addPrepaid(const QString &room, const QString &amount)
{
    // Adding in whole cents keeps the sum free of floating drift: "12.30" plus "0.10" gives 1230 +
    // 10 = 1240, stored as "12.40". A room with no balance, or an amount that is not a number,
    // counts as 0.
    const qint64 cents =
        qRound64(text(m_balances.value(room)).toDouble() * 100) + qRound64(amount.toDouble() * 100);
    m_balances.insert(room, QString::number(double(cents) / 100, 'f', 2));
}

ApiReply PropertyFeeRoutes::advanceFee(const RecordedRequest &request) const
{
    const QString room = query(request, "room_id");
    // A room with no balance entry reports "0".
    const QString balance = m_balances.contains(room) ? text(m_balances.value(room)) : QStringLiteral("0");
    // The reply is a JSON array holding one record, with no "result" field.
    return ApiReply::json(QJsonArray{QJsonObject{{QStringLiteral("Balance"), balance},
                                                 {QStringLiteral("Tenement"), room},
                                                 {QStringLiteral("state"), QStringLiteral("1")}}});
}

ApiReply PropertyFeeRoutes::chargeItems(const RecordedRequest &request) const
{
    return ApiReply::json(
        QJsonObject{{QStringLiteral("result"), 0},
                    {QStringLiteral("balance"), m_chargeItems.value(query(request, "room_id")).toArray()}});
}

ApiReply PropertyFeeRoutes::payLog(const RecordedRequest &request) const
{
    const QJsonArray rows = m_payLogs.value(query(request, "room_id")).toArray();
    // "pay_or_not" reflects the room's whole log, not the page returned.
    return ApiReply::json(QJsonObject{{QStringLiteral("result"), 0},
                                      {QStringLiteral("pay_or_not"), rows.isEmpty() ? 0 : 1},
                                      {QStringLiteral("PayLog"), numberedPage(rows, request)}});
}

ApiReply PropertyFeeRoutes::payLogDetail(const RecordedRequest &request) const
{
    // An unknown receipt number answers an empty detail.
    return ApiReply::json(
        QJsonObject{{QStringLiteral("result"), 0},
                    {QStringLiteral("detail"), m_payLogDetails.value(query(request, "tollid")).toArray()}});
}

// The saved address is answered whole, with the names of its community and building.
ApiReply PropertyFeeRoutes::addParking(const RecordedRequest &request)
{
    const QString community = form(request, "community_id");
    const QString plate = form(request, "car_number");
    // An unknown community or an empty plate is refused before any id is used.
    if (!m_communities.contains(community) || plate.isEmpty())
        return ApiReply::failure(1, QStringLiteral("停车地址不完整"));
    const QJsonObject place = m_communities.value(community).toObject();
    const QString building = form(request, "build_id");
    // A building missing from the seed's table is named by its own id, and the room is stored
    // under both "room" and "roomName".
    QJsonObject address{{QStringLiteral("id"), QString::number(m_nextAddressId++)},
                        {QStringLiteral("community_id"), community},
                        {QStringLiteral("communityName"), place.value(QStringLiteral("name"))},
                        {QStringLiteral("build_id"), building},
                        {QStringLiteral("buildName"), m_buildings.value(building).toString(building)},
                        {QStringLiteral("room"), form(request, "room")},
                        {QStringLiteral("roomName"), form(request, "room")},
                        {QStringLiteral("car_number"), plate},
                        {QStringLiteral("customer_id"), current().login.value(QStringLiteral("id"))},
                        {QStringLiteral("regions"), place.value(QStringLiteral("regions"))}};
    // The list keeps the address without "result"; only the reply copy gets it.
    current().parking.append(address);
    address.insert(QStringLiteral("result"), 0);
    return ApiReply::json(address);
}

ApiReply PropertyFeeRoutes::parking(const RecordedRequest &request)
{
    // The reply is the page itself, with no "result" wrapper.
    return ApiReply::json(numberedPage(current().parking, request));
}

} // namespace server
