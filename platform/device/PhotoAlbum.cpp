/*
 * Saves pictures into the album's folder as JPEG files named from the current time to the
 * millisecond, and remembers each written path.
 */
#include "platform/device/PhotoAlbum.h"

#include <QDateTime>
#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>

namespace pf {

PhotoAlbum::PhotoAlbum()
    : m_folder(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
               QStringLiteral("/photo-album"))
{}

QString PhotoAlbum::save(const QImage &picture)
{
    // The folder, with its parents, is made on each save. If that fails, nothing is written.
    if (picture.isNull() || !QDir().mkpath(m_folder))
        return {};
    const QString stem = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmsszzz"));
    QString path = QDir(m_folder).filePath(stem + QStringLiteral(".jpg"));
    // Saves within the same millisecond get "-2", "-3" and so on before ".jpg" instead of
    // overwriting.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(m_folder).filePath(stem + QLatin1Char('-') + QString::number(n) + QStringLiteral(".jpg"));
    // QSaveFile replaces the target only on commit, so a failed encode leaves no partial JPEG.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "JPEG", 95) || !file.commit())
        return {};
    m_saved << path;
    return path;
}

} // namespace pf
