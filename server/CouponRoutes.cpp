/*
 * Keeps the resident's coupons as in-memory JSON, seeded once by install and carried across runs
 * by saved and restore, and answers the coupon routes from it. Definitions hold each coupon's
 * quota and claim count, merchants come only from the seed, and each held coupon lists its codes
 * with dates stored as day offsets. Claiming and receiving both go through addCode, while
 * entryShown turns a held coupon into the row the app shows, working out dates and used, unused
 * and expired counts from the current day. Giving checks every code on a copy of the list before
 * committing, then hands the codes to the friend's own CouponRoutes.
 */
#include "server/CouponRoutes.h"

#include "server/ApiServer.h"
#include "server/CursorPage.h"
#include "server/MerchantRoutes.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QRegularExpression>

namespace server {

namespace {

// Every success reply carries "result" 0 alongside whatever fields the caller passes; with none it
// is just that.
ApiReply couponOk(QJsonObject reply = {})
{
    reply.insert(QStringLiteral("result"), 0);
    return ApiReply::json(reply);
}

} // namespace

void CouponRoutes::install(ApiServer &server, const QJsonObject &seed)
{
    // An empty seed registers no routes and leaves m_server unset.
    if (seed.isEmpty())
        return;
    m_server = &server;
    m_definitions = seed.value(QStringLiteral("definitions")).toObject();
    m_merchants = seed.value(QStringLiteral("merchants")).toObject();
    m_mine = seed.value(QStringLiteral("mine")).toArray();
    // Serial numbers continue from the seed's "nextSn", or 50000 when it has none; each claimed
    // code takes the next one.
    m_nextSn = seed.value(QStringLiteral("nextSn")).toInt(50000);

    // Every envelope route shares one path and is told apart by its "module" and "func" fields;
    // the handler gets only the decoded "params" object.
    const auto envelope = [this, &server](const char *func,
                                          std::function<ApiReply(const QJsonObject &)> handler) {
        server.on("POST", QString::fromLatin1(MerchantRoutes::kEnvelopePath),
                  {{QStringLiteral("module"), QStringLiteral("coupon")},
                   {QStringLiteral("func"), QString::fromLatin1(func)}},
                  [handler](const RecordedRequest &r) { return handler(envelopeParams(r)); });
    };
    envelope("getinfo4scan", [this](const QJsonObject &p) { return info(p); });
    envelope("push4scan", [this](const QJsonObject &p) { return claim(p); });
    // Giving is registered without the envelope helper because it needs the whole request, to
    // learn the asker's own number.
    server.on("POST", QString::fromLatin1(MerchantRoutes::kEnvelopePath),
              {{QStringLiteral("module"), QStringLiteral("coupon")},
               {QStringLiteral("func"), QStringLiteral("givenmultitofriends")}},
              [this](const RecordedRequest &r) { return give(r); });
    envelope("getcouponlistbysnid4open", [this](const QJsonObject &p) { return byCode(p); });
    server.on("POST", "/1.0/parvel/couponGetmylist", [this](const RecordedRequest &r) { return myList(r); });
}

// Merchants are not saved: restore leaves them as install set them from the seed.
QJsonObject CouponRoutes::saved() const
{
    return QJsonObject{{QStringLiteral("definitions"), m_definitions},
                       {QStringLiteral("mine"), m_mine},
                       {QStringLiteral("nextSn"), m_nextSn}};
}

void CouponRoutes::restore(const QJsonObject &saved)
{
    m_definitions = saved.value(QStringLiteral("definitions")).toObject();
    m_mine = saved.value(QStringLiteral("mine")).toArray();
    m_nextSn = saved.value(QStringLiteral("nextSn")).toInt(m_nextSn);
}

QDate CouponRoutes::today() const
{
    // Today comes from the server's clock, not the system's, so every coupon date follows the time
    // the server reports.
    return QDateTime::fromSecsSinceEpoch(m_server->now()).date();
}

ApiReply CouponRoutes::info(const QJsonObject &params) const
{
    // A numeric "couponid" is read as its decimal text, so 12 and "12" name the same definition.
    const QString id = replyText(params.value(QStringLiteral("couponid")));
    if (!m_definitions.contains(id))
        return ApiReply::failure(1, QStringLiteral("优惠券不存在"));
    const QJsonObject coupon = m_definitions.value(id).toObject();
    return couponOk(
        {{QStringLiteral("CouponInfo"), coupon},
         {QStringLiteral("BizInfo"), m_merchants.value(coupon.value(QStringLiteral("bid")).toString())}});
}

ApiReply CouponRoutes::claim(const QJsonObject &params)
{
    const QString id = replyText(params.value(QStringLiteral("couponid")));
    if (!m_definitions.contains(id))
        return ApiReply::failure(1, QStringLiteral("优惠券不存在"));
    QJsonObject coupon = m_definitions.value(id).toObject();
    // Quota and count are stored as text, and a quota of 0 or none means no limit. With "nums" "5"
    // and "use_nums" "5" the claim is refused; with "use_nums" "4" it is accepted and the count
    // becomes "5".
    const int quota = coupon.value(QStringLiteral("nums")).toString().toInt();
    const int taken = coupon.value(QStringLiteral("use_nums")).toString().toInt();
    if (quota > 0 && taken >= quota)
        return ApiReply::failure(2, QStringLiteral("优惠券已领完"));
    coupon.insert(QStringLiteral("use_nums"), QString::number(taken + 1));
    m_definitions.insert(id, coupon);

    // Valid from today for its days, or up to its last day.
    const int days = coupon.value(QStringLiteral("expire")).toString().toInt();
    // Codes keep day offsets, not dates: "expire" "7" gives 0 to 6, today and six days more; with
    // no "expire", an "end_date" three days ahead gives 0 to 3. An unreadable end date is an
    // invalid QDate, for which daysTo gives 0.
    const int to =
        days > 0 ? days - 1
                 : int(today().daysTo(QDate::fromString(coupon.value(QStringLiteral("end_date")).toString(),
                                                        QStringLiteral("yyyy-MM-dd"))));
    // Each code starts unused, status "0"; with m_nextSn at 50000 the code is "SN50000" and the
    // counter moves to 50001.
    const QJsonObject code{{QStringLiteral("sn"), QStringLiteral("SN%1").arg(m_nextSn++)},
                           {QStringLiteral("status"), QStringLiteral("0")},
                           {QStringLiteral("from"), 0},
                           {QStringLiteral("to"), to}};
    addCode(id, coupon.value(QStringLiteral("bid")), code);
    return couponOk();
}

void CouponRoutes::addCode(const QString &id, const QJsonValue &bid, const QJsonObject &code)
{
    // A coupon already held gets the code appended to its own "sns"; QJsonArray holds values, so
    // the changed object must be written back with replace.
    for (qsizetype i = 0; i < m_mine.size(); ++i) {
        QJsonObject mine = m_mine.at(i).toObject();
        if (mine.value(QStringLiteral("coupon_id")).toString() != id)
            continue;
        QJsonArray sns = mine.value(QStringLiteral("sns")).toArray();
        sns.append(code);
        mine.insert(QStringLiteral("sns"), sns);
        m_mine.replace(i, mine);
        return;
    }
    // Otherwise a new entry goes to the front, so the newest coupon is listed first.
    m_mine.prepend(QJsonObject{{QStringLiteral("coupon_id"), id},
                               {QStringLiteral("bid"), bid},
                               {QStringLiteral("cardnum"), QStringLiteral("0")},
                               {QStringLiteral("cardid"), QString()},
                               {QStringLiteral("sns"), QJsonArray{code}}});
}

void CouponRoutes::receive(const QJsonObject &definition, const QString &id, const QJsonValue &bid,
                           const QJsonObject &code)
{
    // An existing definition is kept as is, so the receiver's own claim count is not overwritten
    // by the giver's copy.
    if (!m_definitions.contains(id))
        m_definitions.insert(id, definition);
    addCode(id, bid, code);
}

QJsonObject CouponRoutes::entryShown(const QJsonObject &mine) const
{
    const QJsonObject coupon =
        m_definitions.value(mine.value(QStringLiteral("coupon_id")).toString()).toObject();
    const QJsonObject merchant = m_merchants.value(mine.value(QStringLiteral("bid")).toString()).toObject();
    // Dates are compared as "yyyy-MM-dd" text, whose order matches calendar order.
    const QString now = today().toString(QStringLiteral("yyyy-MM-dd"));
    QJsonArray sns;
    int used = 0, unuse = 0, expired = 0;
    for (const QJsonValue &value : mine.value(QStringLiteral("sns")).toArray()) {
        const QJsonObject code = value.toObject();
        const QString start = today()
                                  .addDays(code.value(QStringLiteral("from")).toInt())
                                  .toString(QStringLiteral("yyyy-MM-dd"));
        const QString end =
            today().addDays(code.value(QStringLiteral("to")).toInt()).toString(QStringLiteral("yyyy-MM-dd"));
        const QString status = code.value(QStringLiteral("status")).toString();
        // Any status other than "0" counts as used whatever the dates; an unused code counts as
        // expired only after its end day, so one not yet valid still counts as unused.
        if (status != u"0")
            ++used;
        else if (now > end)
            ++expired;
        else
            ++unuse;
        sns.append(QJsonObject{{QStringLiteral("sn"), code.value(QStringLiteral("sn"))},
                               {QStringLiteral("start_date"), start},
                               {QStringLiteral("end_date"), end},
                               {QStringLiteral("status"), status}});
    }
    return {{QStringLiteral("name"), merchant.value(QStringLiteral("name"))},
            {QStringLiteral("title"), coupon.value(QStringLiteral("title"))},
            {QStringLiteral("contents"), coupon.value(QStringLiteral("contents"))},
            {QStringLiteral("amount"), coupon.value(QStringLiteral("amount"))},
            {QStringLiteral("imageurl"), coupon.value(QStringLiteral("imageurl"))},
            {QStringLiteral("isalliance"), coupon.value(QStringLiteral("isalliance"))},
            {QStringLiteral("used"), QString::number(used)},
            {QStringLiteral("unuse"), QString::number(unuse)},
            {QStringLiteral("expire"), QString::number(expired)},
            {QStringLiteral("address"), merchant.value(QStringLiteral("address"))},
            {QStringLiteral("tel"), merchant.value(QStringLiteral("tel"))},
            {QStringLiteral("bid"), mine.value(QStringLiteral("bid"))},
            {QStringLiteral("cardnum"), mine.value(QStringLiteral("cardnum"))},
            {QStringLiteral("cardid"), mine.value(QStringLiteral("cardid"))},
            {QStringLiteral("sns"), sns}};
}

ApiReply CouponRoutes::myList(const RecordedRequest &request) const
{
    const QString bid = request.formValue(QStringLiteral("bid")).value_or(QString());
    // "count" is an offset, not a page number: "count" 10 with "limit" 10 gives the 11th to 20th
    // matching coupons. A negative count is read as 0, and a missing or non-positive limit as 10.
    const int count = std::max(0, request.formValue(QStringLiteral("count")).value_or(QString()).toInt());
    int limit = request.formValue(QStringLiteral("limit")).value_or(QString()).toInt();
    if (limit <= 0)
        limit = 10;
    QJsonArray all;
    for (const QJsonValue &mine : m_mine) {
        // An empty "bid" lists every coupon; otherwise only that merchant's.
        if (bid.isEmpty() || mine.toObject().value(QStringLiteral("bid")).toString() == bid)
            all.append(mine);
    }
    QJsonArray rows;
    for (qsizetype i = count; i < all.size() && rows.size() < limit; ++i)
        rows.append(entryShown(all.at(i).toObject()));
    return couponOk({{QStringLiteral("List"), rows}});
}

ApiReply CouponRoutes::byCode(const QJsonObject &params) const
{
    const QString sn = replyText(params.value(QStringLiteral("snid")));
    // The first coupon holding the code wins, and the whole coupon is returned with all its codes,
    // not just the one searched for.
    for (const QJsonValue &mine : m_mine) {
        for (const QJsonValue &code : mine.toObject().value(QStringLiteral("sns")).toArray()) {
            if (code.toObject().value(QStringLiteral("sn")).toString() == sn)
                return couponOk({{QStringLiteral("info"), entryShown(mine.toObject())}});
        }
    }
    return ApiReply::failure(1, QStringLiteral("优惠码不存在"));
}

ApiReply CouponRoutes::give(const RecordedRequest &request)
{
    // Only 11 digits with a leading 1 pass; a prefix or spaces fail the whole match.
    static const QRegularExpression mobilePattern(QStringLiteral("^1\\d{10}$"));
    const QJsonObject params = envelopeParams(request);
    const QString mobile = replyText(params.value(QStringLiteral("mobile")));
    if (!mobilePattern.match(mobile).hasMatch())
        return ApiReply::failure(1, QStringLiteral("手机号码格式不正确"));
    // Codes come as one comma-joined text; empty pieces, as from a trailing comma, are dropped.
    const QStringList given = replyText(params.value(QStringLiteral("sn"))).split(u',', Qt::SkipEmptyParts);
    if (given.isEmpty())
        return ApiReply::failure(2, QStringLiteral("请选择优惠码"));
    const QString now = today().toString(QStringLiteral("yyyy-MM-dd"));
    // Every code must be the resident's and usable today before any goes.
    QJsonArray mine = m_mine;
    // The checks run on the copy `mine`, so any refusal below leaves m_mine unchanged; the copy
    // replaces it only after every check passes.
    QList<QPair<QJsonObject, QJsonObject>> gifts; // the coupon entry and the code
    for (qsizetype i = 0; i < mine.size(); ++i) {
        QJsonObject entry = mine.at(i).toObject();
        QJsonArray kept;
        for (const QJsonValue &value : entry.value(QStringLiteral("sns")).toArray()) {
            const QJsonObject code = value.toObject();
            if (!given.contains(code.value(QStringLiteral("sn")).toString())) {
                kept.append(code);
                continue;
            }
            const QString start = today()
                                      .addDays(code.value(QStringLiteral("from")).toInt())
                                      .toString(QStringLiteral("yyyy-MM-dd"));
            const QString end = today()
                                    .addDays(code.value(QStringLiteral("to")).toInt())
                                    .toString(QStringLiteral("yyyy-MM-dd"));
            // A listed code must be unused and within its dates today: one not yet valid, past its
            // end or already used refuses the whole request.
            if (code.value(QStringLiteral("status")).toString() != u"0" || now < start || now > end)
                return ApiReply::failure(3, QStringLiteral("优惠码不可转赠"));
            gifts.append({entry, code});
        }
        entry.insert(QStringLiteral("sns"), kept);
        mine.replace(i, entry);
    }
    // Every listed code must match a held code: an unknown code, or one listed twice such as
    // "SN1,SN1", leaves fewer matches than pieces and is refused.
    if (gifts.size() != given.size())
        return ApiReply::failure(3, QStringLiteral("优惠码不可转赠"));
    // The codes go to the friend's own coupons, kept with the giver's in the request's one change.
    if (mobile == m_server->accountMobile(request))
        return ApiReply::failure(4, QStringLiteral("不能转赠给自己"));
    // The friend's state is asked of the server by number and by this object's name; a null
    // result, or one that is not a CouponRoutes, is refused as an unregistered number.
    auto *friendsCoupons = dynamic_cast<CouponRoutes *>(m_server->accountKind(mobile, name()));
    if (!friendsCoupons)
        return ApiReply::failure(4, QStringLiteral("该手机号码未注册，无法转赠"));
    // Only now is the giver's list replaced; each gift carries the giver's definition, which the
    // friend takes only when he has none.
    m_mine = mine;
    for (const auto &[entry, code] : std::as_const(gifts)) {
        const QString id = entry.value(QStringLiteral("coupon_id")).toString();
        friendsCoupons->receive(m_definitions.value(id).toObject(), id, entry.value(QStringLiteral("bid")),
                                code);
    }
    return couponOk();
}

} // namespace server
