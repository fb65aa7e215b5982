#include "platform/webengine/WebPage.h"

#include <QLoggingCategory>

namespace pf {

namespace {
Q_LOGGING_CATEGORY(webConsole, "halvio.web.console", QtWarningMsg)
}

WebPage::WebPage(QObject *parent) : QWebEnginePage(parent) {}

bool WebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (m_decision && !m_decision(url, type, isMainFrame))
        return false;
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

void WebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int line,
                                       const QString &source)
{
    if (level == ErrorMessageLevel)
        qCWarning(webConsole) << source << line << message;
    else
        qCDebug(webConsole) << source << line << message;
}

} // namespace pf
