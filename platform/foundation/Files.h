// The app's folders and the file operations its helpers use: the documents folder (the app's own data),
// the caches folder, and the read-only bundle (see Bundle).
#pragma once

#include <QString>
#include <QStringList>

namespace pf {

class Files {
public:
    // Both are created when missing.
    static QString documentsFolder();
    static QString cachesFolder();

    // `folder` and `name` joined by exactly one "/".
    static QString pathForItem(const QString &name, const QString &folder);
    static QString pathInDocuments(const QString &name) { return pathForItem(name, documentsFolder()); }
    static QString pathInCaches(const QString &name) { return pathForItem(name, cachesFolder()); }

    // The documents copy of the shipped file `name`, copied from the bundle the first time it is asked
    // for and kept from then on. Empty when the copy cannot be made.
    static QString shippedFileInDocuments(const QString &name);

    // The paths, relative to `folder`, of every file (not folder) below it at any depth, sorted.
    static QStringList filesInFolder(const QString &folder);
    // The full paths of every file and folder below `folder` whose extension is `extension`, ignoring
    // case, sorted.
    static QStringList pathsMatchingExtension(const QString &extension, const QString &folder);

    // Creates the folder with any missing parents; true when it exists afterwards. On failure `error`
    // says why.
    static bool createFolder(const QString &path, QString *error = nullptr);
    // The same for a folder only the user may enter: every folder it creates (the last one included) is
    // made 0700; folders that exist already keep their permissions.
    static bool createPrivateFolder(const QString &path);
    // Removes what an atomic write of `path` left behind when it was killed: the files beside it named
    // after it plus "." and six letters or digits (e.g. "UserDefaults.cbor.a1B2c3").
    static void removeStaleTemporaries(const QString &path);
    // Removes a file, or a folder with everything in it. False when nothing was removed.
    static bool remove(const QString &path);
    // False for an empty path.
    static bool exists(const QString &path);
};

} // namespace pf
