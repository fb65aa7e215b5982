// One community in which the resident may grant door access, from an element of "communitylist".
#pragma once

#include <QJsonObject>
#include <QString>

struct Community {
    QString bid;
    QString cardnum;
    QString cid; // the resident's customer id there; the hub keeps it as `toid`
    QString householder;
    QString name;
    bool selected = false;

    static Community initWithCommunityData(const QJsonObject &data);
    // The cache key of the resident's communities: "community_" and the user id.
    static QString cacheKey(const QString &userId);
};
