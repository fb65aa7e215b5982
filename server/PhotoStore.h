// The pictures a resident uploads by one road: the photos his reports are filed with (RepairRoutes) or the
// pictures his web pages send (WebPictureRoutes). Each is checked as every uploaded picture is (see
// UploadedPicture), numbered on from the road's first number, and kept in the server's table of pictures
// (ApiServer::keepPicture) under "/photos/<name>", the address the listening server answers it at
// (ApiServer::servePictures), unsigned, whoever asks: "<user id>-<mark><number>-<digest of its bytes>.jpg",
// which no one guesses. A picture joined to a record is that record's for good, and no other record can take
// it; of those no record holds, the latest `looseLimit` are kept, and one more drops the oldest, so that
// pictures uploaded for nothing never fill the state file. The kind that keeps the store saves and restores
// it with its own state.
#pragma once

#include "server/RecordedRequest.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <map>

namespace server {

class ApiServer;

class PhotoStore {
public:
    static inline const QString kPrefix = QStringLiteral("/photos/");

    // `mark` tells this road's names from another's; `what` names its pictures in a refusal's words.
    PhotoStore(QString mark, QString what, qsizetype looseLimit)
        : m_mark(std::move(mark)), m_what(std::move(what)), m_looseLimit(looseLimit)
    {}

    // Keeps the pictures with `server`'s (its listening server's) table; the first gets `firstNumber`.
    void install(ApiServer &server, qint64 firstNumber);

    struct Upload {
        QString number;  // empty when refused
        QString address; // where it is served, with the server's origin as "{{origin}}"
        QString refusal; // why it was refused, in words; empty when it is kept
    };
    // Keeps `jpeg`, sent with `request`, as the next number's picture of the resident the request acts
    // for; a picture UploadedPicture refuses is answered in words, and nothing is kept.
    Upload keep(const QByteArray &jpeg, const RecordedRequest &request);
    // Joins the pictures `numbers` ("|" between them, as the app sends them) to the record `record`, in
    // order: each once, and only those kept and held by no record yet; the rest are passed over.
    void join(const QString &record, const QString &numbers);
    // The addresses of the pictures joined to `record`, in order, with the server's origin as
    // "{{origin}}".
    QStringList addresses(const QString &record) const;

    // The number the next picture gets; the kind keeps it with `saved`, which holds
    // {"loose": {number: name}, "joined": {record: [names]}}.
    qint64 nextNumber() const { return m_next; }
    QJsonObject saved() const;
    void restore(const QJsonObject &saved, qint64 nextNumber);
    // The addresses (without the origin) of the pictures `saved`, what `saved()` answered, holds.
    static QStringList paths(const QJsonObject &saved);

private:
    static QString pathOf(const QString &name) { return kPrefix + name; }

    QString m_mark;
    QString m_what;
    qsizetype m_looseLimit;
    ApiServer *m_server = nullptr;
    qint64 m_next = 1;
    std::map<qint64, QString> m_loose; // number → name, of the pictures no record holds
    QJsonObject m_joined;              // record id → the names of its pictures
};

} // namespace server
