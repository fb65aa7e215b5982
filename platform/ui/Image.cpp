#include "platform/ui/Image.h"

#include "platform/foundation/Bundle.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>

namespace pf {

namespace {

QString &folderSlot()
{
    static QString folder;
    return folder;
}

QHash<QString, Image> &cache()
{
    static QHash<QString, Image> images;
    return images;
}

Image load(const QString &path, qreal scale)
{
    QImage image(path);
    if (image.isNull())
        return {};
    return Image(image, scale);
}

} // namespace

Image::Image(const QImage &image, qreal scale) : m_image(image), m_scale(scale > 0 ? scale : 1)
{
    m_image.setDevicePixelRatio(m_scale);
}

QSizeF Image::size() const
{
    if (m_image.isNull())
        return {};
    return QSizeF(m_image.width() / m_scale, m_image.height() / m_scale);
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
    cache().clear();
}

Image Image::fromFile(const QString &path)
{
    static const QRegularExpression scaled(QStringLiteral("@([23])x\\.[A-Za-z]+$"));
    const auto match = scaled.match(path);
    return load(path, match.hasMatch() ? match.captured(1).toDouble() : 1.0);
}

Image Image::named(const QString &name)
{
    if (name.isEmpty())
        return {};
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
            image = fromFile(path);
            if (!image.isNull())
                break;
        }
    }
    if (!image.isNull())
        cache().insert(name, image);
    return image;
}

Image Image::resizableImage(const EdgeInsets &capInsets, ResizingMode mode) const
{
    Image copy = *this;
    const QSizeF points = size();
    EdgeInsets insets = capInsets;
    insets.left = std::clamp<qreal>(insets.left, 0, points.width());
    insets.right = std::clamp<qreal>(insets.right, 0, points.width() - insets.left);
    insets.top = std::clamp<qreal>(insets.top, 0, points.height());
    insets.bottom = std::clamp<qreal>(insets.bottom, 0, points.height() - insets.top);
    copy.m_capInsets = insets;
    copy.m_mode = mode;
    return copy;
}

void Image::draw(QPainter &painter, const QRectF &target) const
{
    if (m_image.isNull())
        return;
    if (!isResizable()) {
        painter.drawImage(target, m_image);
        return;
    }
    // Source edges in pixels, target edges in points; caps wider than the target share it evenly.
    const EdgeInsets &in = m_capInsets;
    const qreal capWidth = in.left + in.right;
    const qreal capHeight = in.top + in.bottom;
    const qreal shrinkX = capWidth > target.width() && capWidth > 0 ? target.width() / capWidth : 1;
    const qreal shrinkY = capHeight > target.height() && capHeight > 0 ? target.height() / capHeight : 1;
    const qreal sx[4] = {0, in.left * m_scale, m_image.width() - in.right * m_scale, qreal(m_image.width())};
    const qreal sy[4] = {0, in.top * m_scale, m_image.height() - in.bottom * m_scale,
                         qreal(m_image.height())};
    const qreal tx[4] = {target.left(), target.left() + in.left * shrinkX,
                         target.right() - in.right * shrinkX, target.right()};
    const qreal ty[4] = {target.top(), target.top() + in.top * shrinkY, target.bottom() - in.bottom * shrinkY,
                         target.bottom()};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRectF source(QPointF(sx[column], sy[row]), QPointF(sx[column + 1], sy[row + 1]));
            const QRectF piece(QPointF(tx[column], ty[row]), QPointF(tx[column + 1], ty[row + 1]));
            if (source.width() <= 0 || source.height() <= 0 || piece.width() <= 0 || piece.height() <= 0)
                continue;
            const bool stretchX = column == 1;
            const bool stretchY = row == 1;
            if (m_mode == ResizingMode::Stretch || (!stretchX && !stretchY)) {
                painter.drawImage(piece, m_image, source);
                continue;
            }
            // Tiles keep the source's size in points along the axes that grow.
            const qreal tileWidth = stretchX ? source.width() / m_scale : piece.width();
            const qreal tileHeight = stretchY ? source.height() / m_scale : piece.height();
            painter.save();
            painter.setClipRect(piece, Qt::IntersectClip);
            for (qreal y = piece.top(); y < piece.bottom(); y += tileHeight)
                for (qreal x = piece.left(); x < piece.right(); x += tileWidth)
                    painter.drawImage(QRectF(x, y, tileWidth, tileHeight), m_image, source);
            painter.restore();
        }
    }
}

} // namespace pf
