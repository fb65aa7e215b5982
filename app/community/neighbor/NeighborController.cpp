/*
 * Loads the neighbourhood web page. viewDidLoad puts back and refresh buttons on the title bar and
 * a progress bar below it, subscribes m_observer to three notifications, and asks for the address.
 * loadData needs a logged-in user. A reply with a url is stored, and showWebView makes the web
 * view on the first valid address and loads it. Failures of the request or the page go through
 * failed, which says them at once when the view is on screen, or otherwise sets m_failureUnsaid
 * for viewDidAppear. Resource counts from the web view drive the progress bar. residentLeft
 * discards the page and its state.
 */
#include "app/community/neighbor/NeighborController.h"

#include "app/common/AppStyle.h"
#include "app/common/ISNull.h"
#include "app/common/LMUserDetail.h"
#include "app/common/NotificationNames.h"
#include "app/common/WebPageAddress.h"
#include "app/net/LMNeighborAPI.h"
#include "app/shell/Hud.h"
#include "app/views/UIViewIPhone5View.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/ViewProps.h"

namespace {

constexpr qreal kProgressHeight = 3;
// %1 takes the error's description.
const QString kRefreshHint = QStringLiteral("%1\n请点击刷新按钮刷新");

} // namespace

NeighborController::NeighborController() = default;

NeighborController::~NeighborController()
{
    pf::NotificationCenter::defaultCenter().removeObserver(&m_observer);
    if (m_webView)
        m_webView->setProgressDelegate(nullptr);
}

void NeighborController::viewDidLoad()
{
    PVBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("邻里"), false);
    const qreal top = topBarImageView() ? topBarImageView()->frame().bottom() : 64;
    pf::View *bar = topBarImageView();
    m_backBtn = pf::add(bar, new pf::Button(QRectF(5, 0, 60, 44)), {.textColor = AppColor::brand()});
    m_backBtn->setTitle(QStringLiteral("后退"));
    m_backBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { backClick(); });
    m_refreshBtn = pf::add(bar, new pf::Button(QRectF(255, 0, 60, 44)), {.textColor = AppColor::brand()});
    m_refreshBtn->setTitle(QStringLiteral("刷新"));
    m_refreshBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { refreshClick(); });
    // The bar is made only when none exists, so a repeated call does not stack a second one.
    if (!m_progress) {
        m_progress = pf::add(view(), new ProgressBar(QRectF(0, top, 320, kProgressHeight)));
        m_progress->setProgress(0);
    }
    pf::NotificationCenter &center = pf::NotificationCenter::defaultCenter();
    // Every observer is registered under m_observer, the key that the destructor removes; the
    // lambdas capture this, so they must not outlive it.
    center.addObserver(&m_observer, AppNotification::kHomeChangeCommunity,
                       [this](const pf::Notification &) { loadData(); });
    center.addObserver(&m_observer, AppNotification::kAppBecomeActive,
                       [this](const pf::Notification &) { loadData(); });
    center.addObserver(&m_observer, AppNotification::kResidentLeft,
                       [this](const pf::Notification &) { residentLeft(); });
    loadData();
}

void NeighborController::makeWebView()
{
    const qreal top = m_progress->frame().top();
    // With top 64 the view is 480 - 64 - 49 = 367 points high; tall screens then get the
    // fixYForIPhone5 adjustment.
    m_webView = new PVWebView(QRectF(0, top, 320, 480 - top - 49));
    // Below the progress bar, so the bar stays drawn over the page.
    view()->insertSubviewBelow(m_webView, m_progress);
    if (pf::Screen::isTall())
        UIViewIPhone5View::fixYForIPhone5(m_webView, false, true);
    m_webView->setProgressDelegate(this);
    connect(m_webView, &pf::WebView::didStartLoad, this, [] { pf::log("webViewDidStartLoad"); });
    connect(m_webView, &pf::WebView::didFinishLoad, this, [this] {
        // A page that loaded clears any failure still waiting to be said.
        m_failureUnsaid = false;
        pageEnded();
    });
    connect(m_webView, &pf::WebView::didFailLoad, this, [this](pf::WebView *, const pf::WebError &error) {
        pageEnded();
        // A load that a newer one replaced is no failure of the page.
        if (error.code != pf::WebView::kCancelled)
            failed(error.description);
    });
}

void NeighborController::loadData()
{
    // Without a login nothing is asked and no failure is said.
    if (!LMUserDetail::isLogin())
        return;
    const std::optional<LMUserDetail> user = LMUserDetail::getUserDetail();
    // Without a user detail an empty ID is sent.
    LMNeighborAPI::getNeighborURLWithCID(
        user ? user->ID : QString(), this,
        [this](const QString &, const QJsonObject &reply) {
            // A number or an empty text counts as no address.
            const QJsonValue url = reply.value(QLatin1String("url"));
            // An empty reply or a missing url is ignored without a failure message.
            if (reply.isEmpty() || ISNull::isNilOfSender(url))
                return;
            m_failureUnsaid = false;
            // The raw text is kept; showWebView trims it when it builds the request.
            m_url = url.toString();
            showWebView();
        },
        [this](const QString &, const pf::HttpError &error) { failed(error.description); });
}

void NeighborController::residentLeft()
{
    // The page and its history are the resident's: the next one's page is made anew once the server
    // gives its address.
    if (m_webView) {
        // The delegate is cleared before deleteLater, because deletion is deferred and progress
        // callbacks could still arrive in the meantime.
        m_webView->setProgressDelegate(nullptr);
        m_webView->removeFromSuperview();
        m_webView->deleteLater();
        m_webView = nullptr;
    }
    m_url.clear();
    m_request = QUrl();
    m_failureUnsaid = false;
    pageEnded();
}

void NeighborController::viewDidAppear(bool animated)
{
    PVBaseViewController::viewDidAppear(animated);
    // Says a failure that arrived while the page was off screen.
    if (m_failureUnsaid)
        sayFailure();
}

void NeighborController::failed(const QString &description)
{
    m_lastError = kRefreshHint.arg(description);
    m_failureUnsaid = true;
    if (view()->isVisibleOnScreen())
        sayFailure();
}

void NeighborController::sayFailure()
{
    // The flag is cleared first, so each failure is said once.
    m_failureUnsaid = false;
    hud::showErrMsg(m_lastError, 1.0);
}

void NeighborController::showWebView()
{
    // Any other address is only logged; a page already shown stays.
    if (!isWebPageAddress(m_url)) {
        pf::log("neighbour page not opened: %@", m_url);
        return;
    }
    m_request = QUrl(m_url.trimmed());
    if (!m_webView)
        makeWebView();
    m_webView->loadUrl(m_request);
}

void NeighborController::pageEnded()
{
    if (m_progress)
        m_progress->setProgress(0, false);
}

void NeighborController::webViewDidReceiveResourceNumber(PVWebView *webView, int completed, int total)
{
    if (total <= 0 || !m_progress)
        return;
    // 3 of 12 resources gives 0.25; the total check keeps the division away from zero. When
    // completed reaches total the counts are reset, so the next load starts from zero.
    m_progress->setProgress(float(completed) / float(total), true);
    if (completed == total)
        webView->resetResourceCounts();
}

void NeighborController::backClick()
{
    // Without history in the web view the button does nothing.
    if (m_webView && m_webView->canGoBack())
        m_webView->goBack();
}

void NeighborController::refreshClick()
{
    // Reloads only when an address and a web view both exist; otherwise it asks for the address
    // again, as after a failed first request.
    if (!m_url.isEmpty() && m_webView)
        m_webView->reload();
    else
        loadData();
}

void registerNeighborScreen()
{
    pf::ScreenRegistry::shared().add<NeighborController>(pf::ScreenRegistry::ServerMayOpen);
}
