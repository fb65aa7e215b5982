#include "server/UploadedPicture.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <optional>

namespace server::picture {

namespace {

constexpr quint8 kMarker = 0xFF;
constexpr quint8 kStartOfImage = 0xD8;
constexpr quint8 kEndOfImage = 0xD9;
constexpr quint8 kStartOfScan = 0xDA;

// The frame headers (SOF0 to SOF15) that give the picture's size; 0xC4, 0xC8 and 0xCC are other segments.
bool isFrameHeader(quint8 marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers that stand alone, without a length: the restarts and TEM.
bool standsAlone(quint8 marker)
{
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

// The picture's size from its frame header when `bytes` is a whole JPEG: from its start-of-image marker
// every segment runs complete, a frame header comes before the first scan, each scan's coded data runs on
// to the next marker, and the end-of-image marker follows the last one (what comes after it is never
// read). Nothing when the data ends before that marker, as a picture cut short does.
std::optional<QSize> wholeJpegSize(const QByteArray &bytes)
{
    const qsizetype end = bytes.size();
    const auto at = [&bytes](qsizetype i) { return quint8(bytes.at(i)); };
    const auto twoBytes = [&at](qsizetype i) { return int(at(i)) << 8 | at(i + 1); };
    if (end < 4 || at(0) != kMarker || at(1) != kStartOfImage)
        return std::nullopt;
    QSize size;
    bool scanned = false;
    qsizetype i = 2;
    while (i < end) {
        if (at(i) != kMarker)
            return std::nullopt;
        while (i < end && at(i) == kMarker) // fill bytes may come before a marker
            ++i;
        if (i == end)
            return std::nullopt;
        const quint8 marker = at(i++);
        if (marker == kEndOfImage) {
            if (!scanned)
                return std::nullopt;
            return size;
        }
        if (standsAlone(marker))
            continue;
        if (marker == 0x00 || marker == kStartOfImage || i + 2 > end)
            return std::nullopt;
        const int length = twoBytes(i);
        if (length < 2 || i + length > end)
            return std::nullopt;
        if (isFrameHeader(marker)) {
            // precision, height, width
            if (length < 8)
                return std::nullopt;
            size = QSize(twoBytes(i + 5), twoBytes(i + 3));
            if (size.width() <= 0 || size.height() <= 0)
                return std::nullopt;
        }
        i += length;
        if (marker != kStartOfScan)
            continue;
        if (size.isEmpty())
            return std::nullopt;
        scanned = true;
        // The coded data: a 0xFF in it is followed by 0x00 (a stuffed byte) or a restart marker; any
        // other marker ends it.
        for (;;) {
            i = bytes.indexOf(char(kMarker), i);
            if (i < 0 || i + 1 >= end)
                return std::nullopt;
            const quint8 next = at(i + 1);
            if (next == 0x00 || (next >= 0xD0 && next <= 0xD7))
                i += 2;
            else if (next == kMarker)
                ++i;
            else
                break;
        }
    }
    return std::nullopt;
}

} // namespace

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
    const QString broken = QStringLiteral("%1不完整，请重新选择").arg(what);
    const std::optional<QSize> size = wholeJpegSize(bytes);
    if (!size)
        return broken;
    if (size->width() > kSide || size->height() > kSide)
        return tooLarge;
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    reader.setDecideFormatFromContent(false);
    const QImage decoded = reader.read();
    if (decoded.isNull() || decoded.size() != *size)
        return broken;
    return {};
}

QString fileName(const QString &owner, const QByteArray &bytes)
{
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(16);
    return owner + QLatin1Char('-') + QString::fromLatin1(digest) + QStringLiteral(".jpg");
}

} // namespace server::picture
