/*
 * Adds unsigned GET routes to an ApiServer that answer with files read from disk: serveFiles maps
 * each readable file directly inside a folder to "/files/<name>", and serveSite maps each ".html"
 * page anywhere under a folder to its relative path without the extension. Only files present when
 * the routes are added get a route, but each handler reopens its file on every request, so later
 * edits are served and a removed file answers a 404 failure. fileContentType picks the reply's
 * content type from the extension. sampleFileFolders lists the folders to serve, adding the
 * pictures folder only when the build defines one.
 */
#include "server/SampleFiles.h"

#include "server/ApiServer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace server {

// Empty when the build-time definition is absent, and sampleFileFolders then leaves the folder
// out.
QString samplePicturesFolder()
{
#ifdef HALVIO_SAMPLE_PICTURES_DIR
    return QStringLiteral(HALVIO_SAMPLE_PICTURES_DIR);
#else
    return {};
#endif
}

QStringList sampleFileFolders(const QString &sampleFolder)
{
    // The "files" folder always comes first, whether or not it exists.
    QStringList folders{QDir(sampleFolder).filePath(QStringLiteral("files"))};
    if (const QString pictures = samplePicturesFolder(); !pictures.isEmpty())
        folders.append(pictures);
    return folders;
}

int serveFiles(ApiServer &server, const QString &folder)
{
    int count = 0;
    // Only readable regular files at the top level, in name order; subfolders are not walked.
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo &info : files) {
        const QString path = info.absoluteFilePath();
        const QByteArray type = fileContentType(info.fileName());
        const bool added = server.onUnsigned(
            "GET", QLatin1String(kFilesPrefix) + info.fileName(), [path, type](const RecordedRequest &) {
                // Reopened on each request, so the reply follows the file's current contents.
                QFile file(path);
                if (!file.open(QIODevice::ReadOnly))
                    return ApiReply::failure(404, QStringLiteral("文件不存在"), 404);
                ApiReply reply;
                reply.body = file.readAll();
                reply.contentType = type;
                return reply;
            });
        count += added ? 1 : 0;
    }
    return count;
}

int serveSite(ApiServer &server, const QString &folder)
{
    int count = 0;
    const QDir root(folder);
    QDirIterator pages(folder, {QStringLiteral("*.html")}, QDir::Files | QDir::Readable,
                       QDirIterator::Subdirectories);
    while (pages.hasNext()) {
        const QString path = pages.next();
        // "xieyiApp/protocol.html" becomes "/xieyiApp/protocol" once the five characters of
        // ".html" are chopped.
        QString route = QLatin1Char('/') + root.relativeFilePath(path);
        route.chop(int(qstrlen(".html")));
        const bool added = server.onUnsigned("GET", route, [path](const RecordedRequest &) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                return ApiReply::failure(404, QStringLiteral("文件不存在"), 404);
            ApiReply reply;
            reply.body = file.readAll();
            reply.contentType = fileContentType(path);
            return reply;
        });
        count += added ? 1 : 0;
    }
    return count;
}

QByteArray fileContentType(const QString &name)
{
    // Lower-cased, so "PHOTO.JPG" gives "image/jpeg"; only the text after the last dot counts, and
    // any extension not listed gives "application/octet-stream".
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix == u"png")
        return "image/png";
    if (suffix == u"jpg" || suffix == u"jpeg")
        return "image/jpeg";
    if (suffix == u"gif")
        return "image/gif";
    if (suffix == u"html" || suffix == u"htm")
        return "text/html; charset=utf-8";
    return "application/octet-stream";
}

} // namespace server
