/*
 * Checks an uploaded portrait in stages, from cheapest to costliest: empty input, byte size, JPEG
 * format, pixel dimensions, and finally a full decode. It also names the stored file from the user
 * id and a digest of the picture's bytes.
 */
#include "server/PortraitPicture.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QImageReader>

namespace server::portrait {

QString refusal(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QStringLiteral("请选择头像图片");
    if (bytes.size() > kBytes)
        return QStringLiteral("头像图片太大，请换一张");
    // QBuffer needs a non-const array to wrap, so the bytes are copied first.
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (reader.format() != "jpeg")
        return QStringLiteral("头像须为JPEG图片");
    // The dimensions come from the image header, so an oversized picture is refused before the
    // full decode below.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kSide || size.height() > kSide)
        return QStringLiteral("头像图片太大，请换一张");
    if (reader.read().isNull())
        return QStringLiteral("头像须为JPEG图片");
    return {};
}

QString fileName(const QString &userId, const QByteArray &bytes)
{
    // The first 16 hex digits of the SHA-256 digest, which is 64 bits, go into the name; identical
    // bytes always give the same name.
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(16);
    return userId + QLatin1Char('-') + QString::fromLatin1(digest) + QStringLiteral(".jpg");
}

} // namespace server::portrait
