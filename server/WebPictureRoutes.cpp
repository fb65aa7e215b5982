#include "server/WebPictureRoutes.h"

#include "server/ApiServer.h"

namespace server {

void WebPictureRoutes::install(ApiServer &server, const QJsonObject &seed)
{
    Q_UNUSED(seed)
    m_pictures.install(server, 1);
    server.on("POST", "/1.0/activity/postUploadPic", [this](const RecordedRequest &r) { return upload(r); });
}

QJsonObject WebPictureRoutes::saved() const
{
    return QJsonObject{{QStringLiteral("nextPicture"), m_pictures.nextNumber()},
                       {QStringLiteral("pictures"), m_pictures.saved()}};
}

QStringList WebPictureRoutes::pictures(const QJsonObject &saved) const
{
    return PhotoStore::paths(saved.value(QStringLiteral("pictures")).toObject());
}

void WebPictureRoutes::restore(const QJsonObject &saved)
{
    m_pictures.restore(saved.value(QStringLiteral("pictures")).toObject(),
                       saved.value(QStringLiteral("nextPicture")).toInteger(1));
}

ApiReply WebPictureRoutes::upload(const RecordedRequest &request)
{
    const QString text = request.formValue(QStringLiteral("img")).value_or(QString());
    const QByteArray::FromBase64Result jpeg =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Text that is not Base64 is checked as it came, which no JPEG is.
    const PhotoStore::Upload upload = m_pictures.keep(jpeg ? *jpeg : text.toUtf8(), request);
    return ApiReply::json(
        QJsonObject{{QStringLiteral("result"), 0},
                    {QStringLiteral("state"), upload.refusal.isEmpty() ? 1 : 0},
                    {QStringLiteral("msg"), upload.refusal.isEmpty() ? upload.address : upload.refusal}});
}

} // namespace server
