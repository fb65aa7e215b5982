/*
 * Builds lookup tables of communities, their buildings and regions from the replies recorded in
 * sample files, reading only successful GET routes. The query string of each route tells which
 * region a community list belongs to, which parent a region list sits under and which community a
 * building list serves. Lookups then give names by id, and regions() climbs the parent links to
 * give a community's region chain, root first. When an id appears in several replies, the first
 * one read wins.
 */
#include "server/CommunityPlaces.h"

#include "server/BodyDecoding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace server {

namespace {

// The rows' ids and names of the list `key` of a sample reply, in the order given.
QList<QPair<QString, QString>> rowsOf(const ApiReply &reply, const QString &key)
{
    QList<QPair<QString, QString>> rows;
    // Unparseable JSON or a missing key gives an empty list; rows without an id are skipped.
    const QJsonArray list = QJsonDocument::fromJson(reply.body).object().value(key).toArray();
    for (const QJsonValue &row : list) {
        const QString id = row.toObject().value(QStringLiteral("id")).toString();
        const QString name = row.toObject().value(QStringLiteral("name")).toString();
        if (!id.isEmpty())
            rows.append({id, name});
    }
    return rows;
}

} // namespace

CommunityPlaces::CommunityPlaces(const QList<SampleFile> &files)
{
    for (const SampleFile &file : files) {
        for (const SampleRoute &route : file.routes) {
            if (route.method != "GET" || route.reply.status != 200)
                continue;
            // The path before "?" picks the kind of list; the part after it is decoded as a form
            // to read its parameters.
            const QString path = route.path.section(QLatin1Char('?'), 0, 0);
            const TextPairs query = decodeForm(route.path.section(QLatin1Char('?'), 1).toUtf8());
            // The first parameter of that name wins; an absent one gives an empty text.
            const auto queried = [&query](const char *key) {
                for (const auto &[name, value] : query) {
                    if (name == QLatin1String(key))
                        return value;
                }
                return QString();
            };
            if (path == QLatin1String("/1.0/community")) {
                const QString region = queried("region_id");
                for (const auto &[id, name] : rowsOf(route.reply, QStringLiteral("communitys"))) {
                    if (!m_communities.contains(id))
                        m_communities.insert(id, name);
                    // Search results carry no region, so only listings by region fill in a
                    // community's region.
                    if (!region.isEmpty() && !m_communityRegions.contains(id))
                        m_communityRegions.insert(id, region);
                }
            } else if (path == QLatin1String("/1.0/community/searchCommunity")) {
                for (const auto &[id, name] : rowsOf(route.reply, QStringLiteral("communitys"))) {
                    if (!m_communities.contains(id))
                        m_communities.insert(id, name);
                }
            } else if (path == QLatin1String("/1.0/region")) {
                const QString parent = queried("parentid");
                for (const auto &[id, name] : rowsOf(route.reply, QStringLiteral("regions"))) {
                    if (!m_regions.contains(id))
                        m_regions.insert(id, Region{name, parent});
                }
            } else if (path == QLatin1String("/1.0/build")) {
                // Every community_id in the query gets the same buildings.
                for (const auto &[key, community] : query) {
                    if (key != QLatin1String("community_id") || community.isEmpty())
                        continue;
                    // operator[] creates an empty table for a community not seen before.
                    QHash<QString, QString> &buildings = m_buildings[community];
                    for (const auto &[id, name] : rowsOf(route.reply, QStringLiteral("builds"))) {
                        if (!buildings.contains(id))
                            buildings.insert(id, name);
                    }
                }
            }
        }
    }
}

std::optional<QString> CommunityPlaces::community(const QString &id) const
{
    const auto found = m_communities.constFind(id);
    // An empty id is refused even if the table holds an entry under it.
    if (id.isEmpty() || found == m_communities.constEnd())
        return std::nullopt;
    return *found;
}

std::optional<QString> CommunityPlaces::building(const QString &communityId, const QString &buildId) const
{
    const auto community = m_buildings.constFind(communityId);
    // A building is known only under the community whose query listed it.
    if (buildId.isEmpty() || community == m_buildings.constEnd() || !community->contains(buildId))
        return std::nullopt;
    return community->value(buildId);
}

QJsonArray CommunityPlaces::regions(const QString &id) const
{
    QJsonArray chain;
    QString region = m_communityRegions.value(id);
    // A parent seen twice would be a loop in the lists: the chain stops there.
    QSet<QString> seen;
    while (!region.isEmpty() && m_regions.contains(region) && !seen.contains(region)) {
        seen.insert(region);
        const Region found = m_regions.value(region);
        // Prepending while walking up puts the root first: a community in region 3, under 2, under
        // 1, gives 1, 2, 3.
        chain.prepend(QJsonObject{{QStringLiteral("id"), region}, {QStringLiteral("name"), found.name}});
        region = found.parent;
    }
    return chain;
}

} // namespace server
