#include "server/WireTargets.h"

#include <QTcpSocket>

namespace server {

namespace {

// The value of `name` among the header lines of `head`, or empty.
QByteArray headerValue(const QByteArray &head, const QByteArray &name)
{
    const QList<QByteArray> lines = head.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

} // namespace

WireTargets::WireTargets(QObject *parent) : QTcpServer(parent) {}

WireTargets::~WireTargets() = default;

QByteArray WireTargets::takeTarget(QTcpSocket *socket)
{
    const auto it = m_connections.find(socket);
    if (it == m_connections.end() || it->targets.isEmpty())
        return {};
    return it->targets.takeFirst();
}

void WireTargets::incomingConnection(qintptr descriptor)
{
    auto *socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    m_connections.insert(socket, Connection());
    // Connected before the HTTP server connects its own reader, so this sees the bytes first.
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { scan(socket); });
    connect(socket, &QObject::destroyed, this, [this, socket] { m_connections.remove(socket); });
    addPendingConnection(socket);
}

void WireTargets::refuseBodiesOver(qint64 limit, Refusal refusal)
{
    m_limit = limit;
    m_refusal = std::move(refusal);
}

void WireTargets::scan(QTcpSocket *socket)
{
    const auto it = m_connections.find(socket);
    if (it == m_connections.end() || it->lost)
        return;
    scanInto(*it, socket->peek(socket->bytesAvailable()));
    if (!it->refusedHead.isEmpty())
        refuse(socket, *it);
}

void WireTargets::refuse(QTcpSocket *socket, Connection &connection)
{
    Head head;
    const QList<QByteArray> lines = connection.refusedHead.split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    head.method = requestLine.value(0);
    head.target = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            head.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    head.length = headerValue(connection.refusedHead, "Content-Length").toLongLong();
    connection.refusedHead.clear();
    connection.lost = true; // no later request of the connection is followed

    // The HTTP server reads nothing more of it: what it read of the head in its transaction is dropped,
    // and what this call has scanned (the rest of the head, the first of the body) is read away.
    disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
    if (socket->isTransactionStarted())
        socket->commitTransaction();
    socket->skip(socket->bytesAvailable());
    socket->write(m_refusal(head));
    qint64 left = connection.bodyLeft;
    const auto drop = [socket, left]() mutable {
        left -= socket->skip(socket->bytesAvailable());
        if (left <= 0)
            socket->disconnectFromHost();
    };
    connect(socket, &QTcpSocket::readyRead, this, drop);
    if (left <= 0)
        socket->disconnectFromHost();
}

void WireTargets::scanInto(Connection &connection, QByteArray data) const
{
    while (!data.isEmpty() && !connection.lost) {
        if (connection.bodyLeft > 0) {
            const qint64 skipped = std::min<qint64>(connection.bodyLeft, data.size());
            connection.bodyLeft -= skipped;
            data.remove(0, skipped);
            continue;
        }
        connection.head += data;
        const qsizetype end = connection.head.indexOf("\r\n\r\n");
        if (end < 0) {
            connection.lost = connection.head.size() > kHeadLimit;
            return;
        }
        QByteArray head = connection.head.left(end);
        data = connection.head.mid(end + 4);
        connection.head.clear();
        while (head.startsWith("\r\n"))
            head.remove(0, 2);
        if (head.isEmpty())
            continue;
        const QList<QByteArray> requestLine = head.left(head.indexOf('\r')).split(' ');
        connection.targets.append(requestLine.size() == 3 ? requestLine.at(1) : QByteArray());
        if (!headerValue(head, "Transfer-Encoding").isEmpty()) {
            connection.lost = true;
            return;
        }
        const QByteArray length = headerValue(head, "Content-Length");
        bool numeric = true;
        connection.bodyLeft = length.isEmpty() ? 0 : length.toLongLong(&numeric);
        connection.lost = !numeric || connection.bodyLeft < 0;
        if (!connection.lost && m_limit >= 0 && connection.bodyLeft > m_limit) {
            connection.refusedHead = head;
            connection.bodyLeft -= std::min<qint64>(connection.bodyLeft, data.size());
            return;
        }
    }
}

} // namespace server
