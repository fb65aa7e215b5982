#include "app/door/Community.h"

#include "platform/foundation/Describe.h"

namespace {

QString textOf(const QJsonObject &data, const char *key)
{
    const QJsonValue value = data.value(QLatin1String(key));
    return value.isUndefined() || value.isNull() ? QString() : pf::describe(value);
}

} // namespace

Community Community::initWithCommunityData(const QJsonObject &data)
{
    return {textOf(data, "bid"), textOf(data, "cardnum"), textOf(data, "cid"), textOf(data, "householder"),
            textOf(data, "name")};
}

QString Community::cacheKey(const QString &userId)
{
    return QStringLiteral("community_") + userId;
}
