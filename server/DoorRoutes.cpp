/*
 * Serves the door, community and access-grant routes from JSON seeded by install and carried
 * across runs by saved and restore. Each request's resident is found by asker, which merges the
 * seeded residents with the server's account book by mobile number. Applications and grants share
 * one record list: an application has "type" "1" and becomes a grant, "type" "2", when approved,
 * while "isdeleted" marks a grant revoked with "1" and an application declined with "2". Granting,
 * approving and granting again add authorization history entries, and applications and their
 * answers add apply history entries, newest first.
 */
#include "server/DoorRoutes.h"

#include "server/ApiServer.h"

#include <QDateTime>

namespace server {

namespace {

const QString kParvel = QStringLiteral("/1.0/parvel/");

// Form values are trimmed, and a missing one reads as empty text.
QString field(const RecordedRequest &request, const char *key)
{
    return request.formValue(QString::fromLatin1(key)).value_or(QString()).trimmed();
}

QString text(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QString::fromLatin1(key));
    // Seeded values may be numbers or text; a number is compared as its decimal text, so 5 and "5"
    // match.
    return value.isDouble() ? QString::number(value.toDouble()) : value.toString();
}

QString now()
{
    // Times are the system clock in seconds, as text.
    return QString::number(QDateTime::currentSecsSinceEpoch());
}

ApiReply done(QJsonObject reply = {})
{
    reply.insert(QStringLiteral("result"), 0);
    return ApiReply::json(reply);
}

ApiReply refused(const QString &reason)
{
    return ApiReply::failure(DoorRoutes::kRefused, reason);
}

} // namespace

QJsonObject DoorRoutes::saved() const
{
    return QJsonObject{{QStringLiteral("records"), m_records},
                       {QStringLiteral("authHistory"), m_authHistory},
                       {QStringLiteral("applyHistory"), m_applyHistory},
                       {QStringLiteral("nextId"), m_nextId}};
}

void DoorRoutes::restore(const QJsonObject &saved)
{
    m_records = saved.value(QStringLiteral("records")).toArray();
    m_authHistory = saved.value(QStringLiteral("authHistory")).toArray();
    m_applyHistory = saved.value(QStringLiteral("applyHistory")).toArray();
    m_nextId = saved.value(QStringLiteral("nextId")).toInt(m_nextId);
}

void DoorRoutes::install(ApiServer &server, const QJsonObject &seed)
{
    const QJsonObject residents = seed.value(QStringLiteral("residents")).toObject();
    for (auto it = residents.constBegin(); it != residents.constEnd(); ++it) {
        const QJsonObject entry = it.value().toObject();
        // Seeded residents are keyed by mobile number; their cid and name also go into m_people so
        // personName finds them.
        const Resident resident{it.key(), text(entry, "cid"), text(entry, "name"), text(entry, "isgranted"),
                                entry.value(QStringLiteral("communities")).toArray()};
        m_residents.insert(it.key(), resident);
        m_people.insert(resident.cid, resident.name);
    }
    const QJsonObject people = seed.value(QStringLiteral("people")).toObject();
    // Entries of "people" are added after the residents, so for a cid in both, the "people" name
    // wins.
    for (auto it = people.constBegin(); it != people.constEnd(); ++it)
        m_people.insert(it.key(), it.value());
    m_doors = seed.value(QStringLiteral("doors")).toObject();
    m_records = seed.value(QStringLiteral("records")).toArray();
    m_authHistory = seed.value(QStringLiteral("authHistory")).toArray();
    m_applyHistory = seed.value(QStringLiteral("applyHistory")).toArray();

    // The server says whose log-in a request's key belongs to.
    m_server = &server;

    // Each route's path is "/1.0/parvel/" plus its name, so "doorGet" gives "/1.0/parvel/doorGet".
    const auto route = [&server](const char *method, const char *name, auto handler) {
        server.on(method, kParvel + QString::fromLatin1(name), ApiHandler(handler));
    };
    route("POST", "doorGet", [this](const RecordedRequest &r) { return doorGet(r); });
    route("POST", "doorOpen", [this](const RecordedRequest &r) { return doorOpen(r); });
    // Both open routes share one handler and so answer alike.
    route("POST", "doorOpen1", [this](const RecordedRequest &r) { return doorOpen(r); });
    route("GET", "userCommunitylist", [this](const RecordedRequest &r) {
        return done({{QStringLiteral("communitylist"), asker(r).communities}});
    });
    route("GET", "authorizationIsgranted", [this](const RecordedRequest &r) {
        return done({{QStringLiteral("isgranted"), asker(r).isgranted}});
    });
    route("GET", "authorizationGetList4topByToID", [this](const RecordedRequest &r) {
        return done({{QStringLiteral("list"), listWhere("toid", asker(r).cid)}});
    });
    route("GET", "authorizationGetList4top", [this](const RecordedRequest &r) {
        return done({{QStringLiteral("list"), listWhere("fromid", asker(r).cid)}});
    });
    route("POST", "applyApply4mobile", [this](const RecordedRequest &r) { return applyByMobile(r); });
    route("POST", "applyApply1", [this](const RecordedRequest &r) { return applyByCid(r); });
    route("POST", "applyApprove", [this](const RecordedRequest &r) { return approve(r); });
    route("POST", "authorizationAuthorize4mobile",
          [this](const RecordedRequest &r) { return grantByMobile(r); });
    route("POST", "authorizationAuthorize", [this](const RecordedRequest &r) { return grantAgain(r); });
    route("POST", "authorizationUnauthorize", [this](const RecordedRequest &r) { return revoke(r); });
    route("POST", "applyGethistorylist", [this](const RecordedRequest &r) { return applyHistory(r); });
    route("POST", "authorizationGethistorylist", [this](const RecordedRequest &r) { return authHistory(r); });
}

DoorRoutes::Resident DoorRoutes::asker(const RecordedRequest &request) const
{
    // With no server or no matching resident, the asker is an empty Resident, whose empty cid
    // makes the routes below refuse or list nothing.
    return residentByMobile(m_server ? m_server->accountMobile(request) : QString()).value_or(Resident{});
}

std::optional<DoorRoutes::Resident> DoorRoutes::residentByMobile(const QString &mobile) const
{
    const std::optional<AccountBook::Resident> account =
        m_server ? m_server->accountBook().resident(mobile) : std::nullopt;
    const auto seeded = m_residents.constFind(mobile);
    if (seeded == m_residents.constEnd() && !account)
        return std::nullopt;
    // A resident known only to the account book gets "isgranted" "0" and no communities, so he can
    // apply but not grant; his name falls back to his mobile number.
    if (seeded == m_residents.constEnd())
        return Resident{
            mobile, account->id, account->name.isEmpty() ? mobile : account->name, QStringLiteral("0"), {}};
    Resident resident = *seeded;
    // For a seeded resident, a non-empty account book name replaces the seeded one; his grant
    // right and communities stay as seeded.
    if (account && !account->name.isEmpty())
        resident.name = account->name;
    return resident;
}

QString DoorRoutes::personName(const QString &cid) const
{
    // A cid belonging to an account is named through that account's mobile number, so the account
    // name wins as in residentByMobile; other cids use the seeded "people" names, empty when
    // unknown.
    if (const std::optional<AccountBook::Resident> account =
            m_server ? m_server->accountBook().residentWithId(cid) : std::nullopt) {
        return residentByMobile(account->mobile)->name;
    }
    return m_people.value(cid).toString();
}

QJsonObject DoorRoutes::grantableCommunity(const Resident &resident, const QString &bid) const
{
    // Only a resident with "isgranted" "1" may grant, and only for a community in his own list
    // whose "bid" matches; an empty bid never matches.
    if (resident.isgranted != QLatin1String("1") || bid.isEmpty())
        return {};
    for (const QJsonValue &community : resident.communities) {
        if (text(community.toObject(), "bid") == bid)
            return community.toObject();
    }
    return {};
}

QJsonArray DoorRoutes::listWhere(const char *side, const QString &cid) const
{
    QJsonArray list;
    for (const QJsonValue &record : m_records) {
        // An empty cid lists nothing, so a resident who is not logged in sees no records.
        if (!cid.isEmpty() && text(record.toObject(), side) == cid)
            list.append(record);
    }
    return list;
}

QString DoorRoutes::nextId()
{
    // Each call hands out the current number and advances the counter, which saved and restore
    // carry across runs.
    return QString::number(m_nextId++);
}

void DoorRoutes::addAuthHistory(const QJsonObject &record)
{
    // Newest first; the entry copies the record's sides, community and user type, stamped with the
    // time of the change.
    m_authHistory.prepend(
        QJsonObject{{QStringLiteral("fromid"), record.value(QStringLiteral("fromid"))},
                    {QStringLiteral("toid"), record.value(QStringLiteral("toid"))},
                    {QStringLiteral("bid"), record.value(QStringLiteral("bid"))},
                    {QStringLiteral("modifiedtime"), now()},
                    {QStringLiteral("usertype"), record.value(QStringLiteral("usertype"))}});
}

void DoorRoutes::addApplyHistory(const QString &fromid, const QString &toid, const QString &status)
{
    m_applyHistory.prepend(QJsonObject{{QStringLiteral("fromid"), fromid},
                                       {QStringLiteral("toid"), toid},
                                       {QStringLiteral("modifiedtime"), now()},
                                       {QStringLiteral("status"), status}});
}

ApiReply DoorRoutes::doorGet(const RecordedRequest &request) const
{
    const QJsonObject door = m_doors.value(field(request, "qrcode")).toObject();
    if (door.isEmpty())
        return refused(QStringLiteral("门禁不存在"));
    return done({{QStringLiteral("door"),
                  QJsonObject{{QStringLiteral("address"), door.value(QStringLiteral("address"))},
                              {QStringLiteral("name"), door.value(QStringLiteral("name"))}}}});
}

ApiReply DoorRoutes::doorOpen(const RecordedRequest &request) const
{
    const QJsonObject door = m_doors.value(field(request, "qrcode")).toObject();
    if (door.isEmpty())
        return refused(QStringLiteral("无效的门禁二维码"));
    const QString refusal = text(door, "refusal");
    if (!refusal.isEmpty())
        return refused(refusal);
    return done();
}

ApiReply DoorRoutes::apply(const Resident &from, const QString &toCid, const QString &memo)
{
    // An asker who is not logged in has no cid and is refused before anything is recorded.
    if (from.cid.isEmpty())
        return refused(QStringLiteral("请先登录"));
    if (toCid == from.cid)
        return refused(QStringLiteral("不能向自己申请授权"));
    // The person asked must have a name, from an account or the seeded people; an unknown cid has
    // none and is refused.
    const QString toName = personName(toCid);
    if (toName.isEmpty())
        return refused(QStringLiteral("该用户不存在"));
    // The one who answers is the record's "from" side; the applicant its "to" side.
    m_records.prepend(QJsonObject{{QStringLiteral("id"), nextId()},
                                  {QStringLiteral("type"), QStringLiteral("1")},
                                  {QStringLiteral("isdeleted"), QStringLiteral("0")},
                                  {QStringLiteral("usertype"), QStringLiteral("0")},
                                  {QStringLiteral("fromid"), toCid},
                                  {QStringLiteral("fromname"), toName},
                                  {QStringLiteral("toid"), from.cid},
                                  {QStringLiteral("toname"), from.name},
                                  {QStringLiteral("cid"), toCid},
                                  {QStringLiteral("bid"), QString()},
                                  {QStringLiteral("name"), QString()},
                                  {QStringLiteral("creationtime"), now()},
                                  {QStringLiteral("memo"), memo}});
    // The apply history entry has status "0", before any answer, with the same sides as the
    // record.
    addApplyHistory(toCid, from.cid, QStringLiteral("0"));
    return done();
}

ApiReply DoorRoutes::applyByMobile(const RecordedRequest &request)
{
    const std::optional<Resident> to = residentByMobile(field(request, "account"));
    if (!to)
        return refused(QStringLiteral("该手机号码尚未注册"));
    // Applying by mobile number needs that number to be a resident, seeded or with an account; the
    // target is then addressed by his cid.
    return apply(asker(request), to->cid, field(request, "memo"));
}

ApiReply DoorRoutes::applyByCid(const RecordedRequest &request)
{
    return apply(asker(request), field(request, "cid"), field(request, "memo"));
}

ApiReply DoorRoutes::approve(const RecordedRequest &request)
{
    const Resident me = asker(request);
    const QString applyId = field(request, "applyid");
    const QString answer = field(request, "approve");
    for (qsizetype i = 0; i < m_records.size(); ++i) {
        QJsonObject record = m_records.at(i).toObject();
        if (text(record, "id") != applyId)
            continue;
        // Only the person the application was sent to, its "fromid", may answer it, and only while
        // it is an application; a record already approved has "type" "2" and is refused.
        if (text(record, "type") != QLatin1String("1") || me.cid.isEmpty() ||
            text(record, "fromid") != me.cid)
            return refused(QStringLiteral("该申请不是发给您的"));
        // The approver also needs the right to grant for the community named by "bid", whose id
        // and name the grant takes.
        const QJsonObject community = grantableCommunity(me, field(request, "bid"));
        if (community.isEmpty())
            return refused(QStringLiteral("您没有该小区的授权权限"));
        // Approving, "1", turns the record into an active grant of that community with the given
        // user type; declining, "2", only marks it; any other answer changes nothing.
        if (answer == QLatin1String("1")) {
            record.insert(QStringLiteral("type"), QStringLiteral("2"));
            record.insert(QStringLiteral("isdeleted"), QStringLiteral("0"));
            record.insert(QStringLiteral("usertype"), field(request, "usertype"));
            record.insert(QStringLiteral("bid"), community.value(QStringLiteral("bid")));
            record.insert(QStringLiteral("name"), community.value(QStringLiteral("name")));
            addAuthHistory(record);
        } else if (answer == QLatin1String("2")) {
            record.insert(QStringLiteral("isdeleted"), QStringLiteral("2"));
        } else {
            return refused(QStringLiteral("无效的批复"));
        }
        // Both answers are logged in the apply history, with the answer as status and the record's
        // sides kept.
        addApplyHistory(text(record, "fromid"), text(record, "toid"), answer);
        m_records.replace(i, record);
        return done();
    }
    return refused(QStringLiteral("该申请不存在"));
}

ApiReply DoorRoutes::grantByMobile(const RecordedRequest &request)
{
    const Resident me = asker(request);
    // A direct grant needs the granter's right for the community and a registered receiver other
    // than himself.
    const QJsonObject community = grantableCommunity(me, field(request, "bid"));
    if (community.isEmpty())
        return refused(QStringLiteral("您没有该小区的授权权限"));
    const std::optional<Resident> to = residentByMobile(field(request, "mobile"));
    if (!to)
        return refused(QStringLiteral("该手机号码尚未注册"));
    if (to->cid == me.cid)
        return refused(QStringLiteral("不能授权给自己"));
    // Unlike an application, here the granter is the "from" side, and the record starts as an
    // active grant.
    const QJsonObject record{{QStringLiteral("id"), nextId()},
                             {QStringLiteral("type"), QStringLiteral("2")},
                             {QStringLiteral("isdeleted"), QStringLiteral("0")},
                             {QStringLiteral("usertype"), field(request, "usertype")},
                             {QStringLiteral("fromid"), me.cid},
                             {QStringLiteral("fromname"), me.name},
                             {QStringLiteral("toid"), to->cid},
                             {QStringLiteral("toname"), to->name},
                             {QStringLiteral("cid"), me.cid},
                             {QStringLiteral("bid"), community.value(QStringLiteral("bid"))},
                             {QStringLiteral("name"), community.value(QStringLiteral("name"))},
                             {QStringLiteral("creationtime"), now()},
                             {QStringLiteral("memo"), field(request, "memo")}};
    m_records.prepend(record);
    addAuthHistory(record);
    return done();
}

ApiReply DoorRoutes::grantAgain(const RecordedRequest &request)
{
    const Resident me = asker(request);
    const QJsonObject community = grantableCommunity(me, field(request, "bid"));
    if (community.isEmpty())
        return refused(QStringLiteral("您没有该小区的授权权限"));
    const QString toid = field(request, "toid");
    // The grant of his to that person that lapsed, else any grant of his to that person.
    qsizetype found = -1;
    for (qsizetype i = 0; i < m_records.size(); ++i) {
        const QJsonObject record = m_records.at(i).toObject();
        if (text(record, "type") != QLatin1String("2") || me.cid.isEmpty() ||
            text(record, "fromid") != me.cid || toid.isEmpty() || text(record, "toid") != toid)
            continue;
        // The first revoked grant from the asker to "toid" wins and stops the search; if none is
        // revoked, the first matching grant is reused. With an active grant at index 0 and a
        // revoked one at index 3, index 3 is chosen.
        if (found < 0 || text(record, "isdeleted") == QLatin1String("1"))
            found = i;
        if (text(record, "isdeleted") == QLatin1String("1"))
            break;
    }
    if (found < 0)
        return refused(QStringLiteral("您没有授权过该用户"));
    QJsonObject record = m_records.at(found).toObject();
    // The chosen grant becomes active again, takes this request's community and user type, and is
    // logged as a grant.
    record.insert(QStringLiteral("isdeleted"), QStringLiteral("0"));
    record.insert(QStringLiteral("usertype"), field(request, "usertype"));
    record.insert(QStringLiteral("bid"), community.value(QStringLiteral("bid")));
    record.insert(QStringLiteral("name"), community.value(QStringLiteral("name")));
    m_records.replace(found, record);
    addAuthHistory(record);
    return done();
}

ApiReply DoorRoutes::revoke(const RecordedRequest &request)
{
    const Resident me = asker(request);
    const QString aid = field(request, "aid");
    for (qsizetype i = 0; i < m_records.size(); ++i) {
        QJsonObject record = m_records.at(i).toObject();
        if (text(record, "id") != aid)
            continue;
        // Only the granter may revoke, and only a grant; an application id is refused the same
        // way.
        if (text(record, "type") != QLatin1String("2") || me.cid.isEmpty() ||
            text(record, "fromid") != me.cid)
            return refused(QStringLiteral("该授权不是您授予的"));
        // Revoking only marks the record; it stays in the lists and can be granted again.
        record.insert(QStringLiteral("isdeleted"), QStringLiteral("1"));
        m_records.replace(i, record);
        return done();
    }
    return refused(QStringLiteral("该授权不存在"));
}

ApiReply DoorRoutes::applyHistory(const RecordedRequest &request) const
{
    const QString me = asker(request).cid;
    const QString fromid = field(request, "fromid");
    QJsonArray list;
    for (const QJsonValue &entry : m_applyHistory) {
        const QJsonObject item = entry.toObject();
        // Lists the asker's own applications to "fromid" and their answers, the asker being the
        // "toid" side.
        if (!me.isEmpty() && text(item, "toid") == me && text(item, "fromid") == fromid)
            list.append(item);
    }
    return done({{QStringLiteral("list"), list}});
}

ApiReply DoorRoutes::authHistory(const RecordedRequest &request) const
{
    const QString me = asker(request).cid;
    const QString fromid = field(request, "fromid");
    const QString toid = field(request, "toid");
    // The asker must be one of the two sides asked about; anyone else, or someone not logged in,
    // is refused.
    if (me.isEmpty() || (me != fromid && me != toid))
        return refused(QStringLiteral("无权查看该授权记录"));
    const QString bid = field(request, "bid");
    QJsonArray list;
    for (const QJsonValue &entry : m_authHistory) {
        const QJsonObject item = entry.toObject();
        // Entries must match both sides and the community exactly, so an empty "bid" matches only
        // entries with an empty bid.
        if (text(item, "fromid") == fromid && text(item, "toid") == toid && text(item, "bid") == bid)
            list.append(item);
    }
    return done({{QStringLiteral("list"), list}});
}

} // namespace server
