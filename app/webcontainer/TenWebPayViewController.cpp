/*
 * Shows one order's payment pages in a web view and watches each finished page. After a load, the
 * page's HTML is read by script; pageRead opens the result screen when the page is on the gateway
 * and holds the close marker. openResult builds the result screen's values from payType and SN and
 * sets m_resultOpened so that it runs once. Load failures stop the spinner and show an alert
 * unless the code is one of the two ignored ones.
 */
#include "app/webcontainer/TenWebPayViewController.h"

#include "app/common/TenpayGateway.h"
#include "platform/foundation/Log.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/web/WebView.h"

namespace {

// What an address parser takes as it is: printable ASCII without blanks and the characters that must be
// escaped in an address.
bool parsesAsAddress(const QString &text)
{
    // An empty text never parses, so addressFor percent-escapes it.
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        // Rejects controls, space, DEL, all non-ASCII and the listed delimiters before the strict
        // parse.
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7f || QStringLiteral("\"<>\\^`{|}").contains(c))
            return false;
    }
    return QUrl(text, QUrl::StrictMode).isValid();
}

} // namespace

QString TenWebPayViewController::resultScreenFor(int payType)
{
    // Example: payType 10 gives "PaySuccessViewController", 9 gives "CartSucceedViewController",
    // and 0 or any other value gives "PaySucceViewController".
    switch (payType) {
    case 10:
        return QStringLiteral("PaySuccessViewController");
    case 9:
        return QStringLiteral("CartSucceedViewController");
    default:
        return QStringLiteral("PaySucceViewController");
    }
}

QString TenWebPayViewController::titleFor(const QString &tenType)
{
    // Only the exact text "1" picks the quick-pay title; an empty or any other TenType shows the
    // bank-direct one.
    return tenType == QStringLiteral("1") ? QStringLiteral("财付通快捷支付")
                                          : QStringLiteral("财付通银行直连");
}

bool TenWebPayViewController::isIgnoredError(int code)
{
    return code == kInterruptedLoad || code == pf::WebView::kCancelled;
}

QUrl TenWebPayViewController::addressFor(const QString &text)
{
    if (parsesAsAddress(text))
        return QUrl(text, QUrl::StrictMode);
    // Everything outside the unreserved characters is escaped, so the result has no scheme or
    // host. Example: "pay page?x=1" becomes the single path "pay%20page%3Fx%3D1".
    return QUrl::fromEncoded(QUrl::toPercentEncoding(text));
}

void TenWebPayViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    createBaseView();
}

void TenWebPayViewController::createBaseView()
{
    setTitle(titleFor(TenType), true);
    // On system version 7 or later the web view starts 64 points down, otherwise 44.
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    m_myWebView = new pf::WebView(QRectF(0, top, 320, pf::Screen::bounds().height() - 64));
    connect(m_myWebView, &pf::WebView::didStartLoad, this, &TenWebPayViewController::webViewDidStartLoad);
    connect(m_myWebView, &pf::WebView::didFinishLoad, this, &TenWebPayViewController::webViewDidFinishLoad);
    connect(m_myWebView, &pf::WebView::didFailLoad, this, &TenWebPayViewController::didFailLoadWithError);

    m_activity = new pf::ActivityIndicatorView(pf::ActivityIndicatorView::Style::WhiteLarge);
    m_activity->setFrame(QRectF(0, 0, 32, 32));
    m_activity->setCenter(view()->bounds().center());
    if (pf::Screen::systemVersionNumber() >= 5.0f)
        m_activity->setColor(pf::Color::black());
    view()->addSubview(m_myWebView);
    view()->addSubview(m_activity);
    // The spinner runs from creation, before the web view reports its first didStartLoad.
    m_activity->startAnimating();
    m_myWebView->loadUrl(addressFor(payUrl));
}

void TenWebPayViewController::webViewDidStartLoad(pf::WebView *)
{
    m_activity->startAnimating();
}

void TenWebPayViewController::webViewDidFinishLoad(pf::WebView *webView)
{
    m_activity->stopAnimating();
    const QUrl page = webView->url();
    // The URL is captured when the load finishes, so pageRead checks the page that produced this
    // HTML even if the view has navigated by the time the script answers.
    webView->evaluateJavaScript(kHtmlScript, this,
                                [this, page](const QString &html) { pageRead(page, html); });
}

void TenWebPayViewController::pageRead(const QUrl &page, const QString &html)
{
    // Only the gateway ends a payment, and it ends once: a marker on another site's page, or a reload of
    // the last page, opens nothing more.
    if (m_resultOpened || !html.contains(TenpayGateway::kCloseMarker) || !TenpayGateway::isGatewayPage(page))
        return;
    openResult();
}

void TenWebPayViewController::openResult()
{
    // Set before the screen is created, so a failed creation is not retried on a later page.
    m_resultOpened = true;
    QVariantMap values;
    // Example: payType 9 sends only strSN; payType 10 sends only strOrderSN; any other sends
    // strOrderSN, strType and model 0.
    if (payType == 9) {
        values.insert(QStringLiteral("strSN"), SN);
    } else {
        values.insert(QStringLiteral("strOrderSN"), SN);
        if (payType != 10) {
            values.insert(QStringLiteral("strType"), strType);
            values.insert(QStringLiteral("model"), 0);
        }
    }
    // The screen is pushed only when the registry knows the name and creates it.
    if (std::unique_ptr<pf::ViewController> result =
            pf::ScreenRegistry::shared().create(resultScreenFor(payType), values))
        pushIfNavigated(std::move(result));
}

void TenWebPayViewController::didFailLoadWithError(pf::WebView *, const pf::WebError &error)
{
    m_activity->stopAnimating();
    // Ignored codes still stop the spinner because of the line above.
    if (isIgnoredError(error.code))
        return;
    // The alert has no title and one "确定" button.
    auto *alert = new pf::AlertView(QString(), error.description, nullptr, QStringLiteral("确定"));
    alert->show(view()->window());
}

void TenWebPayViewController::backPressed(pf::Control *)
{
    popIfNavigated();
}
