// Sample routes read from JSON files, one file per area of the app. A file holds a list of routes:
//   [{"method": "GET", "path": "/1.0/region?parentid=44", "status": 200, "body": {...}, "delay": 0}]
// "status" defaults to 200 and "delay" (ms) to 0; a body that is an object or array is sent as JSON, a
// text as plain text, and a missing or null body as an empty body. A query in the path restricts the
// route to requests that carry those query items; an optional "form" object of texts, e.g.
// {"module": "bizmessage", "func": "checkmsg"}, restricts it to requests whose form carries those fields;
// its "params" may be an object instead of a text, whose fields the request's JSON "params" must hold
// (the envelope's answers differ by merchant, transaction or card). An optional "fields" list names the
// fields every request of that method and path must carry once, as text: in the query of a GET, in the
// form otherwise (ApiServer::requireFields).
#pragma once

#include "server/ApiReply.h"
#include "server/RecordedRequest.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace server {

struct SampleRoute {
    QByteArray method;
    QString path;
    TextPairs form;
    QJsonObject params; // the form's "params" given as an object: fields its JSON text must hold
    ApiReply reply;
    QStringList fields; // required of every request of this method and path
};

struct SampleFile {
    QString path;
    QList<SampleRoute> routes;
};

struct SampleLoad {
    QList<SampleFile> files; // in file name order
    QString error;           // empty when every file was read; nothing is loaded otherwise
};

// Reads one file's text; on failure `error` says what is wrong and where.
QList<SampleRoute> parseSampleRoutes(const QByteArray &json, QString *error);

// Reads every *.json file of `folder`.
SampleLoad loadSampleFolder(const QString &folder);

} // namespace server
