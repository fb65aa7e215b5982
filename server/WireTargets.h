// The listening socket of the API server, which notes each request's target (path and query) exactly as
// it came over the wire, before the HTTP parser turns it into a QUrl: a QUrl decodes escapes of
// unreserved characters ("%2e" becomes ".") and changes the case of others, so the text a client signed
// cannot be told from it. The notes are read in the order the requests arrive on each connection; a
// connection whose requests cannot be followed (a chunked body, a head too long) gets no more notes, and
// its requests fall back to the parser's form.
#pragma once

#include <QHash>
#include <QList>
#include <QTcpServer>

class QTcpSocket;

namespace server {

class WireTargets : public QTcpServer {
    Q_OBJECT

public:
    // The longest request head that is followed.
    static constexpr qsizetype kHeadLimit = 64 * 1024;

    explicit WireTargets(QObject *parent = nullptr);
    ~WireTargets() override;

    // The target of the oldest request of `socket` not taken yet; empty when none was noted.
    QByteArray takeTarget(QTcpSocket *socket);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    struct Connection {
        QByteArray head;           // the part of the current request head read so far
        qint64 bodyLeft = 0;       // bytes of the current body still to come
        bool lost = false;         // the stream could not be followed
        QList<QByteArray> targets; // noted, not taken yet
    };

    void scan(QTcpSocket *socket);
    static void scanInto(Connection &connection, QByteArray data);

    QHash<QTcpSocket *, Connection> m_connections;
};

} // namespace server
