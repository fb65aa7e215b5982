// The pictures the resident's web pages upload through the app (its web container's photo bridge):
//  - POST "/1.0/activity/postUploadPic" ("name", the file's name, and "img", the JPEG in Base64): keeps a
//    picture UploadedPicture takes (PhotoStore: served unsigned under "/photos/"; the 30 latest are kept,
//    one more drops the oldest) and answers {"result": 0, "state": 1, "msg": <its address>}, which the app
//    hands to the page; any other is refused with {"result": 0, "state": 0, "msg": <why, in words>},
//    keeping nothing: the app tells the page of a refusal by "state" 0 only (a "result" other than 0 it
//    takes for a failed request, which leaves the page waiting).
#pragma once

#include "server/PhotoStore.h"
#include "server/StateRoutes.h"

namespace server {

class WebPictureRoutes : public StateRoutes {
public:
    QString name() const override { return QStringLiteral("webpictures"); }
    void install(ApiServer &server, const QJsonObject &seed) override;
    QJsonObject saved() const override;
    void restore(const QJsonObject &saved) override;
    QStringList pictures(const QJsonObject &saved) const override;

private:
    ApiReply upload(const RecordedRequest &request);

    PhotoStore m_pictures{QStringLiteral("w"), QStringLiteral("图片"), 30};
};

} // namespace server
