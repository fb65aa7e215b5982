/*
 * Static path and file helpers that forward to pf::Files, each choosing a folder first: a
 * caller-given one, the documents folder, the caches folder or the app bundle's folder from
 * pf::Bundle. They add no state and no checks of their own, so the results and failures are those
 * of pf::Files.
 */
#include "app/common/FileUtilities.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Files.h"

QString FileUtilities::spPathForItemNamed(const QString &name, const QString &folder)
{
    return pf::Files::pathForItem(name, folder);
}

QString FileUtilities::spPathForFileInDocumentNamed(const QString &name)
{
    return pf::Files::pathInDocuments(name);
}

QString FileUtilities::spPathForFileInCacheNamed(const QString &name)
{
    return pf::Files::pathInCaches(name);
}

QString FileUtilities::spPathForBundleDocumentNamed(const QString &name)
{
    // The same lookup as spPathForItemNamed, with the bundle's folder as the folder.
    return pf::Files::pathForItem(name, pf::Bundle::folder());
}

QStringList FileUtilities::spFilesInFolder(const QString &folder)
{
    return pf::Files::filesInFolder(folder);
}

QStringList FileUtilities::spPathsForItemsMatchingExtension(const QString &extension, const QString &folder)
{
    return pf::Files::pathsMatchingExtension(extension, folder);
}

QStringList FileUtilities::spPathsForDocumentsMatchingExtension(const QString &extension)
{
    // Searches the documents folder that pf::Files reports, rather than a caller-given folder.
    return pf::Files::pathsMatchingExtension(extension, pf::Files::documentsFolder());
}

QStringList FileUtilities::spPathsForBundleDocumentsMatchingExtension(const QString &extension)
{
    return pf::Files::pathsMatchingExtension(extension, pf::Bundle::folder());
}

bool FileUtilities::spCreateDirectoryIfNotExisted(const QString &path, QString *error)
{
    // `error` is handed straight to createFolder and may be null, as the header's default allows.
    return pf::Files::createFolder(path, error);
}

bool FileUtilities::spRemoveFileAtPath(const QString &path)
{
    return pf::Files::remove(path);
}

bool FileUtilities::spFileExists(const QString &path)
{
    return pf::Files::exists(path);
}
