#include "platform/web/WebView.h"

#include "platform/web/WebPage.h"
#include "platform/web/WebSetup.h"

#include <QEvent>
#include <QEventLoop>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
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

struct WebView::Engine {
    WebPage page;
    QPointer<QWebEngineView> native;
    QPointer<QWidget> host;
    QPointer<QObject> decisionContext;
    Decision decision;
    bool hasDecision = false;
};

WebView::WebView(const QRectF &frame) : View(frame), d(std::make_unique<Engine>())
{
    qRegisterMetaType<pf::WebError>();
    WebPage *page = &d->page;
    installSchemeHandlers(page->profile());
    page->setDecision([this](const QUrl &url, QWebEnginePage::NavigationType type, bool isMainFrame) {
        if (d->hasDecision && !d->decisionContext) {
            d->hasDecision = false;
            d->decision = nullptr;
        }
        if (d->hasDecision &&
            !d->decision({url.toString(QUrl::FullyEncoded), navigationType(type), isMainFrame}))
            return false;
        if (isMainFrame && type != QWebEnginePage::NavigationTypeRedirect)
            replaceLoad();
        return true;
    });
    page->setUrlRequestInterceptor(new ResourceCounter([this] { onResourceStarted(); }, page));
    connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
        switch (info.status()) {
        case QWebEngineLoadingInfo::LoadStartedStatus:
            onLoadStarted();
            return;
        case QWebEngineLoadingInfo::LoadSucceededStatus:
            onLoadEnded(true, {});
            return;
        case QWebEngineLoadingInfo::LoadStoppedStatus:
        case QWebEngineLoadingInfo::LoadFailedStatus:
            // A page that answered with an error status still shows what the server sent.
            if (info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain)
                onLoadEnded(true, {});
            else
                onLoadEnded(false, {phoneErrorCode(info), info.errorString(), info.url()});
            return;
        }
    });
    connect(page, &QWebEnginePage::loadProgress, this, &WebView::onLoadProgress);
    page->setBackgroundColor(Qt::transparent);
}

WebView::~WebView()
{
    disconnect(&d->page, nullptr, this, nullptr);
    if (d->host)
        d->host->removeEventFilter(this);
    delete d->native.data();
}

WebPage *WebView::page() const
{
    return &d->page;
}

QWebEngineView *WebView::nativeView() const
{
    return d->native;
}

void WebView::loadUrl(const QUrl &url)
{
    d->page.load(url);
}

void WebView::loadHtml(const QString &html, const QUrl &baseUrl)
{
    d->page.setHtml(html, baseUrl);
}

void WebView::reload()
{
    d->page.triggerAction(QWebEnginePage::Reload);
}

void WebView::stopLoading()
{
    d->page.triggerAction(QWebEnginePage::Stop);
}

bool WebView::canGoBack() const
{
    return d->page.history()->canGoBack();
}

bool WebView::canGoForward() const
{
    return d->page.history()->canGoForward();
}

void WebView::goBack()
{
    d->page.history()->back();
}

void WebView::goForward()
{
    d->page.history()->forward();
}

QUrl WebView::url() const
{
    return d->page.url();
}

QString WebView::title() const
{
    // The engine gives a page without a title its address as title; the phone gives nothing.
    const QString title = d->page.title();
    const QUrl url = d->page.url();
    const QString withoutScheme = url.toString(QUrl::RemoveScheme);
    if (title == url.toString() || title == url.toDisplayString() ||
        (withoutScheme.startsWith(QLatin1String("//")) && title == withoutScheme.mid(2)))
        return {};
    return title;
}

void WebView::setDecision(QObject *context, Decision decision)
{
    d->decisionContext = context;
    d->decision = std::move(decision);
    d->hasDecision = context && d->decision;
}

bool WebView::isJavaScriptEnabled() const
{
    return d->page.settings()->testAttribute(QWebEngineSettings::JavascriptEnabled);
}

void WebView::setJavaScriptEnabled(bool enabled)
{
    d->page.settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, enabled);
}

void WebView::evaluateJavaScript(const QString &script, QObject *context,
                                 std::function<void(const QString &)> done)
{
    QPointer<WebView> self(this);
    QPointer<QObject> guard(context);
    const bool guarded = context != nullptr;
    d->page.runJavaScript(script, [self, guard, guarded, done = std::move(done)](const QVariant &value) {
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

void WebView::replaceLoad()
{
    // The engine drops a load that a new navigation replaces without a word; it failed as cancelled.
    if (!m_loading)
        return;
    if (m_resourceCount > m_resourceCompleted)
        setCompleted(m_resourceCount);
    emit didFailLoad(this, {kCancelled, QStringLiteral("cancelled"), d->page.url()});
    emit didStartLoad(this);
}

void WebView::onLoadStarted()
{
    if (m_loading)
        return;
    m_loading = true;
    emit didStartLoad(this);
}

void WebView::onLoadEnded(bool succeeded, const WebError &error)
{
    m_loading = false;
    if (!succeeded) {
        if (m_resourceCount > m_resourceCompleted)
            setCompleted(m_resourceCount);
        emit didFailLoad(this, error);
        return;
    }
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
    const qreal contents = d->page.contentsSize().width() / qMax<qreal>(d->page.zoomFactor(), 0.01);
    d->page.setZoomFactor(width > 0 && contents > width ? qMax<qreal>(width / contents, 0.25) : 1.0);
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
    if (watched == d->host && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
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
        if (d->native)
            d->native->hide();
        return;
    }
    QWidget *viewport = host->viewport();
    if (d->host != viewport) {
        if (d->host)
            d->host->removeEventFilter(this);
        d->host = viewport;
        d->host->installEventFilter(this);
        delete d->native.data();
        d->native = new QWebEngineView(viewport);
        d->native->setPage(&d->page);
    }
    const QRectF inScene = mapRectToScene(QRectF(QPointF(0, 0), frame().size()));
    d->native->setGeometry(host->viewportTransform().mapRect(inScene).toAlignedRect());
    d->native->show();
    d->native->raise();
}

} // namespace pf
