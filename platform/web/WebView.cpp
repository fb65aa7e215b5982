#include "platform/web/WebView.h"

#include "platform/ui/StatusBar.h"
#include "platform/web/WebBackend.h"

#include <QEvent>
#include <QEventLoop>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace pf {
namespace {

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

bool &drawsWithoutDesktopWindowFlag()
{
    static bool draws = false;
    return draws;
}
} // namespace

struct WebView::Engine {
    std::unique_ptr<WebBackend> backend;
    QPointer<QWidget> host;
    QPointer<QObject> decisionContext;
    Decision decision;
    bool hasDecision = false;
    // The scene whose every change places the native widget again, and whether a placing is queued.
    QPointer<QGraphicsScene> scene;
    QMetaObject::Connection sceneChanged;
    bool syncQueued = false;
    // While views lie over the page, the native widget (which would lie above them) is hidden and the
    // view draws the page's last picture in the scene beneath them.
    bool covered = false;
    QImage coveredPicture;
};

WebView::WebView(const QRectF &frame) : View(frame), d(std::make_unique<Engine>())
{
    qRegisterMetaType<pf::WebError>();
    // The native widget follows the view wherever its screen moves it: a pushed screen slides in by
    // moving an ancestor, a scroll view by shifting its content, and neither changes this view's frame.
    setFlag(ItemSendsScenePositionChanges);
    WebBackend::Events events;
    events.decide = [this](const NavigationRequest &request, bool redirect) {
        if (d->hasDecision && !d->decisionContext) {
            d->hasDecision = false;
            d->decision = nullptr;
        }
        if (d->hasDecision && !d->decision(request))
            return false;
        if (request.isMainFrame && !redirect)
            replaceLoad();
        return true;
    };
    events.loadStarted = [this] { onLoadStarted(); };
    events.loadEnded = [this](bool succeeded, const WebError &error) { onLoadEnded(succeeded, error); };
    events.resourceStarted = [this] { onResourceStarted(); };
    events.loadProgress = [this](int percent) { onLoadProgress(percent); };
    d->backend = makeWebBackend(std::move(events));
}

WebBackend *WebBackendAccess::backend(const WebView *view)
{
    return view->d->backend.get();
}

WebView::~WebView()
{
    QObject::disconnect(d->sceneChanged);
    if (d->host)
        d->host->removeEventFilter(this);
    // The page goes first, while the view it reports to is whole.
    d->backend.reset();
}

void WebView::loadUrl(const QUrl &url)
{
    d->backend->load(url);
}

void WebView::loadHtml(const QString &html, const QUrl &baseUrl)
{
    d->backend->setHtml(html, baseUrl);
}

void WebView::reload()
{
    d->backend->reload();
}

void WebView::stopLoading()
{
    d->backend->stop();
}

bool WebView::canGoBack() const
{
    return d->backend->canGoBack();
}

bool WebView::canGoForward() const
{
    return d->backend->canGoForward();
}

void WebView::goBack()
{
    d->backend->goBack();
}

void WebView::goForward()
{
    d->backend->goForward();
}

QUrl WebView::url() const
{
    return d->backend->url();
}

QString WebView::title() const
{
    // The engine gives a page without a title its address as title; the phone gives nothing.
    const QString title = d->backend->title();
    const QUrl url = d->backend->url();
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
    return d->backend->isJavaScriptEnabled();
}

void WebView::setJavaScriptEnabled(bool enabled)
{
    d->backend->setJavaScriptEnabled(enabled);
}

void WebView::evaluateJavaScript(const QString &script, QObject *context,
                                 std::function<void(const QString &)> done)
{
    QPointer<WebView> self(this);
    QPointer<QObject> guard(context);
    const bool guarded = context != nullptr;
    d->backend->runJavaScript(script, [self, guard, guarded, done = std::move(done)](const QVariant &value) {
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
    emit didFailLoad(this, {kCancelled, QStringLiteral("cancelled"), d->backend->url()});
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
    d->backend->fitWidth(frame().width());
}

void WebView::draw(QPainter &painter, const QRectF &rect)
{
    View::draw(painter, rect);
    if (d->covered) {
        if (!d->coveredPicture.isNull())
            painter.drawImage(QRectF(QPointF(0, 0), frame().size()), d->coveredPicture);
        return;
    }
    if (d->host && d->host->isVisible())
        return;
    const QImage page = d->backend->snapshot();
    if (!page.isNull())
        painter.drawImage(QRectF(QPointF(0, 0), frame().size()), page);
}

void WebView::setDrawsWithoutDesktopWindow(bool draws)
{
    drawsWithoutDesktopWindowFlag() = draws;
}

bool WebView::drawsWithoutDesktopWindow()
{
    return drawsWithoutDesktopWindowFlag();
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
    if (change == ItemSceneHasChanged)
        watchScene();
    if (change == ItemScenePositionHasChanged || change == ItemVisibleHasChanged ||
        change == ItemSceneHasChanged)
        queueSync();
    return result;
}

void WebView::watchScene()
{
    if (d->scene == scene())
        return;
    QObject::disconnect(d->sceneChanged);
    d->scene = scene();
    // Whatever changes on the scene may move, show, hide or cover the page: a layout, a screen's slide or
    // fade, an ancestor hidden or made transparent, a HUD or an alert coming or going. Each is seen as
    // the scene repaints.
    if (d->scene)
        d->sceneChanged = connect(d->scene, &QGraphicsScene::changed, this, &WebView::queueSync);
}

void WebView::queueSync()
{
    if (d->syncQueued)
        return;
    d->syncQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            d->syncQueued = false;
            syncNativeView();
        },
        Qt::QueuedConnection);
}

namespace {

// The parts of `area` (scene coordinates) that `view` or a visible descendant, as shown now, overlaps.
void collectShownOverlaps(const View *view, const QRectF &area, QList<QRectF> *overlaps)
{
    if (!view->isVisible() || view->opacity() <= 0.01 || qobject_cast<const StatusBar *>(view))
        return;
    const QRectF own = view->mapRectToScene(view->boundingRect());
    if (own.intersects(area)) {
        overlaps->append(own.intersected(area));
        return;
    }
    const QRectF inside = view->clipsToBounds() ? area.intersected(own) : area;
    if (inside.isEmpty())
        return;
    for (const View *child : view->subviews())
        collectShownOverlaps(child, inside, overlaps);
}

} // namespace

WebView::Overlap WebView::overlap() const
{
    const QRectF area = mapRectToScene(QRectF(QPointF(0, 0), frame().size()));
    QList<QRectF> overlaps;
    for (const View *inner = this; inner->superview(); inner = inner->superview()) {
        const std::vector<View *> &siblings = inner->superview()->subviews();
        auto above = std::find(siblings.begin(), siblings.end(), inner);
        if (above == siblings.end())
            continue;
        for (++above; above != siblings.end(); ++above)
            collectShownOverlaps(*above, area, &overlaps);
    }
    // Half a point of slack for frames computed in floating point.
    constexpr qreal kSlack = 0.5;
    Overlap result;
    result.visible = area;
    // A load's progress bar along the top edge is no taller than this.
    constexpr qreal kThinBar = 4;
    for (const QRectF &part : std::as_const(overlaps)) {
        const bool wholeWidth = part.left() <= area.left() + kSlack && part.right() >= area.right() - kSlack;
        if (wholeWidth && part.bottom() >= area.bottom() - kSlack) {
            result.visible.setBottom(qMin(result.visible.bottom(), part.top()));
        } else if (wholeWidth && part.top() <= area.top() + kSlack && part.height() <= kThinBar) {
            result.visible.setTop(qMax(result.visible.top(), part.bottom()));
        } else {
            result.covered = true;
            return result;
        }
    }
    result.covered = result.visible.height() < 1;
    return result;
}

void WebView::setCovered(bool covered)
{
    if (covered == d->covered)
        return;
    // The page's picture is taken while the native widget still shows it.
    d->coveredPicture = covered ? d->backend->shownPicture() : QImage();
    d->covered = covered;
    update();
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
        setCovered(false);
        d->backend->showIn(nullptr, {});
        const bool detached = !host && drawsWithoutDesktopWindow() && isVisibleOnScreen();
        d->backend->renderDetached(detached ? frame().size().toSize() : QSize());
        return;
    }
    d->backend->renderDetached({});
    const Overlap overlap = this->overlap();
    setCovered(overlap.covered);
    if (d->covered) {
        d->backend->showIn(nullptr, {});
        return;
    }
    QWidget *viewport = host->viewport();
    if (d->host != viewport) {
        if (d->host)
            d->host->removeEventFilter(this);
        d->host = viewport;
        d->host->installEventFilter(this);
    }
    d->backend->showIn(viewport, host->viewportTransform().mapRect(overlap.visible).toAlignedRect());
}

} // namespace pf
