// Paths in the documents folder, the caches folder and the app's bundle, and the file operations the
// shipped databases and pages need.
#pragma once

#include <QString>
#include <QStringList>

class FileUtilities {
public:
    static QString spPathForItemNamed(const QString &name, const QString &folder);
    static QString spPathForFileInDocumentNamed(const QString &name);
    static QString spPathForFileInCacheNamed(const QString &name);
    static QString spPathForBundleDocumentNamed(const QString &name);
    // Relative paths of every file below `folder`, at any depth.
    static QStringList spFilesInFolder(const QString &folder);
    // Full paths below `folder` whose extension is `extension`, ignoring case.
    static QStringList spPathsForItemsMatchingExtension(const QString &extension, const QString &folder);
    static QStringList spPathsForDocumentsMatchingExtension(const QString &extension);
    static QStringList spPathsForBundleDocumentsMatchingExtension(const QString &extension);
    static bool spCreateDirectoryIfNotExisted(const QString &path, QString *error = nullptr);
    static bool spRemoveFileAtPath(const QString &path);
    // False for a null or empty path.
    static bool spFileExists(const QString &path);
};
