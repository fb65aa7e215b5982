// The communities a resident may name as his own and the buildings of each, by id, with the names the
// sample's own lists give the app to pick from: the "communitys" of every GET "/1.0/community?region_id=…"
// route and of the community search (GET "/1.0/community/searchCommunity", whose rows the lists may place
// in no region), the "builds" of every GET "/1.0/build?community_id=…" route (each row's "id" and "name"),
// and the regions a community lies in, from that region up the "regions" of the GET "/1.0/region" routes
// (each "?parentid=…" naming the region its rows lie in). Read once from the loaded sample files, so that
// what a resident saves is named as he was shown it.
#pragma once

#include "server/SampleData.h"

#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QString>
#include <optional>

namespace server {

class CommunityPlaces {
public:
    CommunityPlaces() = default;
    explicit CommunityPlaces(const QList<SampleFile> &files);

    // The name of the community `id`; none for an id no community list names.
    std::optional<QString> community(const QString &id) const;
    // The name of the building `buildId` of the community `communityId`; none when that community's
    // building list does not name it (a building of another community included).
    std::optional<QString> building(const QString &communityId, const QString &buildId) const;
    // The regions the community `id` lies in, the outermost first, each {"id", "name"}; empty when the
    // lists do not place it.
    QJsonArray regions(const QString &id) const;

private:
    struct Region {
        QString name;
        QString parent; // empty for a region of the top list
    };

    QHash<QString, QString> m_communities;               // community id → name
    QHash<QString, QString> m_communityRegions;          // community id → the region its list names
    QHash<QString, Region> m_regions;                    // region id → its name and parent
    QHash<QString, QHash<QString, QString>> m_buildings; // community id → building id → name
};

} // namespace server
