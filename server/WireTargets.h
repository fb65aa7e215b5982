// The listening socket of the API server, which notes each request's target (path and query) exactly as
// it came over the wire, before the HTTP parser turns it into a QUrl: a QUrl decodes escapes of
// unreserved characters ("%2e" becomes ".") and changes the case of others, so the text a client signed
// cannot be told from it. The notes are read in the order the requests arrive on each connection; a
// connection whose requests cannot be followed (a chunked body, a head too long) gets no more notes, and
// its requests fall back to the parser's form.
//
// It also keeps bodies that say they are too long (by their Content-Length) from the HTTP server, which
// would read them whole: the connection is taken from it, answered at once, and the body is read and
// dropped as it comes; the connection closes once all of it has come.
#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QTcpServer>
#include <functional>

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

    // The head of a request whose body is refused.
    struct Head {
        QByteArray method;
        QByteArray target;
        QList<QPair<QByteArray, QByteArray>> headers;
        qint64 length = 0; // what its Content-Length said
    };
    // A request whose body is longer than `limit` bytes is answered with the bytes `refusal` gives (a
    // whole HTTP response, for a connection that closes) and never reaches the HTTP server.
    using Refusal = std::function<QByteArray(const Head &head)>;
    void refuseBodiesOver(qint64 limit, Refusal refusal);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    struct Connection {
        QByteArray head;           // the part of the current request head read so far
        qint64 bodyLeft = 0;       // bytes of the current body still to come
        bool lost = false;         // the stream could not be followed
        QList<QByteArray> targets; // noted, not taken yet
        QByteArray refusedHead;    // the head of a body over the limit, once it has come
    };

    void scan(QTcpSocket *socket);
    void scanInto(Connection &connection, QByteArray data) const;
    // Takes the connection from the HTTP server, answers its refused request and drops its body.
    void refuse(QTcpSocket *socket, Connection &connection);

    qint64 m_limit = -1; // no limit
    Refusal m_refusal;

    QHash<QTcpSocket *, Connection> m_connections;
};

} // namespace server
