#include "server/RepairRoutes.h"

#include "server/ApiServer.h"

#include <QDateTime>

namespace server {

void RepairRoutes::install(ApiServer &server, const QJsonObject &seed)
{
    m_nextPhoto = seed.value(QStringLiteral("firstPhotoId")).toInteger(1);
    m_nextOrder = seed.value(QStringLiteral("firstOrderId")).toInteger(1);
    server.on("POST", "/1.0/photo", [this](const RecordedRequest &r) { return photo(r); });
    for (const char *path : {"/1.0/repair", "/1.0/complain", "/1.0/personalRepairsInfo/create"})
        server.on("POST", QString::fromLatin1(path), [this](const RecordedRequest &r) { return order(r); });
}

ApiReply RepairRoutes::photo(const RecordedRequest &request)
{
    for (const RecordedPart &part : request.parts) {
        if (part.name == QLatin1String("file") && !part.data.isEmpty())
            return ApiReply::json(QJsonObject{{QStringLiteral("ok"), QStringLiteral("1")},
                                              {QStringLiteral("id"), QString::number(m_nextPhoto++)}});
    }
    return ApiReply::json(QJsonObject{{QStringLiteral("ok"), QStringLiteral("0")}});
}

ApiReply RepairRoutes::order(const RecordedRequest &request)
{
    if (request.formValue(QStringLiteral("content")).value_or(QString()).isEmpty())
        return ApiReply::failure(1, QStringLiteral("请填写内容"));
    return ApiReply::json(
        QJsonObject{{QStringLiteral("id"), QString::number(m_nextOrder++)},
                    {QStringLiteral("create_time"), QString::number(QDateTime::currentSecsSinceEpoch())},
                    {QStringLiteral("lucky"), QStringLiteral("0")}});
}

} // namespace server
