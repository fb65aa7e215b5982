// The complaint and repair side of the local server, seeded from "state/repairs.json" ("firstPhotoId",
// "firstOrderId"; both count on from there):
//  - POST "/1.0/photo": a multipart upload whose part "file" holds data answers {"ok": "1", "id": <new>};
//    one without it answers {"ok": "0"};
//  - POST "/1.0/repair", "/1.0/complain" and "/1.0/personalRepairsInfo/create": a new order,
//    {"id", "create_time" (now, seconds since 1970), "lucky": "0"}; one without "content" is refused.
#pragma once

#include "server/ApiReply.h"
#include "server/RecordedRequest.h"
#include "server/StateRoutes.h"

namespace server {

class RepairRoutes : public StateRoutes {
public:
    QString name() const override { return QStringLiteral("repairs"); }
    void install(ApiServer &server, const QJsonObject &seed) override;

private:
    ApiReply photo(const RecordedRequest &request);
    ApiReply order(const RecordedRequest &request);

    qint64 m_nextPhoto = 1;
    qint64 m_nextOrder = 1;
};

} // namespace server
