/*
 * Keeps the door-open health list as one CBOR-encoded array of maps, each holding a path name, a
 * healthy flag and the time in seconds of its last report. Every read and write handles the whole
 * array at once. randomUrl picks among entries that are healthy, or whose failure is at least
 * kRetryInterval old, and falls back to kFirstPath. updateServer stamps one entry with a new flag
 * and time. scanningOpenDoorWithQRCode posts to whatever url it is given, so failover only works
 * when that url comes from randomUrl and its outcome is passed back to updateServer.
 */
#include "app/net/LMDoorAPI.h"

#include "app/common/Defaults.h"
#include "app/net/ApiSupport.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Random.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>

namespace {

// Keys inside each entry map; isCandidate, randomUrl and updateServer look entries up by these, so
// renaming one leaves any list already stored unreadable by key.
const QString kName = QStringLiteral("name");
const QString kStatus = QStringLiteral("status");
const QString kDate = QStringLiteral("date");

// Both known paths are marked healthy and stamped now, so a fresh or reset list offers both to
// randomUrl.
QCborArray defaultList()
{
    const double now = pf::Date::now().secondsSince1970();
    QCborArray list;
    for (const QString &path : {LMDoorAPI::kFirstPath, LMDoorAPI::kSecondPath})
        list.append(QCborMap{{kName, path}, {kStatus, true}, {kDate, now}});
    return list;
}

// Overwrites the stored bytes with the whole array; there is no per-entry write.
void storeList(const QCborArray &list)
{
    defaults::setData(LMDoorAPI::kHealthListKey, QCborValue(list).toCbor());
}

// The stored list. A missing list, and one that cannot be read, is replaced by the default list, so a
// damaged entry never turns failover off for good.
QCborArray healthList()
{
    if (const std::optional<QByteArray> archive = defaults::data(LMDoorAPI::kHealthListKey)) {
        QCborParserError error;
        const QCborValue value = QCborValue::fromCbor(*archive, &error);
        // Only the top level is checked here; entries that are not maps, or lack fields, stay in
        // the list and are dealt with by randomUrl and isCandidate.
        if (error.error == QCborError::NoError && value.isArray())
            return value.toArray();
    }
    const QCborArray list = defaultList();
    storeList(list);
    return list;
}

// A healthy entry always qualifies. A failed one qualifies again once kRetryInterval seconds have
// passed since its date: failed at 1000, it is skipped at 2799 (1799 s) and offered at 2800. A
// non-bool status counts as failed, and a failed entry with no numeric date is not offered until
// updateServer rewrites it.
bool isCandidate(const QCborMap &entry, double now)
{
    if (entry.value(kStatus).toBool(false))
        return true;
    const QCborValue date = entry.value(kDate);
    if (!date.isDouble() && !date.isInteger())
        return false;
    return now - date.toDouble() >= LMDoorAPI::kRetryInterval;
}

} // namespace

QString LMDoorAPI::randomUrl()
{
    const QCborArray list = healthList();
    const double now = pf::Date::now().secondsSince1970();
    QList<QCborMap> candidates;
    for (const QCborValue &entry : list) {
        if (entry.isMap() && isCandidate(entry.toMap(), now))
            candidates.append(entry.toMap());
    }
    // Nothing is eligible, for example when both paths failed within the interval, so the first
    // path is returned instead of an empty string.
    if (candidates.isEmpty())
        return kFirstPath;
    // A single candidate skips the random draw; with two candidates and next() returning 7, 7 % 2
    // = 1 picks the second.
    const QCborMap chosen = candidates.size() == 1
                                ? candidates.first()
                                : candidates.at(pf::Random::shared().next() % candidates.size());
    const QCborValue name = chosen.value(kName);
    return name.isString() ? name.toString() : kFirstPath;
}

void LMDoorAPI::updateServer(const QString &path, bool status)
{
    // A blank or whitespace-only path returns before the list is loaded, so nothing is written.
    if (path.trimmed().isEmpty())
        return;
    QCborArray list = healthList();
    // Only the first entry whose name equals path is changed; an unknown path changes nothing, yet
    // the list is still written back.
    for (qsizetype i = 0; i < list.size(); ++i) {
        QCborMap entry = list.at(i).toMap();
        if (entry.value(kName).toString() != path)
            continue;
        entry.insert(kStatus, status);
        // A success also restamps the date, though isCandidate reads the date only while the
        // status is false.
        entry.insert(kDate, pf::Date::now().secondsSince1970());
        list[i] = entry;
        break;
    }
    storeList(list);
}

QString LMDoorAPI::scanningDoorGetWithQRCode(const QString &qrCode, QObject *context, Suc blockSuc,
                                             Failure blockFailed)
{
    return api::post("/1.0/parvel/doorGet", {{"qrcode", qrCode}}, {context, blockSuc, blockFailed});
}

QString LMDoorAPI::scanningOpenDoorWithQRCode(const QString &qrCode, const QString &url, QObject *context,
                                              Suc blockSuc, Failure blockFailed)
{
    // The url is posted to unchanged; use the value from randomUrl and report the result through
    // updateServer with that same string.
    return api::post(url, {{"qrcode", qrCode}}, {context, blockSuc, blockFailed});
}
