#include "tests/support/HoldingProxy.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <deque>
#include <optional>

namespace {

// One HTTP/1.1 message read whole from the start of a stream.
struct Message {
    qsizetype length = 0; // of the whole message in the stream
    QByteArray startLine;
    QByteArray body; // its chunks joined
};

QByteArray headerValue(const QList<QByteArray> &lines, const QByteArray &name)
{
    for (const QByteArray &line : lines) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

// The chunked body starting at `from`: its end in `stream` and its data, or nothing while it is not all
// there.
std::optional<std::pair<qsizetype, QByteArray>> chunkedBody(const QByteArray &stream, qsizetype from)
{
    QByteArray data;
    qsizetype at = from;
    for (;;) {
        const qsizetype lineEnd = stream.indexOf("\r\n", at);
        if (lineEnd < 0)
            return std::nullopt;
        QByteArray sizeText = stream.mid(at, lineEnd - at);
        if (const qsizetype extension = sizeText.indexOf(';'); extension >= 0)
            sizeText.truncate(extension);
        bool ok = false;
        const qsizetype size = sizeText.trimmed().toLongLong(&ok, 16);
        if (!ok || size < 0)
            return std::nullopt;
        at = lineEnd + 2;
        if (size == 0) {
            // The trailer: nothing, or lines up to an empty one.
            if (stream.mid(at, 2) == "\r\n")
                return std::pair{at + 2, data};
            const qsizetype end = stream.indexOf("\r\n\r\n", at);
            if (end < 0)
                return std::nullopt;
            return std::pair{end + 4, data};
        }
        if (stream.size() < at + size + 2)
            return std::nullopt;
        data += stream.mid(at, size);
        at += size + 2;
    }
}

// The message at the start of `stream`, once all of it is there. A reply to HEAD, a 1xx, 204 or 304
// reply has no body (`bodiless`); a reply without a length or chunks lasts until the server closes.
std::optional<Message> readMessage(const QByteArray &stream, bool isReply, bool bodiless, bool closed)
{
    const qsizetype headEnd = stream.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return std::nullopt;
    const QList<QByteArray> lines = stream.left(headEnd).split('\n');
    Message message;
    message.startLine = lines.front().trimmed();
    const qsizetype bodyStart = headEnd + 4;
    if (bodiless) {
        message.length = bodyStart;
        return message;
    }
    if (headerValue(lines, "Transfer-Encoding").toLower().contains("chunked")) {
        const auto body = chunkedBody(stream, bodyStart);
        if (!body)
            return std::nullopt;
        message.length = body->first;
        message.body = body->second;
        return message;
    }
    const QByteArray length = headerValue(lines, "Content-Length");
    if (!length.isEmpty() || !isReply) {
        const qsizetype size = length.toLongLong();
        if (stream.size() < bodyStart + size)
            return std::nullopt;
        message.length = bodyStart + size;
        message.body = stream.mid(bodyStart, size);
        return message;
    }
    if (!closed)
        return std::nullopt;
    message.length = stream.size();
    message.body = stream.mid(bodyStart);
    return message;
}

int replyStatus(const QByteArray &startLine)
{
    const QList<QByteArray> parts = startLine.split(' ');
    return parts.size() > 1 ? parts.at(1).toInt() : 0;
}

} // namespace

// One connection of the app and the proxy's own connection to the server behind it. Requests pass on
// whole, in their order; replies come back in the same order and go to the app in it, a held one keeping
// those behind it back.
class HoldingProxy::Link : public QObject {
public:
    Link(HoldingProxy &proxy, QTcpSocket *client) : m_proxy(proxy), m_client(client)
    {
        m_client->setParent(this);
        m_server = new QTcpSocket(this);
        connect(m_client, &QTcpSocket::readyRead, this, &Link::readClient);
        connect(m_client, &QTcpSocket::disconnected, this, [this] { m_proxy.linkEnded(this); });
        connect(m_server, &QTcpSocket::connected, this, [this] {
            m_server->write(m_toServer);
            m_toServer.clear();
        });
        connect(m_server, &QTcpSocket::readyRead, this, &Link::readServer);
        connect(m_server, &QTcpSocket::disconnected, this, &Link::serverClosed);
        connect(m_server, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
            if (error != QAbstractSocket::RemoteHostClosedError)
                serverClosed();
        });
        m_server->connectToHost(QHostAddress(m_proxy.m_target.host()), quint16(m_proxy.m_target.port()));
        readClient();
    }

    // The app closed its connection: nothing of it reaches the proxy any more.
    void end()
    {
        m_client->disconnect(this);
        m_server->disconnect(this);
        m_server->abort();
        m_exchanges.clear();
    }

    int held() const
    {
        int count = 0;
        for (const Exchange &exchange : m_exchanges)
            count += exchange.holding && exchange.answered;
        return count;
    }
    void listHeld(QStringList &list) const
    {
        for (const Exchange &exchange : m_exchanges) {
            if (exchange.holding && exchange.answered)
                list << exchange.description();
        }
    }
    int release(const QString &text)
    {
        int count = 0;
        for (Exchange &exchange : m_exchanges) {
            if (exchange.holding && (text.isEmpty() || exchange.rule == text || exchange.holds(text))) {
                exchange.holding = false;
                ++count;
            }
        }
        pass();
        return count;
    }

private:
    struct Exchange {
        QByteArray method;
        QByteArray target;
        QByteArray body;
        QString rule; // the hold rule it matched, or ""
        bool holding = false;
        bool answered = false;
        QByteArray reply;

        QString description() const
        {
            return QString::fromLatin1(method + ' ' + target) + QStringLiteral(" (") + rule + u')';
        }
        bool holds(const QString &text) const
        {
            return QString::fromUtf8(target).contains(text) || QString::fromUtf8(body).contains(text);
        }
    };

    void readClient()
    {
        m_fromClient += m_client->readAll();
        while (const std::optional<Message> request = readMessage(m_fromClient, false, false, false)) {
            const QList<QByteArray> parts = request->startLine.split(' ');
            Exchange exchange;
            exchange.method = parts.value(0);
            exchange.target = parts.value(1);
            exchange.body = request->body;
            exchange.rule = m_proxy.matchingRule(exchange.target, exchange.body);
            exchange.holding = !exchange.rule.isEmpty();
            m_exchanges.push_back(exchange);
            toServer(m_fromClient.left(request->length));
            m_fromClient.remove(0, request->length);
        }
    }

    void toServer(const QByteArray &bytes)
    {
        if (m_server->state() == QAbstractSocket::ConnectedState)
            m_server->write(bytes);
        else
            m_toServer += bytes;
    }

    void readServer()
    {
        m_fromServer += m_server->readAll();
        answer();
        pass();
    }

    // Gives the replies read whole to their requests, in order.
    void answer()
    {
        for (Exchange &exchange : m_exchanges) {
            if (exchange.answered)
                continue;
            // Whether the status says there is no body needs the status line first.
            const qsizetype lineEnd = m_fromServer.indexOf("\r\n");
            if (lineEnd < 0)
                return;
            const int status = replyStatus(m_fromServer.left(lineEnd));
            const bool interim = status >= 100 && status < 200 && status != 101;
            const bool bodiless = interim || status == 204 || status == 304 || exchange.method == "HEAD";
            const std::optional<Message> reply = readMessage(m_fromServer, true, bodiless, m_serverClosed);
            if (!reply)
                return;
            const QByteArray bytes = m_fromServer.left(reply->length);
            m_fromServer.remove(0, reply->length);
            if (interim) {
                // "100 Continue" and its kind are not the reply: they pass at once.
                m_client->write(bytes);
                return answer();
            }
            exchange.answered = true;
            exchange.reply = bytes;
            if (exchange.holding)
                emit m_proxy.replyHeld(exchange.description());
        }
    }

    // Sends the app the replies in order up to the first that is held or not in yet; ends the app's
    // connection as the server ended its own once nothing more can come.
    void pass()
    {
        while (!m_exchanges.empty() && m_exchanges.front().answered && !m_exchanges.front().holding) {
            m_client->write(m_exchanges.front().reply);
            m_exchanges.pop_front();
        }
        if (m_serverClosed && (m_exchanges.empty() || !m_exchanges.front().answered))
            m_client->disconnectFromHost();
    }

    void serverClosed()
    {
        if (m_serverClosed)
            return;
        m_serverClosed = true;
        m_fromServer += m_server->readAll();
        answer();
        pass();
    }

    HoldingProxy &m_proxy;
    QTcpSocket *m_client;
    QTcpSocket *m_server;
    QByteArray m_fromClient;
    QByteArray m_fromServer;
    QByteArray m_toServer;            // what waits for the connection to the server
    std::deque<Exchange> m_exchanges; // passed on to the server, their replies not yet to the app
    bool m_serverClosed = false;
};

HoldingProxy::HoldingProxy(QObject *parent) : QObject(parent) {}

HoldingProxy::~HoldingProxy() = default;

QString HoldingProxy::start(const QUrl &target, quint16 port)
{
    const QHostAddress host(target.host());
    if (target.scheme() != u"http" || !host.isLoopback() || target.port() <= 0)
        return {};
    m_target = target;
    delete m_listener;
    m_listener = new QTcpServer(this);
    connect(m_listener, &QTcpServer::newConnection, this, &HoldingProxy::accept);
    if (!m_listener->listen(QHostAddress::LocalHost, port))
        return {};
    return origin();
}

QString HoldingProxy::origin() const
{
    if (!m_listener || !m_listener->isListening())
        return {};
    return QStringLiteral("http://127.0.0.1:%1").arg(m_listener->serverPort());
}

void HoldingProxy::hold(const QString &text)
{
    if (!text.isEmpty() && !m_rules.contains(text))
        m_rules.append(text);
}

void HoldingProxy::stopHolding(const QString &text)
{
    if (text.isEmpty())
        m_rules.clear();
    else
        m_rules.removeAll(text);
}

QStringList HoldingProxy::rules() const
{
    return m_rules;
}

int HoldingProxy::release(const QString &text)
{
    int count = 0;
    // A release may end a link (its server gone), which changes the list.
    std::vector<Link *> links;
    for (const auto &link : m_links)
        links.push_back(link.get());
    for (Link *link : links)
        count += link->release(text);
    return count;
}

int HoldingProxy::heldCount() const
{
    int count = 0;
    for (const auto &link : m_links)
        count += link->held();
    return count;
}

QStringList HoldingProxy::heldRequests() const
{
    QStringList list;
    for (const auto &link : m_links)
        link->listHeld(list);
    return list;
}

void HoldingProxy::accept()
{
    while (QTcpSocket *client = m_listener->nextPendingConnection())
        m_links.push_back(std::make_unique<Link>(*this, client));
}

void HoldingProxy::linkEnded(Link *link)
{
    for (auto it = m_links.begin(); it != m_links.end(); ++it) {
        if (it->get() == link) {
            // It goes once the signal that told of its end has returned.
            link->end();
            it->release()->deleteLater();
            m_links.erase(it);
            return;
        }
    }
}

QString HoldingProxy::matchingRule(const QByteArray &target, const QByteArray &body) const
{
    const QString path = QString::fromUtf8(target);
    const QString sent = QString::fromUtf8(body);
    const QString decoded = QUrl::fromPercentEncoding(QByteArray(body).replace('+', ' '));
    for (const QString &rule : m_rules) {
        if (path.contains(rule) || sent.contains(rule) || decoded.contains(rule))
            return rule;
    }
    return {};
}
