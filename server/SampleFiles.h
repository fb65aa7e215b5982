// Files the local server answers without a signature, as GET "/files/<name>": the pages kept in the
// sample folder's "files" folder and the sample pictures drawn at build time. Only the files found when
// they are added are served, by their exact names; every other path stays signed.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace server {

class ApiServer;

inline constexpr char kFilesPrefix[] = "/files/";
// Written in a sample body, stands for the running server's origin ("http://127.0.0.1:<port>").
inline constexpr char kOriginPlaceholder[] = "{{origin}}";

// The folders whose files a server loaded from `sampleFolder` serves: its "files" folder and the
// folder of the drawn sample pictures.
QStringList sampleFileFolders(const QString &sampleFolder);

// The folder of the sample pictures drawn at build time (empty when this build draws none).
QString samplePicturesFolder();

// Adds an unsigned GET route for every file of `folder`; answers how many.
int serveFiles(ApiServer &server, const QString &folder);

// Adds an unsigned GET route for every page of the site folder `folder` (and its subfolders), at the
// page's path inside it without ".html": "xieyiApp/protocol.html" answers "/xieyiApp/protocol". Answers
// how many.
int serveSite(ApiServer &server, const QString &folder);

// The content type of a served file, by its extension.
QByteArray fileContentType(const QString &name);

} // namespace server
