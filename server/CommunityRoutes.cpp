/*
 * Registers the community lookup route, answering from the CommunityPlaces copy the handler
 * captures by value. A known id yields its id and name, plus region ids taken in order from the
 * outermost region; an unknown or missing id is refused.
 */
#include "server/CommunityRoutes.h"

#include "server/ApiServer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <iterator>

namespace server {

void CommunityRoutes::install(ApiServer &server, const CommunityPlaces &places)
{
    server.on("POST", "/1.0/parvel/communityGetByLumoraID", [places](const RecordedRequest &request) {
        const QString id = request.formValue(QStringLiteral("communityid")).value_or(QString());
        const std::optional<QString> name = places.community(id);
        if (!name)
            return ApiReply::failure(1, QStringLiteral("小区不存在"));
        QJsonObject community{{QStringLiteral("id"), id}, {QStringLiteral("name"), *name}};
        // The regions run from the province inwards.
        const QJsonArray regions = places.regions(id);
        const char *const keys[] = {"provinceid", "cityid", "districtid"};
        // Keys pair with regions by position, so a community placed in only two regions gets
        // "provinceid" and "cityid", and regions past the third are left out.
        for (qsizetype i = 0; i < regions.size() && i < qsizetype(std::size(keys)); ++i)
            community.insert(QLatin1String(keys[i]), regions.at(i).toObject().value(QStringLiteral("id")));
        return ApiReply::json(
            QJsonObject{{QStringLiteral("result"), 0}, {QStringLiteral("community"), community}});
    });
}

} // namespace server
