/*
 * Finds the app's resources folder once and caches it, then resolves resource paths and Info.json
 * values inside it. folder() looks the folder up under the mutex of a shared Location. It tries
 * the environment variable first, then a "bundle" folder that holds the info file, walking up from
 * the executable's folder. setFolder replaces the cached answer or clears it. pathForResource and
 * infoValue both go through folder() and answer empty when it is empty.
 */
#include "platform/foundation/Bundle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <optional>

namespace pf {
namespace {

// An unset optional means no lookup yet. An empty text means a lookup found nothing, so that
// answer is kept and the lookup is not run again.
struct Location {
    QMutex mutex;
    std::optional<QString> folder;
};

Location &location()
{
    static Location shared;
    return shared;
}

// Without a QCoreApplication this reads the /proc/self/exe link and drops its last section, so
// "/opt/app/bin/halvio" gives "/opt/app/bin".
QString executableFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
}

bool isBundle(const QString &folder)
{
    return !folder.isEmpty() &&
           QFileInfo(QDir(folder).filePath(QString::fromLatin1(Bundle::infoFileName))).isFile();
}

QString lookUp()
{
    // A folder from the environment is only made absolute; it is not checked for the info file.
    const QString fromEnvironment = qEnvironmentVariable("HALVIO_RESOURCES");
    if (!fromEnvironment.isEmpty())
        return QDir(fromEnvironment).absolutePath();
    QDir dir(executableFolder());
    // From "/opt/app/bin" this tries "/opt/app/bin/bundle", then "/opt/app/bundle", "/opt/bundle"
    // and "/bundle"; cdUp fails at the root and ends the walk.
    do {
        const QString candidate = dir.filePath(QStringLiteral("bundle"));
        if (isBundle(candidate))
            return QDir(candidate).canonicalPath();
    } while (dir.cdUp());
    return {};
}

} // namespace

QString Bundle::folder()
{
    Location &shared = location();
    QMutexLocker lock(&shared.mutex);
    // lookUp runs while the lock is held, so concurrent first calls wait for one lookup instead of
    // running several.
    if (!shared.folder)
        shared.folder = lookUp();
    return *shared.folder;
}

void Bundle::setFolder(const QString &folder)
{
    Location &shared = location();
    QMutexLocker lock(&shared.mutex);
    // Clearing the cache makes the next folder() call run lookUp again.
    if (folder.isEmpty())
        shared.folder.reset();
    else
        shared.folder = QDir(folder).absolutePath();
}

QString Bundle::pathForResource(const QString &name, const QString &type)
{
    const QString root = folder();
    if (root.isEmpty() || name.isEmpty())
        return {};
    // A name "icons/add" with the type "png" gives "icons/add.png".
    const QString fileName = type.isEmpty() ? name : name + u'.' + type;
    // cleanPath resolves "..", so "../x" under "/opt/bundle" becomes "/opt/x" and fails the prefix
    // test; the added '/' also keeps "/opt/bundle2/x" from matching.
    const QString path = QDir::cleanPath(root + u'/' + fileName);
    // A name is a path inside the bundle, never a way out of it.
    if (!path.startsWith(root + u'/') || !QFileInfo(path).isFile())
        return {};
    return path;
}

QVariant Bundle::infoValue(const QString &key)
{
    QFile file(QDir(folder()).filePath(QString::fromLatin1(infoFileName)));
    if (folder().isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    // Text that is not a JSON object gives an empty object, so any key then answers an invalid
    // QVariant.
    return QJsonDocument::fromJson(file.readAll()).object().value(key).toVariant();
}

} // namespace pf
