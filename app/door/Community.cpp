/*
 * Builds a Community from one reply element, each field from its key's text, and forms the
 * per-user cache key.
 */
#include "app/door/Community.h"

#include "app/common/ReplyText.h"

Community Community::initWithCommunityData(const QJsonObject &data)
{
    return {ReplyText::of(data, "bid"), ReplyText::of(data, "cardnum"), ReplyText::of(data, "cid"),
            ReplyText::of(data, "householder"), ReplyText::of(data, "name")};
}

QString Community::cacheKey(const QString &userId)
{
    // For user id "42" the key is "community_42".
    return QStringLiteral("community_") + userId;
}
