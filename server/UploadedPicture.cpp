#include "server/UploadedPicture.h"

#include "platform/foundation/JpegCheck.h"

#include <QCryptographicHash>

namespace server::picture {

QString refusal(const QByteArray &bytes, const QString &what)
{
    if (bytes.isEmpty())
        return QStringLiteral("请选择%1").arg(what);
    const QString tooLarge = QStringLiteral("%1太大，请换一张").arg(what);
    if (bytes.size() > kBytes)
        return tooLarge;
    const QString notJpeg = QStringLiteral("%1须为JPEG图片").arg(what);
    if (!bytes.startsWith("\xFF\xD8\xFF"))
        return notJpeg;
    switch (pf::JpegCheck::check(bytes, kSide)) {
    case pf::JpegCheck::Verdict::Whole:
        break;
    case pf::JpegCheck::Verdict::TooLarge:
        return tooLarge;
    case pf::JpegCheck::Verdict::Broken:
        return QStringLiteral("%1不完整，请重新选择").arg(what);
    }
    return {};
}

QString fileName(const QString &owner, const QByteArray &bytes)
{
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(16);
    return owner + QLatin1Char('-') + QString::fromLatin1(digest) + QStringLiteral(".jpg");
}

bool namesBytes(const QString &name, const QByteArray &bytes)
{
    return name.endsWith(fileName(QString(), bytes));
}

} // namespace server::picture
