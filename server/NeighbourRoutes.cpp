/*
 * Follows which community the current resident lives in by watching the server's recorded
 * requests, and answers the neighbour-page route from that. `install` loads the
 * mobile-to-community map and the page table, then listens for requests. A successful log-in
 * changes the followed mobile, and an accepted community change rewrites that resident's entry.
 * `saved` and `restore` carry the map and the followed mobile across restarts, and `page` resolves
 * the followed mobile to a community and then to a file.
 */
#include "server/NeighbourRoutes.h"

#include "server/ApiServer.h"
#include "server/SampleFiles.h"

namespace server {

void NeighbourRoutes::install(ApiServer &server, const QJsonObject &seed)
{
    // An empty seed installs nothing: no listener and no "/1.0/linli" route.
    if (seed.isEmpty())
        return;
    const QJsonObject residents = seed.value(QStringLiteral("residents")).toObject();
    for (auto it = residents.constBegin(); it != residents.constEnd(); ++it)
        m_communities.insert(it.key(), it.value().toString());
    m_mobile = seed.value(QStringLiteral("defaultMobile")).toString();
    m_pages = seed.value(QStringLiteral("pages")).toObject();

    // The listener is connected with the server as its context object, so Qt disconnects it when
    // the server is destroyed.
    QObject::connect(&server, &ApiServer::requestRecorded, &server, [this](const RecordedRequest &request) {
        // A refused log-in or address (a "result" above 0) moves nothing.
        if (request.status != 200 || request.result > 0)
            return;
        if (request.method == "POST" && request.path == QLatin1String("/1.0/customer/login")) {
            const QString mobile = request.formValue(QStringLiteral("username")).value_or(QString());
            // A log-in with a number that has no resident entry leaves the followed resident
            // unchanged.
            if (m_communities.contains(mobile))
                m_mobile = mobile;
        } else if (request.method == "PUT" && request.path == QLatin1String("/1.0/customer/community")) {
            const std::optional<QString> community = request.formValue(QStringLiteral("community_id"));
            // An empty "community_id", or a followed mobile with no entry, changes nothing, so
            // residents are never added here.
            if (community && !community->isEmpty() && m_communities.contains(m_mobile))
                m_communities.insert(m_mobile, *community);
        }
    });
    server.on("POST", "/1.0/linli", [this](const RecordedRequest &) { return page(); });
}

QJsonObject NeighbourRoutes::saved() const
{
    // With no residents, nothing is saved, and `restore` then finds nothing to apply.
    if (m_communities.isEmpty())
        return {};
    QJsonObject residents;
    for (auto it = m_communities.constBegin(); it != m_communities.constEnd(); ++it)
        residents.insert(it.key(), it.value());
    return QJsonObject{{QStringLiteral("mobile"), m_mobile}, {QStringLiteral("residents"), residents}};
}

void NeighbourRoutes::restore(const QJsonObject &saved)
{
    const QJsonObject residents = saved.value(QStringLiteral("residents")).toObject();
    // Saved entries overwrite seeded ones for the same mobile, and seeded entries for other
    // numbers stay.
    for (auto it = residents.constBegin(); it != residents.constEnd(); ++it)
        m_communities.insert(it.key(), it.value().toString());
    const QString mobile = saved.value(QStringLiteral("mobile")).toString();
    if (m_communities.contains(mobile))
        m_mobile = mobile;
}

ApiReply NeighbourRoutes::page() const
{
    // A community with no entry in the pages, or with a value that is not a string, gives an empty
    // file name and so the refusal.
    const QString file = m_pages.value(m_communities.value(m_mobile)).toString();
    if (file.isEmpty())
        return ApiReply::failure(1, QStringLiteral("该小区暂未开通邻里圈"));
    const QString url = QLatin1String(kOriginPlaceholder) + QLatin1String(kFilesPrefix) + file;
    return ApiReply::json(QJsonObject{{QStringLiteral("result"), 0}, {QStringLiteral("url"), url}});
}

} // namespace server
