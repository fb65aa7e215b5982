#include "platform/web/WebView.h"

#include "platform/web/WebPage.h"
#include "platform/web/WebSetup.h"

#include <QEvent>
#include <QEventLoop>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

namespace pf {
namespace {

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

QString textOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(value.toDouble(), 'g', 17);
    default:
        return {};
    }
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
    for (const QString &name : appSchemes()) {
        if (!profile->urlSchemeHandler(name.toLatin1()))
            profile->installUrlSchemeHandler(name.toLatin1(), new RefusingSchemeHandler(profile));
    }
}

} // namespace

WebView::WebView(const QRectF &frame) : View(frame), m_page(std::make_unique<WebPage>())
{
    qRegisterMetaType<pf::WebError>();
    installSchemeHandlers(m_page->profile());
    m_page->setDecision([this](const QUrl &url, QWebEnginePage::NavigationType type, bool isMainFrame) {
        if (m_hasDecision && !m_decisionContext) {
            m_hasDecision = false;
            m_decision = nullptr;
        }
        if (m_hasDecision &&
            !m_decision({url.toString(QUrl::FullyEncoded), navigationType(type), isMainFrame}))
            return false;
        if (isMainFrame && type != QWebEnginePage::NavigationTypeRedirect)
            replaceLoad(url);
        return true;
    });
    m_page->setUrlRequestInterceptor(new ResourceCounter([this] { onResourceStarted(); }, m_page.get()));
    connect(m_page.get(), &QWebEnginePage::loadingChanged, this, &WebView::onLoadingChanged);
    connect(m_page.get(), &QWebEnginePage::loadProgress, this, &WebView::onLoadProgress);
    m_page->setBackgroundColor(Qt::transparent);
}

WebView::~WebView()
{
    disconnect(m_page.get(), nullptr, this, nullptr);
    if (m_host)
        m_host->removeEventFilter(this);
    delete m_native.data();
}

void WebView::loadUrl(const QUrl &url)
{
    m_page->load(url);
}

void WebView::loadHtml(const QString &html, const QUrl &baseUrl)
{
    m_page->setHtml(html, baseUrl);
}

void WebView::reload()
{
    m_page->triggerAction(QWebEnginePage::Reload);
}

void WebView::stopLoading()
{
    m_page->triggerAction(QWebEnginePage::Stop);
}

bool WebView::canGoBack() const
{
    return m_page->history()->canGoBack();
}

bool WebView::canGoForward() const
{
    return m_page->history()->canGoForward();
}

void WebView::goBack()
{
    m_page->history()->back();
}

void WebView::goForward()
{
    m_page->history()->forward();
}

QUrl WebView::url() const
{
    return m_page->url();
}

QString WebView::title() const
{
    // The engine gives a page without a title its address as title; the phone gives nothing.
    const QString title = m_page->title();
    const QUrl url = m_page->url();
    const QString withoutScheme = url.toString(QUrl::RemoveScheme);
    if (title == url.toString() || title == url.toDisplayString() ||
        (withoutScheme.startsWith(QLatin1String("//")) && title == withoutScheme.mid(2)))
        return {};
    return title;
}

void WebView::setDecision(QObject *context, Decision decision)
{
    m_decisionContext = context;
    m_decision = std::move(decision);
    m_hasDecision = context && m_decision;
}

void WebView::evaluateJavaScript(const QString &script, QObject *context,
                                 std::function<void(const QString &)> done)
{
    QPointer<WebView> self(this);
    QPointer<QObject> guard(context);
    const bool guarded = context != nullptr;
    m_page->runJavaScript(script, [self, guard, guarded, done = std::move(done)](const QVariant &value) {
        if (!self || (guarded && !guard) || !done)
            return;
        done(textOf(value));
    });
}

std::optional<QString> WebView::evaluateJavaScriptAndWait(const QString &script, int timeoutMs)
{
    QEventLoop loop;
    auto result = std::make_shared<std::optional<QString>>();
    evaluateJavaScript(script, &loop, [result, &loop](const QString &text) {
        *result = text;
        loop.quit();
    });
    if (!*result) {
        // A real time-out for the engine's answer, not app timing: it must fire under a virtual clock too.
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return *result;
}

void WebView::resetResourceCounts()
{
    m_resourceCount = 0;
    m_resourceCompleted = 0;
}

void WebView::onResourceStarted()
{
    ++m_resourceCount;
}

void WebView::onLoadProgress(int percent)
{
    // The engine tells overall progress, not each resource's end: the finished share of the started
    // resources follows it, and reaches all of them when the load ends.
    if (!m_loading || m_resourceCount == 0)
        return;
    setCompleted(qMin(m_resourceCount - 1, m_resourceCount * percent / 100));
}

void WebView::setCompleted(int completed)
{
    if (completed <= m_resourceCompleted)
        return;
    m_resourceCompleted = completed;
    emit resourceProgress(this, m_resourceCompleted, m_resourceCount);
}

void WebView::replaceLoad(const QUrl &url)
{
    // The engine drops a load that a new navigation replaces without a word; it failed as cancelled.
    if (!m_loading)
        return;
    if (m_resourceCount > m_resourceCompleted)
        setCompleted(m_resourceCount);
    emit didFailLoad(this, {kCancelled, QStringLiteral("cancelled"), m_page->url()});
    emit didStartLoad(this);
    Q_UNUSED(url);
}

void WebView::onLoadingChanged(const QWebEngineLoadingInfo &info)
{
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        if (m_loading)
            return;
        m_loading = true;
        emit didStartLoad(this);
        return;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        break;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
    case QWebEngineLoadingInfo::LoadFailedStatus:
        // A page that answered with an error status still shows what the server sent.
        if (info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain)
            break;
        m_loading = false;
        if (m_resourceCount > m_resourceCompleted)
            setCompleted(m_resourceCount);
        emit didFailLoad(this, {phoneErrorCode(info), info.errorString(), info.url()});
        return;
    }
    m_loading = false;
    if (m_resourceCount == 0)
        m_resourceCount = 1;
    setCompleted(m_resourceCount);
    if (m_scalesToFit)
        fitPage();
    emit didFinishLoad(this);
}

void WebView::fitPage()
{
    const qreal width = frame().width();
    const qreal contents = m_page->contentsSize().width() / qMax<qreal>(m_page->zoomFactor(), 0.01);
    m_page->setZoomFactor(width > 0 && contents > width ? qMax<qreal>(width / contents, 0.25) : 1.0);
}

void WebView::draw(QPainter &painter, const QRectF &rect)
{
    View::draw(painter, rect);
}

void WebView::frameChanged()
{
    syncNativeView();
}

void WebView::didMoveToWindow()
{
    syncNativeView();
}

QVariant WebView::itemChange(GraphicsItemChange change, const QVariant &value)
{
    const QVariant result = View::itemChange(change, value);
    if (change == ItemScenePositionHasChanged || change == ItemVisibleHasChanged ||
        change == ItemSceneHasChanged)
        QMetaObject::invokeMethod(this, &WebView::syncNativeView, Qt::QueuedConnection);
    return result;
}

bool WebView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        syncNativeView();
    return View::eventFilter(watched, event);
}

void WebView::syncNativeView()
{
    QGraphicsView *host = nullptr;
    if (scene()) {
        for (QGraphicsView *view : scene()->views()) {
            if (view->isVisible()) {
                host = view;
                break;
            }
        }
    }
    if (!host || !isVisibleOnScreen()) {
        if (m_native)
            m_native->hide();
        return;
    }
    QWidget *viewport = host->viewport();
    if (m_host != viewport) {
        if (m_host)
            m_host->removeEventFilter(this);
        m_host = viewport;
        m_host->installEventFilter(this);
        delete m_native.data();
        m_native = new QWebEngineView(viewport);
        m_native->setPage(m_page.get());
    }
    const QRectF inScene = mapRectToScene(QRectF(QPointF(0, 0), frame().size()));
    m_native->setGeometry(host->viewportTransform().mapRect(inScene).toAlignedRect());
    m_native->show();
    m_native->raise();
}

} // namespace pf
