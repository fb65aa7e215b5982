#include "platform/webengine/QtWebBackend.h"

#include "platform/webengine/FrameRepainter.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

namespace pf {
namespace {

Q_LOGGING_CATEGORY(webLoads, "halvio.web.load", QtWarningMsg)

QStringList &engineSchemes()
{
    static QStringList names;
    return names;
}

WebView::NavigationType navigationType(QWebEnginePage::NavigationType type)
{
    switch (type) {
    case QWebEnginePage::NavigationTypeLinkClicked:
        return WebView::NavigationType::LinkClicked;
    case QWebEnginePage::NavigationTypeFormSubmitted:
        return WebView::NavigationType::FormSubmitted;
    case QWebEnginePage::NavigationTypeBackForward:
        return WebView::NavigationType::BackForward;
    case QWebEnginePage::NavigationTypeReload:
        return WebView::NavigationType::Reload;
    default:
        return WebView::NavigationType::Other;
    }
}

// Chromium's network error codes for the failures callers tell apart, as the phone's URL error codes.
int phoneErrorCode(const QWebEngineLoadingInfo &info)
{
    if (info.status() == QWebEngineLoadingInfo::LoadStoppedStatus)
        return WebView::kCancelled;
    switch (info.errorCode()) {
    case -3: // aborted
        return WebView::kCancelled;
    case -105: // name not resolved
    case -137: // name resolution failed
        return WebView::kCannotFindHost;
    case -102: // connection refused
    case -104: // connection failed
    case -109: // address unreachable
        return WebView::kCannotConnect;
    case -7:   // timed out
    case -118: // connection timed out
        return WebView::kTimedOut;
    case -106: // internet disconnected
        return WebView::kNotConnected;
    case -300: // invalid URL
    case -301: // disallowed URL scheme
    case -302: // unknown URL scheme
        return WebView::kUnsupportedUrl;
    default:
        return info.errorCode() != 0 ? info.errorCode() : -1;
    }
}

// A failed load as the view reports it: the phone's code and the resident's words for it. The engine's
// own text ("net::ERR_CONNECTION_REFUSED") is for developers and goes to the log.
WebError failure(const QWebEngineLoadingInfo &info)
{
    const int code = phoneErrorCode(info);
    if (code != WebView::kCancelled)
        qCInfo(webLoads).noquote()
            << "page load failed:" << info.errorString()
            << info.url().adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo).toString();
    return {code, webErrorDescription(code), info.url()};
}

// Counts each resource request of the page as it starts. The tab icon is not part of the page: the
// engine asks for it whenever it likes, often after the load has ended.
class ResourceCounter : public QWebEngineUrlRequestInterceptor {
public:
    explicit ResourceCounter(std::function<void()> started, QObject *parent)
        : QWebEngineUrlRequestInterceptor(parent), m_started(std::move(started))
    {}
    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        // Called on the main thread in Qt 6.
        if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeFavicon)
            return;
        m_started();
    }

private:
    std::function<void()> m_started;
};

// Answers the app's own schemes when a navigation to one was let through: there is nothing to show.
class RefusingSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob *job) override
    {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    }
};

void installSchemeHandlers(QWebEngineProfile *profile)
{
    for (const QString &name : engineSchemes()) {
        if (!profile->urlSchemeHandler(name.toLatin1()))
            profile->installUrlSchemeHandler(name.toLatin1(), new RefusingSchemeHandler(profile));
    }
}

} // namespace

void QtWebBackend::registerSchemes(const QStringList &schemes)
{
    for (const QString &name : schemes) {
        if (!engineSchemes().contains(name))
            engineSchemes() << name;
        const QByteArray bytes = name.toLatin1();
        if (QWebEngineUrlScheme::schemeByName(bytes).name() == bytes)
            continue;
        QWebEngineUrlScheme scheme(bytes);
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        QWebEngineUrlScheme::registerScheme(scheme);
    }
}

std::unique_ptr<WebBackend> QtWebBackend::create(Events events)
{
    return std::make_unique<QtWebBackend>(std::move(events));
}

QtWebBackend::QtWebBackend(Events events) : m_events(std::move(events))
{
    installSchemeHandlers(m_page.profile());
    m_page.setDecision([this](const QUrl &url, QWebEnginePage::NavigationType type, bool isMainFrame) {
        return m_events.decide({url.toString(QUrl::FullyEncoded), navigationType(type), isMainFrame},
                               type == QWebEnginePage::NavigationTypeRedirect);
    });
    m_page.setUrlRequestInterceptor(new ResourceCounter([this] { m_events.resourceStarted(); }, &m_page));
    m_connections << QObject::connect(
        &m_page, &QWebEnginePage::loadingChanged, &m_page, [this](const QWebEngineLoadingInfo &info) {
            switch (info.status()) {
            case QWebEngineLoadingInfo::LoadStartedStatus:
                m_events.loadStarted();
                return;
            case QWebEngineLoadingInfo::LoadSucceededStatus:
                m_events.loadEnded(true, {});
                return;
            case QWebEngineLoadingInfo::LoadStoppedStatus:
            case QWebEngineLoadingInfo::LoadFailedStatus:
                // A page that answered with an error status still shows what the server sent.
                if (info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain)
                    m_events.loadEnded(true, {});
                else
                    m_events.loadEnded(false, failure(info));
                return;
            }
        });
    m_connections << QObject::connect(&m_page, &QWebEnginePage::loadProgress, &m_page,
                                      [this](int percent) { m_events.loadProgress(percent); });
    m_page.setBackgroundColor(Qt::transparent);
    // A failed load shows no page of the engine's own: the view's owner says the failure in the app's words.
    m_page.settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
}

QtWebBackend::~QtWebBackend()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        QObject::disconnect(connection);
    m_page.setDecision(nullptr);
    delete m_native.data();
}

QWebEngineView *QtWebBackend::nativeView() const
{
    return qobject_cast<QWebEngineView *>(m_native.data());
}

void QtWebBackend::load(const QUrl &url)
{
    m_page.load(url);
}

void QtWebBackend::setHtml(const QString &html, const QUrl &baseUrl)
{
    m_page.setHtml(html, baseUrl);
}

void QtWebBackend::reload()
{
    m_page.triggerAction(QWebEnginePage::Reload);
}

void QtWebBackend::stop()
{
    m_page.triggerAction(QWebEnginePage::Stop);
}

bool QtWebBackend::canGoBack() const
{
    return m_page.history()->canGoBack();
}

bool QtWebBackend::canGoForward() const
{
    return m_page.history()->canGoForward();
}

void QtWebBackend::goBack()
{
    m_page.history()->back();
}

void QtWebBackend::goForward()
{
    m_page.history()->forward();
}

QUrl QtWebBackend::url() const
{
    return m_page.url();
}

QString QtWebBackend::title() const
{
    return m_page.title();
}

bool QtWebBackend::isJavaScriptEnabled() const
{
    return m_page.settings()->testAttribute(QWebEngineSettings::JavascriptEnabled);
}

void QtWebBackend::setJavaScriptEnabled(bool enabled)
{
    m_page.settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, enabled);
}

void QtWebBackend::runJavaScript(const QString &script, std::function<void(const QVariant &)> done)
{
    // The page is the result's context: a script still running when the backend goes answers nobody.
    m_page.runJavaScript(script, [done = std::move(done)](const QVariant &value) {
        if (done)
            done(value);
    });
}

void QtWebBackend::fitWidth(qreal width)
{
    const qreal contents = m_page.contentsSize().width() / qMax<qreal>(m_page.zoomFactor(), 0.01);
    m_page.setZoomFactor(width > 0 && contents > width ? qMax<qreal>(width / contents, 0.25) : 1.0);
}

void QtWebBackend::showIn(QWidget *viewport, const QRect &geometry)
{
    if (!viewport) {
        if (m_native && !m_detached)
            m_native->hide();
        return;
    }
    if (!m_native || m_native->parentWidget() != viewport) {
        delete m_native.data();
        auto *native = new QWebEngineView(viewport);
        native->setPage(&m_page);
        FrameRepainter::attach(native);
        m_native = native;
        m_detached = false;
    }
    if (m_native->geometry() != geometry)
        m_native->setGeometry(geometry);
    if (!m_native->isVisible()) {
        m_native->show();
        m_native->raise();
    }
}

void QtWebBackend::renderDetached(const QSize &size)
{
    if (size.isEmpty()) {
        if (m_native && m_detached)
            m_native->hide();
        return;
    }
    if (!m_native || !m_detached) {
        // A window of its own that is never put on a screen (without a display nothing is anyway): the
        // engine renders into it all the same.
        delete m_native.data();
        auto *native = new QWebEngineView;
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            native->setAttribute(Qt::WA_DontShowOnScreen);
        native->setPage(&m_page);
        m_native = native;
        m_detached = true;
    }
    m_native->resize(size);
    m_native->show();
}

QImage QtWebBackend::shownPicture() const
{
    return picture(false);
}

QImage QtWebBackend::snapshot() const
{
    return picture(true);
}

QImage QtWebBackend::picture(bool detached) const
{
    if (!m_native || m_detached != detached || !m_native->isVisible())
        return {};
    return m_native->grab().toImage();
}

} // namespace pf
