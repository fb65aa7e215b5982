#include "platform/device/ShareKit.h"

#include <QUrl>

namespace pf {

bool ShareKit::handleOpenUrl(const QString &url)
{
    m_urls << url;
    const QString scheme = QUrl(url).scheme();
    for (const Connection &connection : m_connections) {
        if (!connection.appKey.isEmpty() && scheme.endsWith(connection.appKey, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool ShareKit::showShareSheet(const Share &share)
{
    m_shares << share;
    return false;
}

} // namespace pf
