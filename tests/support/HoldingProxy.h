// An HTTP/1.1 proxy on a free loopback port in front of one loopback server, as a slow line between the
// app and the server: it passes every request on at once, and holds the replies of the requests the test
// chose (by a text their target or their body holds) until the test releases them. Each connection to it
// has its own connection to the server, so keep-alive and several connections pass as they would; a held
// reply holds back only the replies behind it on its own connection.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>
#include <vector>

class QTcpServer;

class HoldingProxy : public QObject {
    Q_OBJECT
public:
    explicit HoldingProxy(QObject *parent = nullptr);
    ~HoldingProxy() override;

    // Listens on 127.0.0.1 at `port` (0: a free one) in front of `target` ("http://127.0.0.1:<port>", a
    // loopback address only); answers the proxy's origin, or "" when it cannot listen or the target is not
    // on this machine.
    QString start(const QUrl &target, quint16 port = 0);
    QString origin() const;

    // From now on, the reply of each request whose target or body (as sent, or with its form encoding
    // undone) holds `text` is held once it comes back from the server. The rule stays until dropped.
    void hold(const QString &text);
    // Drops the rule of `text`, or every rule when it is empty: requests sent from then on pass; replies
    // held stay held.
    void stopHolding(const QString &text = QString());
    QStringList rules() const;

    // Lets the held replies go to the app, those whose request holds `text` when it is given, in the
    // order of each connection: also the replies of such requests that the server has not yet answered,
    // which then pass as they come. Answers how many replies it let go or will let go.
    int release(const QString &text = QString());

    // How many replies the proxy holds now (answered by the server, not yet passed on). A reply whose
    // connection the app closed is held no more.
    int heldCount() const;
    // The held replies' requests as "POST /1.0/… (rule)", oldest first.
    QStringList heldRequests() const;

signals:
    // A reply was held; `request` as `heldRequests` gives it.
    void replyHeld(const QString &request);

private:
    class Link;
    friend class Link;

    void accept();
    void linkEnded(Link *link);
    // The rule a request matches, or "".
    QString matchingRule(const QByteArray &target, const QByteArray &body) const;

    QTcpServer *m_listener = nullptr;
    QUrl m_target;
    QStringList m_rules;
    std::vector<std::unique_ptr<Link>> m_links;
};
