/*
 * Locates the app's folders with QStandardPaths and wraps the QDir and QFile operations its
 * helpers need. The documents folder's parent is created owner-only before Documents is made
 * inside it. walk lists a folder recursively and sorted for filesInFolder and
 * pathsMatchingExtension. shippedFileInDocuments copies a bundle file under a lock, through a
 * partial file.
 */
#include "platform/foundation/Files.h"

#include "platform/foundation/Bundle.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QStandardPaths>

namespace pf {
namespace {

QString ensured(const QString &folder)
{
    // The mkpath result is not checked: the path comes back even when the folder could not be
    // made.
    QDir().mkpath(folder);
    return folder;
}

QStringList walk(const QString &folder, QDir::Filters filters)
{
    QStringList paths;
    // Hidden entries are included, "." and ".." are not, and subfolders are entered; sorting gives
    // callers a stable order.
    QDirIterator it(folder, filters | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << it.next();
    paths.sort();
    return paths;
}

} // namespace

QString Files::documentsFolder()
{
    // The app data folder is made owner-only first, so that mkpath for Documents finds it and does
    // not create it with default permissions.
    createPrivateFolder(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
    return ensured(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
                   QStringLiteral("/Documents"));
}

QString Files::cachesFolder()
{
    return ensured(QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
}

QString Files::pathForItem(const QString &name, const QString &folder)
{
    QString head = folder;
    // Trailing slashes are dropped but a lone "/" is kept, so ("a", "/") gives "/a" and ("/b",
    // "x//") gives "x/b".
    while (head.size() > 1 && head.endsWith(u'/'))
        head.chop(1);
    QString tail = name;
    while (tail.startsWith(u'/'))
        tail.remove(0, 1);
    // An empty folder gives the name alone, and an empty name the folder alone.
    if (head.isEmpty())
        return tail;
    if (tail.isEmpty())
        return head;
    return head.endsWith(u'/') ? QString(head + tail) : QString(head + u'/' + tail);
}

QString Files::shippedFileInDocuments(const QString &name)
{
    // Two callers asking at once must not both copy.
    static QMutex copying;
    QMutexLocker lock(&copying);
    const QString target = pathInDocuments(name);
    // An existing copy is returned as it is, even if the bundle's file is different.
    if (QFileInfo(target).isFile())
        return target;
    const QString source = Bundle::pathForResource(name);
    if (source.isEmpty())
        return {};
    // The copy goes to a ".partial" file that is renamed into place, so the target appears only
    // when complete. A leftover partial is removed first because QFile::copy does not overwrite.
    const QString partial = target + QStringLiteral(".partial");
    QFile::remove(partial);
    if (!QFile::copy(source, partial))
        return {};
    // The bundle is read-only; the copy must not be.
    QFile::setPermissions(partial, QFile::permissions(partial) | QFileDevice::WriteOwner);
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        return {};
    }
    return target;
}

QStringList Files::filesInFolder(const QString &folder)
{
    if (folder.isEmpty())
        return {};
    const QDir root(folder);
    QStringList relative;
    for (const QString &path : walk(folder, QDir::Files))
        relative << root.relativeFilePath(path);
    return relative;
}

QStringList Files::pathsMatchingExtension(const QString &extension, const QString &folder)
{
    if (folder.isEmpty())
        return {};
    QStringList matching;
    // Folders match too, so a folder named "x.bundle" is found by "bundle".
    for (const QString &path : walk(folder, QDir::Files | QDir::Dirs)) {
        if (QFileInfo(path).suffix().compare(extension, Qt::CaseInsensitive) == 0)
            matching << path;
    }
    return matching;
}

bool Files::createFolder(const QString &path, QString *error)
{
    const QFileInfo info(path);
    // An empty path, or a path taken by something other than a folder, fails with its own message.
    if (path.isEmpty() || (info.exists() && !info.isDir())) {
        if (error)
            *error = path.isEmpty() ? QStringLiteral("No path given")
                                    : QString(QStringLiteral("A file is in the way: ") + path);
        return false;
    }
    if (!QDir().mkpath(path)) {
        if (error)
            *error = QStringLiteral("Cannot create the folder ") + path;
        return false;
    }
    return true;
}

bool Files::createPrivateFolder(const QString &path)
{
    if (path.isEmpty())
        return false;
    QStringList missing;
    // Walks up to the first existing ancestor, collecting the missing folders outermost first;
    // parent equal to current means the root was reached.
    QString current = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    while (!QFileInfo::exists(current)) {
        missing.prepend(current);
        const QString parent = QFileInfo(current).absolutePath();
        if (parent == current)
            break;
        current = parent;
    }
    const QFileDevice::Permissions ownerOnly =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    for (const QString &folder : missing) {
        // A folder that appeared between the check and mkdir counts as made; it keeps the
        // permissions it was created with.
        if (!QDir().mkdir(folder, ownerOnly) && !QFileInfo(folder).isDir())
            return false;
    }
    return QFileInfo(path).isDir();
}

void Files::removeStaleTemporaries(const QString &path)
{
    const QFileInfo target(path);
    static const QRegularExpression suffix(QStringLiteral("^\\.[A-Za-z0-9]{6}$"));
    // Lists the entries named after the target plus "."; the expression then takes only the ones
    // whose rest is exactly "." and six letters or digits, so "UserDefaults.cbor.a1B2c3" is
    // removed and "UserDefaults.cbor.bak" is kept.
    const QStringList names = target.absoluteDir().entryList({target.fileName() + QStringLiteral(".*")},
                                                             QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (suffix.match(name.mid(target.fileName().size())).hasMatch())
            QFile::remove(target.absoluteDir().filePath(name));
    }
}

bool Files::remove(const QString &path)
{
    const QFileInfo info(path);
    // A broken symbolic link does not exist to QFileInfo::exists but is still a link, so it is
    // removed too.
    if (path.isEmpty() || (!info.exists() && !info.isSymLink()))
        return false;
    // A link to a folder removes only the link, never the folder it points to.
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    return QFile::remove(path);
}

bool Files::exists(const QString &path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

} // namespace pf
