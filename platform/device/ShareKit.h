// Stand-in for the share kit: it records registrations, connections and shares; nothing leaves the
// machine. A share names the channels its sheet offers, in order, and may give each channel parts of its
// own (a title, a text, a link, a summary, whether the text is HTML); the others use the common content.
// The sheet's outcome reaches the sharer when someone answers it (`answerShare`: a test, or nobody).
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

namespace pf {

class ShareKit {
public:
    struct Connection {
        QString platform; // "QZone", "QQ", "SinaWeibo", "TencentWeibo", "WeChat", "Mail", "SMS", …
        QString appKey;
        QString appSecret;
        QString redirectUrl;
    };
    enum class Channel {
        SinaWeibo,
        TencentWeibo,
        SohuWeibo,
        QZone,
        QQ,
        WeChatSession,
        WeChatTimeline,
        Mail,
        SMS
    };
    // What one channel shows instead of the common content; an empty text leaves that part out.
    struct ChannelParts {
        QString title{};
        QString text{};
        QString url{};
        QString summary{};
        bool html = false;
    };
    struct Share {
        QString content{};
        QString title{};
        QString url{};
        QString imagePath{};
        // "text", "news", …; empty when not said.
        QString mediaKind{};
        // The sheet's channels in order; empty offers every channel.
        QList<Channel> channels{};
        QMap<Channel, ChannelParts> parts{};
        bool statusBarTips = false;
    };
    // The outcome of a share: true when it was sent.
    using Result = std::function<void(bool sent)>;

    void registerApp(const QString &appKey) { m_appKeys << appKey; }
    void connect(const Connection &connection) { m_connections << connection; }
    // Whether the URL is the callback of a connected client (its scheme ends with that client's key);
    // recorded either way.
    bool handleOpenUrl(const QString &url);
    // The share sheet: recorded and answered as cancelled, since no share client exists here. `result` waits
    // for `answerShare`; a later sheet replaces a result still waiting.
    bool showShareSheet(const Share &share, Result result = {});
    // Answers the sheet on show: runs its result once; false when no result waits.
    bool answerShare(bool sent);
    bool hasPendingShare() const { return bool(m_pending); }

    QStringList appKeys() const { return m_appKeys; }
    QList<Connection> connections() const { return m_connections; }
    QStringList handledUrls() const { return m_urls; }
    QList<Share> shares() const { return m_shares; }

private:
    QStringList m_appKeys;
    QList<Connection> m_connections;
    QStringList m_urls;
    QList<Share> m_shares;
    Result m_pending;
};

} // namespace pf
