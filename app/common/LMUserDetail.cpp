#include "app/common/LMUserDetail.h"

#include "app/common/Defaults.h"
#include "app/common/StoredParkingAddress.h"
#include "platform/foundation/CredentialStore.h"
#include "platform/foundation/Describe.h"
#include "platform/foundation/Log.h"

#include <QCborMap>
#include <QCborStreamReader>
#include <QCborValue>
#include <utility>
#include <vector>

namespace {

const QString kUserDetail = QStringLiteral("USER_DETAIL");
const QString kUserId = QStringLiteral("userId");
// The user's mobile number beside the record, where the complaint and repair forms read it.
const QString kUserMobile = QStringLiteral("userMobile");
// Set when a damaged record logged the resident out, until the log-in screen has said so.
const QString kLogInUnreadable = QStringLiteral("storedLogInUnreadable");

using Field = std::pair<const char *, QString LMUserDetail::*>;

// The archived fields, in archive order. `showInNeighbor` is kept too, so a record read back from the
// store still says whether the user shows among the neighbours.
const std::vector<Field> &archivedFields()
{
    static const std::vector<Field> fields{
        {"model", &LMUserDetail::model},
        {"ID", &LMUserDetail::ID},
        {"username", &LMUserDetail::username},
        {"mobile", &LMUserDetail::mobile},
        {"buildName", &LMUserDetail::buildName},
        {"build_id", &LMUserDetail::build_id},
        {"communityName", &LMUserDetail::communityName},
        {"community_id", &LMUserDetail::community_id},
        {"nickname", &LMUserDetail::nickname},
        {"room", &LMUserDetail::room},
        {"portraitUrl", &LMUserDetail::portraitUrl},
        {"chatName", &LMUserDetail::chatName},
        {"name", &LMUserDetail::name},
        {"showInNeighbor", &LMUserDetail::showInNeighbor},
    };
    return fields;
}

QString LMUserDetail::*replyField(const QString &key)
{
    static const std::vector<Field> renamed{
        {"id", &LMUserDetail::ID},
        {"build_name", &LMUserDetail::buildName},
        {"community_name", &LMUserDetail::communityName},
        {"is_show_in_neighbor", &LMUserDetail::showInNeighbor},
    };
    for (const auto &[name, field] : renamed) {
        if (key == QLatin1String(name))
            return field;
    }
    for (const auto &[name, field] : archivedFields()) {
        if (key == QLatin1String(name))
            return field;
    }
    return nullptr;
}

} // namespace

LMUserDetail LMUserDetail::userDetailWithDic(const QJsonObject &dictionary)
{
    LMUserDetail detail;
    for (auto it = dictionary.constBegin(); it != dictionary.constEnd(); ++it) {
        QString LMUserDetail::*field = replyField(it.key());
        const QJsonValue value = it.value();
        if (field == nullptr || value.isNull() || value.isUndefined())
            continue;
        detail.*field = pf::describe(value);
    }
    return detail;
}

std::optional<LMUserDetail> LMUserDetail::getUserDetail()
{
    // A settings file found damaged is said on the log-in screen when it lost the record; when the
    // record survived, the resident stays logged in and nothing needs saying.
    const bool settingsDamaged = defaults::takeSettingsDamage();
    const std::optional<QByteArray> archive = defaults::data(kUserDetail);
    if (!archive) {
        if (!defaults::value(kUserDetail).isUndefined()) {
            pf::log("The stored user record is of another kind than an archive: the resident is logged out");
            updateUserDetail(std::nullopt);
            defaults::setValue(kLogInUnreadable, true);
        } else if (settingsDamaged) {
            defaults::setValue(kLogInUnreadable, true);
        }
        return std::nullopt;
    }
    if (std::optional<LMUserDetail> detail = initWithCoder(*archive))
        return detail;
    // A damaged record: the fields read before the damage stay when they still name the user; either
    // way the record is written again (or removed), so this is said once.
    QStringList kept;
    const std::optional<LMUserDetail> salvaged = readableFields(*archive, &kept);
    if (salvaged && !salvaged->ID.isEmpty()) {
        pf::log("The stored user record is damaged: the fields %@ could still be read, the others are lost",
                kept.join(QStringLiteral(", ")));
        defaults::setData(kUserDetail, salvaged->encodeWithCoder());
        return salvaged;
    }
    pf::log("The stored user record is damaged and names no user: the resident is logged out");
    updateUserDetail(std::nullopt);
    defaults::setValue(kLogInUnreadable, true);
    return std::nullopt;
}

bool LMUserDetail::takeLogInUnreadable()
{
    const bool credentials = pf::CredentialStore::shared().takeDamageNotice();
    const bool record = defaults::value(kLogInUnreadable).toBool(false);
    if (record)
        defaults::remove(kLogInUnreadable);
    return credentials || record;
}

std::optional<LMUserDetail> LMUserDetail::readableFields(const QByteArray &archive, QStringList *kept)
{
    QCborStreamReader reader(archive);
    if (!reader.isMap() || !reader.enterContainer())
        return std::nullopt;
    // A text as a whole, or nothing when the archive ends or breaks inside it.
    const auto text = [&reader]() -> std::optional<QString> {
        if (!reader.isString())
            return std::nullopt;
        QString whole;
        for (auto chunk = reader.readString(); chunk.status != QCborStreamReader::EndOfString;
             chunk = reader.readString()) {
            if (chunk.status != QCborStreamReader::Ok)
                return std::nullopt;
            whole += chunk.data;
        }
        return whole;
    };
    LMUserDetail detail;
    while (reader.lastError() == QCborError::NoError && reader.hasNext()) {
        const std::optional<QString> name = text();
        if (!name)
            break;
        if (!reader.isString()) {
            if (!reader.next())
                break;
            continue;
        }
        const std::optional<QString> value = text();
        if (!value)
            break;
        for (const auto &[known, field] : archivedFields()) {
            if (*name == QLatin1String(known)) {
                detail.*field = *value;
                kept->append(*name);
            }
        }
    }
    if (kept->isEmpty())
        return std::nullopt;
    return detail;
}

namespace {

quint64 &generation()
{
    static quint64 residents = 1;
    return residents;
}

} // namespace

quint64 LMUserDetail::residentGeneration()
{
    return generation();
}

void LMUserDetail::updateUserDetail(const std::optional<LMUserDetail> &detail)
{
    const bool stored = !defaults::value(kUserDetail).isUndefined();
    const QString storedId = defaults::value(kUserId).toString();
    if (stored && (!detail || (!detail->ID.isEmpty() && !storedId.isEmpty() && detail->ID != storedId)))
        ++generation();
    // The user's id goes with the record under "userId", which keeps each user's community search
    // history apart.
    if (!detail) {
        defaults::remove(kUserDetail);
        defaults::remove(kUserId);
        defaults::remove(kUserMobile);
        // The stored parking address is the leaving resident's: the next one must not see or pay
        // against it.
        StoredParkingAddress::clear();
        return;
    }
    defaults::setData(kUserDetail, detail->encodeWithCoder());
    if (detail->ID.isEmpty())
        defaults::remove(kUserId);
    else
        defaults::setValue(kUserId, detail->ID);
    if (detail->mobile.isEmpty())
        defaults::remove(kUserMobile);
    else
        defaults::setValue(kUserMobile, detail->mobile);
}

bool LMUserDetail::isLogin()
{
    return getUserDetail().has_value();
}

QByteArray LMUserDetail::encodeWithCoder() const
{
    QCborMap map;
    for (const auto &[name, field] : archivedFields()) {
        if (!(this->*field).isNull())
            map.insert(QLatin1String(name), this->*field);
    }
    return QCborValue(map).toCbor();
}

std::optional<LMUserDetail> LMUserDetail::initWithCoder(const QByteArray &archive)
{
    QCborParserError error;
    const QCborValue value = QCborValue::fromCbor(archive, &error);
    if (error.error != QCborError::NoError || !value.isMap())
        return std::nullopt;
    const QCborMap map = value.toMap();
    LMUserDetail detail;
    for (const auto &[name, field] : archivedFields()) {
        const QCborValue entry = map.value(QLatin1String(name));
        if (entry.isString())
            detail.*field = entry.toString();
    }
    return detail;
}
