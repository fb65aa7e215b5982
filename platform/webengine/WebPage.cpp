/*
 * Builds each page on the shared profile from AppProfile, counted as a holder until the destructor
 * releases it, lets the decision set by setDecision veto a navigation before the base class sees
 * it, and logs console messages.
 */
#include "platform/webengine/WebPage.h"

#include "platform/webengine/AppProfile.h"

#include <QLoggingCategory>
#include <QUrl>

namespace pf {

namespace {
Q_LOGGING_CATEGORY(webConsole, "halvio.web.console", QtWarningMsg)
}

WebPage::WebPage(QObject *parent) : QWebEnginePage(AppProfile::hold(), parent) {}

WebPage::~WebPage()
{
    // This is the profile the page was built on, which may no longer be current after
    // forgetResident; release then deletes it once no page holds it.
    AppProfile::release(profile());
}

bool WebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (m_decision && !m_decision(url, type, isMainFrame))
        return false;
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

void WebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int line,
                                       const QString &source)
{
    // A page's address may carry a token in its query: the log names the page without it.
    const QString page =
        QUrl(source).adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString();
    if (level == ErrorMessageLevel)
        qCWarning(webConsole) << page << line << message;
    else
        qCDebug(webConsole) << page << line << message;
}

} // namespace pf
