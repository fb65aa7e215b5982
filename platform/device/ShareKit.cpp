/*
 * Records each opened address and share request. A share's result waits in m_pending until
 * answerShare supplies it.
 */
#include "platform/device/ShareKit.h"

#include <QUrl>

namespace pf {

bool ShareKit::handleOpenUrl(const QString &url)
{
    m_urls << url;
    const QString scheme = QUrl(url).scheme();
    for (const Connection &connection : m_connections) {
        // A connection matches when its app key ends the scheme, ignoring case, so key "123"
        // matches "wb123". Connections with no key are skipped.
        if (!connection.appKey.isEmpty() && scheme.endsWith(connection.appKey, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool ShareKit::showShareSheet(const Share &share, Result result)
{
    m_shares << share;
    m_pending = std::move(result);
    // Returns false because no sheet is shown. A later request replaces an unanswered result
    // without calling it.
    return false;
}

bool ShareKit::answerShare(bool sent)
{
    if (!m_pending)
        return false;
    // Taken first: the result may show another sheet.
    Result result = std::move(m_pending);
    m_pending = nullptr;
    result(sent);
    return true;
}

} // namespace pf
