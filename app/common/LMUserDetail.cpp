#include "app/common/LMUserDetail.h"

#include "app/common/Defaults.h"
#include "app/common/StoredParkingAddress.h"
#include "platform/foundation/Describe.h"

#include <QCborMap>
#include <QCborValue>
#include <utility>
#include <vector>

namespace {

const QString kUserDetail = QStringLiteral("USER_DETAIL");
const QString kUserId = QStringLiteral("userId");
// The user's mobile number beside the record, where the complaint and repair forms read it.
const QString kUserMobile = QStringLiteral("userMobile");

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
    const std::optional<QByteArray> archive = defaults::data(kUserDetail);
    if (!archive)
        return std::nullopt;
    return initWithCoder(*archive);
}

void LMUserDetail::updateUserDetail(const std::optional<LMUserDetail> &detail)
{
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
