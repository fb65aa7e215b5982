#include "platform/ui/Image.h"

#include "platform/foundation/Bundle.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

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

} // namespace pf
