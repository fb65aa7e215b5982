// One request as the local API server received it, kept for tests to inspect.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace server {

using TextPairs = QList<QPair<QString, QString>>;

struct RecordedPart {
    QString name;
    QString fileName; // empty for a plain form field
    QString contentType;
    QByteArray data;
};

struct RecordedRequest {
    QByteArray method;
    QString path;   // decoded, without the query
    QString target; // path and query, percent-encoded as they came over the wire
    TextPairs query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    TextPairs form;            // the fields of a url-encoded form body
    QList<RecordedPart> parts; // the parts of a multipart/form-data body
    // False when the query or the body could not be decoded (a bad escape, text that is not UTF-8, a
    // multipart body that does not follow its boundary).
    bool wellFormed = true;
    bool signatureChecked = false;
    bool signatureValid = false;
    int status = 0; // what the server answered

    std::optional<QString> queryValue(const QString &key) const;
    std::optional<QString> formValue(const QString &key) const;
    QByteArray header(const QByteArray &name) const; // case-insensitive; empty when absent
};

} // namespace server
