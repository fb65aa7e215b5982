// Stand-in for the share kit: it records registrations, connections and shares; nothing leaves the
// machine.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace pf {

class ShareKit {
public:
    struct Connection {
        QString platform; // "QZone", "QQ", "SinaWeibo", "TencentWeibo", "WeChat", "Mail", "SMS", …
        QString appKey;
        QString appSecret;
        QString redirectUrl;
    };
    struct Share {
        QString content;
        QString title;
        QString url;
        QString imagePath;
    };

    void registerApp(const QString &appKey) { m_appKeys << appKey; }
    void connect(const Connection &connection) { m_connections << connection; }
    // Whether the URL is the callback of a connected client (its scheme ends with that client's key);
    // recorded either way.
    bool handleOpenUrl(const QString &url);
    // The share sheet: recorded and answered as cancelled, since no share client exists here.
    bool showShareSheet(const Share &share);

    QStringList appKeys() const { return m_appKeys; }
    QList<Connection> connections() const { return m_connections; }
    QStringList handledUrls() const { return m_urls; }
    QList<Share> shares() const { return m_shares; }

private:
    QStringList m_appKeys;
    QList<Connection> m_connections;
    QStringList m_urls;
    QList<Share> m_shares;
};

} // namespace pf
