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
    // The size of the body that came; larger than `body` when the log kept only its first bytes.
    qsizetype bodySize = 0;
    // True when the log kept only the first bytes of the body or of a decoded field or part.
    bool cut = false;
    TextPairs form;            // the fields of a url-encoded form body
    QList<RecordedPart> parts; // the parts of a multipart/form-data body
    // False when the query or the body could not be decoded (a bad escape, text that is not UTF-8, a
    // multipart body that does not follow its boundary).
    bool wellFormed = true;
    // True when the request brought more than the server takes (see ApiServer::kBodyLimit and
    // kFieldLimit); its body was not decoded.
    bool oversized = false;
    // True when it came to the server's listener of pages (ApiServer::pagesBaseUrl), not the API's.
    bool toPages = false;
    // For a request to an account's unsigned route (a page, a gateway): the number of the account that
    // holds what it names (see StateRoutes::claims), empty when none does; none for every other request,
    // which acts for the account its key logged in as.
    std::optional<QString> pageAccount;
    bool signatureChecked = false;
    bool signatureValid = false;
    int status = 0;  // what the server answered
    int result = -1; // the "result" of the JSON object it answered; -1 when it answered none

    std::optional<QString> queryValue(const QString &key) const;
    std::optional<QString> formValue(const QString &key) const;
    QByteArray header(const QByteArray &name) const; // case-insensitive; empty when absent
    // The data of the first multipart part `name` (a file the app uploads); empty when there is none.
    QByteArray partData(const QString &name) const;

    // Roughly the bytes the record holds.
    qsizetype byteSize() const;
    // A copy that keeps at most `limit` bytes of the body and `limit` bytes of its decoded fields and
    // parts together (the first bytes of each), marked `cut` when anything was left out.
    RecordedRequest cutTo(qsizetype limit) const;
};

} // namespace server
