// Request parameters and their form encodings.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace pf {

// Parameters in the order they are sent: (key, value text).
using HttpParams = QList<QPair<QString, QString>>;

// UTF-8 percent-encoding that leaves only A–Z a–z 0–9 - . _ ~ as they are ("+" is %2B, a space %20).
QByteArray percentEncode(const QString &text);

// "k1=v1&k2=v2" with keys and values percent-encoded; empty for no parameters.
QByteArray encodeForm(const HttpParams &params);

// The URL with the encoded parameters appended to its query: "&" when it already holds "?", else "?".
// The URL text itself is kept exactly; no parameters leave it unchanged.
QString appendQuery(const QString &url, const HttpParams &params);

struct HttpFilePart {
    QString name;
    QString fileName;
    QString contentType;
    QByteArray data;
};

// A multipart/form-data body: the fields first, in order, then the files, in order.
struct HttpMultipartForm {
    QList<QPair<QString, QByteArray>> fields;
    QList<HttpFilePart> files;
};

} // namespace pf
