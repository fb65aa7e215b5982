/*
 * Loads pictures from files and draws them, stretched whole or in nine parts. A deferred load
 * reads only the file's header for its size and decodes the pixels once, on first use; every copy
 * shares that one File. Named lookups try the @2x and plain PNG or JPEG files of the resources
 * folder in turn and cache each picture found under the name asked for. Drawing with caps splits
 * source and target into a three-by-three grid and stretches or tiles the edge and middle parts.
 */
#include "platform/ui/Image.h"

#include "platform/foundation/Bundle.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <mutex>

namespace pf {

// The header's pixel size and the pixels; `decoding` makes the decode happen once, even when
// several threads ask for the pixels at the same time.
struct Image::File {
    QString path;
    QSize pixels;
    std::once_flag decoding;
    QImage decoded;
};

namespace {

// Empty until a folder is set, which sends resourceFolder back to the bundle's images folder.
QString &folderSlot()
{
    static QString folder;
    return folder;
}

// Keyed by the name passed to named, so "icon" and "icon.png" are cached apart even when they find
// the same file.
QHash<QString, Image> &cache()
{
    static QHash<QString, Image> images;
    return images;
}

// A reader told the picture's type by its file's suffix, so that Qt opens that type's reader alone: left
// to find the type itself, it asks every image plug-in in turn before its own PNG reader, loading each.
// A file whose suffix names no type it knows, or names the wrong one, gets a reader that finds the type.
class PictureReader {
public:
    explicit PictureReader(const QString &path) : m_path(path), m_format(formatOf(path))
    {
        if (!m_format.isEmpty()) {
            m_reader.setFileName(path);
            m_reader.setFormat(m_format);
            m_reader.setAutoDetectImageFormat(false);
        }
    }

    QSize size()
    {
        // An invalid size from the typed reader, or no known suffix, falls back to a reader that
        // finds the type itself.
        const QSize told = m_format.isEmpty() ? QSize() : m_reader.size();
        return told.isValid() ? told : QImageReader(m_path).size();
    }

    QImage read()
    {
        const QImage told = m_format.isEmpty() ? QImage() : m_reader.read();
        // A failed typed read falls back to QImage, which finds the type itself; both failing
        // leaves a null image.
        return told.isNull() ? QImage(m_path) : told;
    }

private:
    static QByteArray formatOf(const QString &path)
    {
        const QString suffix = QFileInfo(path).suffix().toLower();
        if (suffix == u"png")
            return "png";
        if (suffix == u"jpg" || suffix == u"jpeg")
            return "jpeg";
        return {};
    }

    QString m_path;
    QByteArray m_format;
    QImageReader m_reader;
};

} // namespace

Image Image::load(const QString &path, bool deferred)
{
    static const QRegularExpression scaled(QStringLiteral("@([23])x\\.[A-Za-z]+$"));
    const auto match = scaled.match(path);
    const qreal scale = match.hasMatch() ? match.captured(1).toDouble() : 1.0;
    // The header is enough for the size; a format that cannot tell it without decoding is decoded now.
    const QSize pixels = deferred ? PictureReader(path).size() : QSize();
    // A load that is not deferred, or a header with no size, decodes now; a file that cannot be
    // decoded becomes a null image.
    if (!pixels.isValid()) {
        const QImage image = PictureReader(path).read();
        return image.isNull() ? Image() : Image(image, scale);
    }
    Image image;
    image.m_scale = scale > 0 ? scale : 1;
    image.m_file = std::make_shared<File>();
    image.m_file->path = path;
    image.m_file->pixels = pixels;
    return image;
}

const QImage &Image::qimage() const
{
    if (!m_file)
        return m_image;
    File &file = *m_file;
    const qreal scale = m_scale;
    // A failed decode leaves `decoded` null for good, since the decode is never tried again. The
    // device pixel ratio makes a painter measure the pixels in points.
    std::call_once(file.decoding, [&file, scale] {
        file.decoded = PictureReader(file.path).read();
        file.decoded.setDevicePixelRatio(scale);
    });
    return file.decoded;
}

Image::Image(const QImage &image, qreal scale) : m_image(image), m_scale(scale > 0 ? scale : 1)
{
    m_image.setDevicePixelRatio(m_scale);
}

QSizeF Image::size() const
{
    // 200 by 100 pixels at scale 2 is 100 by 50 points.
    const QSize pixels = m_file ? m_file->pixels : m_image.size();
    if (pixels.isEmpty())
        return {};
    return QSizeF(pixels.width() / m_scale, pixels.height() / m_scale);
}

Image Image::resizable(const EdgeInsets &capInsets, ResizingMode mode) const
{
    Image copy = *this;
    const QSizeF own = size();
    // On a picture 20 points wide, left and right caps of 10 and 10 meet and are dropped; 9 and 10
    // are kept.
    const bool fits = capInsets.left >= 0 && capInsets.right >= 0 && capInsets.top >= 0 &&
                      capInsets.bottom >= 0 && capInsets.left + capInsets.right < own.width() &&
                      capInsets.top + capInsets.bottom < own.height();
    copy.m_caps = fits ? capInsets : EdgeInsets();
    copy.m_mode = mode;
    return copy;
}

Image Image::stretchable(int leftCapWidth, int topCapHeight) const
{
    const QSizeF own = size();
    // On a picture 21 points wide, a left cap of 10 gives a right cap of 10, leaving a one-point
    // middle.
    const qreal right = leftCapWidth > 0 ? std::max<qreal>(0, own.width() - leftCapWidth - 1) : 0;
    const qreal bottom = topCapHeight > 0 ? std::max<qreal>(0, own.height() - topCapHeight - 1) : 0;
    return resizable(
        EdgeInsets{qreal(std::max(0, topCapHeight)), qreal(std::max(0, leftCapWidth)), bottom, right});
}

void Image::draw(QPainter &painter, const QRectF &target) const
{
    if (isNull() || target.isEmpty())
        return;
    const QImage &pixels = qimage();
    if (pixels.isNull())
        return;
    if (!hasCaps()) {
        painter.drawImage(target, pixels);
        return;
    }
    // Caps larger than the target shrink in proportion so the corners never overlap.
    const qreal shrinkX = std::min<qreal>(1, target.width() / (m_caps.left + m_caps.right));
    const qreal shrinkY = std::min<qreal>(1, target.height() / (m_caps.top + m_caps.bottom));
    // Edges of the three columns and rows, in points; they are multiplied by the scale to pick the
    // source pixels.
    const qreal src[2][4] = {{0, m_caps.left, size().width() - m_caps.right, size().width()},
                             {0, m_caps.top, size().height() - m_caps.bottom, size().height()}};
    const qreal dst[2][4] = {{target.left(), target.left() + m_caps.left * shrinkX,
                              target.right() - m_caps.right * shrinkX, target.right()},
                             {target.top(), target.top() + m_caps.top * shrinkY,
                              target.bottom() - m_caps.bottom * shrinkY, target.bottom()}};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const QRectF from(QPointF(src[0][col], src[1][row]) * m_scale,
                              QPointF(src[0][col + 1], src[1][row + 1]) * m_scale);
            const QRectF to(QPointF(dst[0][col], dst[1][row]), QPointF(dst[0][col + 1], dst[1][row + 1]));
            // A zero cap makes an empty part, which is skipped.
            if (from.isEmpty() || to.isEmpty())
                continue;
            const bool middle = row == 1 || col == 1;
            // Only the edges and the middle tile; the four corners are always drawn scaled.
            if (m_mode == ResizingMode::Tile && middle) {
                const QImage part = pixels.copy(from.toAlignedRect());
                painter.drawTiledPixmap(to, QPixmap::fromImage(part));
            } else {
                painter.drawImage(to, pixels, from);
            }
        }
    }
}

QString Image::resourceFolder()
{
    if (!folderSlot().isEmpty())
        return folderSlot();
    const QString bundle = Bundle::folder();
    return bundle.isEmpty() ? QString() : QDir(bundle).filePath(QStringLiteral("images"));
}

void Image::setResourceFolder(const QString &folder)
{
    folderSlot() = folder;
    // Cached pictures came from the old folder, so they are dropped.
    cache().clear();
}

Image Image::fromFile(const QString &path)
{
    // A file outside the bundle may change or go away: it is read now.
    return load(path, false);
}

Image Image::named(const QString &name)
{
    if (name.isEmpty())
        return {};
    // The cached copy shares its File, so the picture is decoded only once.
    if (auto it = cache().constFind(name); it != cache().constEnd())
        return *it;
    const QDir dir(resourceFolder());
    QString base = name;
    QString ext = QFileInfo(name).suffix().toLower();
    if (ext == u"png" || ext == u"jpg" || ext == u"jpeg")
        base.chop(ext.size() + 1);
    else
        ext.clear();
    QStringList candidates;
    const QStringList types =
        ext.isEmpty() ? QStringList{QStringLiteral("png"), QStringLiteral("jpg")} : QStringList{ext};
    for (const QString &type : types) {
        if (!base.endsWith(QLatin1String("@2x")))
            candidates << base + QLatin1String("@2x.") + type;
        candidates << base + u'.' + type;
    }
    Image image;
    for (const QString &candidate : candidates) {
        const QString path = dir.filePath(candidate);
        if (QFileInfo::exists(path)) {
            // A file that exists but yields no size or pixels is passed over for the next
            // candidate.
            image = load(path, true);
            if (!image.isNull())
                break;
        }
    }
    // A miss is not cached, so a later call searches the folder again.
    if (!image.isNull())
        cache().insert(name, image);
    return image;
}

} // namespace pf
