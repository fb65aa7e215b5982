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

void WireTargets::scan(QTcpSocket *socket)
{
    const auto it = m_connections.find(socket);
    if (it != m_connections.end() && !it->lost)
        scanInto(*it, socket->peek(socket->bytesAvailable()));
}

void WireTargets::scanInto(Connection &connection, QByteArray data)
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
    }
}

} // namespace server
