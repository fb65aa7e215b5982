#include "app/webcontainer/AgreementController.h"

#include "app/common/WebPageAddress.h"
#include "app/shell/AppContext.h"
#include "app/shell/TitleBar.h"
#include "app/views/UIViewIPhone5View.h"
#include "app/webcontainer/WebAddresses.h"
#include "platform/device/StandInDevices.h"
#include "platform/foundation/Log.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

#include <QRegularExpression>

AgreementController::AgreementController() = default;

AgreementController::~AgreementController()
{
    // The QPointer is null once the web view is gone, so the disconnect runs only while it exists
    // and keeps its load signals from reaching a controller being destroyed.
    if (m_webView)
        disconnect(m_webView, nullptr, this, nullptr);
}

QString AgreementController::pageAddress(const QString &address)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    if (scheme.match(address).hasMatch())
        return address;
    return QStringLiteral("http://") + address;
}

void AgreementController::buildViews()
{
    const TitleBar titleBar =
        TitleBar::add(view(), {.titleFrame = QRectF(75, 7, 170, 30), .highlightedBack = false},
                      [this](pf::Control *sender) { backClick(sender); });
    m_navBgImg = titleBar.bar;
    m_lblTitle = titleBar.title;
    m_btnBack = titleBar.back;

    m_btnOpenSafari = new pf::Button(QRectF(260, 7, 56, 30));
    m_btnOpenSafari->setTitle(QStringLiteral("打开"));
    m_btnOpenSafari->setTitleColor(pf::Color::black());
    m_btnOpenSafari->addTarget(pf::Control::TouchUpInside,
                               [this](pf::Control *sender) { openInSafariClicked(sender); });
    m_navBgImg->addSubview(m_btnOpenSafari);

    // The strip sits at the bottom of a 480-point screen; viewDidLoad moves it down by the
    // tall-screen extra when needed.
    m_webControls = new pf::View(QRectF(0, 480 - 44, 320, 44));
    const struct {
        int tag;
        const char *title;
    } controls[] = {{kBackTag, "后退"}, {kForwardTag, "前进"}, {kReloadTag, "刷新"}};
    // The buttons are 80 wide at x 20, 120 and 220, so they leave 20 points at both ends of the
    // 320 width.
    qreal x = 20;
    for (const auto &c : controls) {
        auto *button = new pf::Button(QRectF(x, 7, 80, 30));
        button->setTag(c.tag);
        button->setTitle(QString::fromUtf8(c.title));
        button->setTitleColor(pf::Color::whiteColor());
        button->addTarget(pf::Control::TouchUpInside,
                          [this](pf::Control *sender) { controlClicked(sender); });
        m_webControls->addSubview(button);
        x += 100;
    }
    view()->addSubview(m_webControls);

    m_loading = new pf::ActivityIndicatorView(pf::ActivityIndicatorView::Style::Gray);
    view()->addSubview(m_loading);
}

void AgreementController::viewDidLoad()
{
    PVBaseViewController::viewDidLoad();
    buildViews();

    m_lblTitle->setText(m_navTitle);
    m_loading->setCenter(QPointF(view()->frame().width() / 2, view()->frame().height() / 2));

    if (pf::Screen::isTall())
        UIViewIPhone5View::fixYForIPhone5(m_webControls, true, false);
    m_webControls->setBackgroundColor(pf::Color::white(0, 0.8f));

    if (!m_webView) {
        m_webView = new pf::WebView(QRectF(0, 44, 320, pf::Screen::bounds().height() - 64));
        m_webView->setScalesPageToFit(true);
        m_webView->setBackgroundColor(pf::Color::clear());
        connect(m_webView, &pf::WebView::didStartLoad, this, &AgreementController::webViewDidStartLoad);
        connect(m_webView, &pf::WebView::didFinishLoad, this, &AgreementController::webViewDidFinishLoad);
        connect(m_webView, &pf::WebView::didFailLoad, this, &AgreementController::didFailLoadWithError);
        view()->addSubview(m_webView);
    }

    QString address = m_websiteStr;
    // A blank or whitespace-only address opens the policy page and replaces the opener's title
    // with the fixed "协议" title.
    if (address.trimmed().isEmpty()) {
        address = WebAddresses::policyPage();
        m_lblTitle->setText(QStringLiteral("协议"));
    }
    address = pageAddress(address);

    // This is checked after the scheme is added, and it takes precedence over the shop flag: the
    // QR payment page hides the open button and sets its own title.
    if (address.contains(WebAddresses::qrPayPage())) {
        m_btnOpenSafari->setHidden(true);
        m_lblTitle->setText(QStringLiteral("二维码收款"));
    } else if (m_isShop) {
        m_btnBack->setTitle(QStringLiteral("关闭"), pf::Control::Normal);
        m_btnBack->setBackgroundImage(pf::Image(), pf::Control::Normal);
        m_btnOpenSafari->setHidden(true);
    }

    // Only a web page opens here, never a file, a script or another program's scheme.
    if (isWebPageAddress(address))
        m_webView->loadUrl(QUrl(address));
    else
        pf::log("The web container opens only web pages; the address given is not one");
    m_webControls->setHidden(true);
    // This runs after the web view is created, so its y of 44 becomes 64 on system 7 and later.
    UIViewIPhone5View::fixIOS7(m_webView);
    // The web view is added after the spinner, so the spinner is raised last to stay above it.
    view()->bringSubviewToFront(m_loading);
}

void AgreementController::backClick(pf::Control *)
{
    leave(true);
}

void AgreementController::controlClicked(pf::Control *sender)
{
    if (!m_webView || !sender)
        return;
    switch (sender->tag()) {
    case kBackTag:
        if (m_webView->canGoBack())
            m_webView->goBack();
        break;
    case kForwardTag:
        if (m_webView->canGoForward())
            m_webView->goForward();
        break;
    case kReloadTag:
        m_webView->reload();
        break;
    default:
        break;
    }
}

void AgreementController::openInSafariClicked(pf::Control *)
{
    auto *sheet = new pf::ActionSheet(QStringLiteral("提示"), this, QStringLiteral("取消"),
                                      QStringLiteral("在safari中打开"));
    sheet->showInView(view());
}

void AgreementController::clickedButtonAtIndex(pf::ActionSheet *sheet, int buttonIndex)
{
    // Only the sheet's destructive button acts; cancel and any other index do nothing.
    if (buttonIndex != sheet->destructiveButtonIndex() || !m_webView)
        return;
    const QUrl current = m_webView->url();
    pf::StandInDevices *devices = AppContext::devices();
    if (devices && !current.isEmpty())
        devices->device.openUrl(current);
}

void AgreementController::webViewDidStartLoad(pf::WebView *)
{
    m_loading->startAnimating();
}

void AgreementController::webViewDidFinishLoad(pf::WebView *)
{
    m_loading->stopAnimating();
}

void AgreementController::didFailLoadWithError(pf::WebView *, const pf::WebError &error)
{
    pf::log("page load failed: %@", error.code);
    // A cancelled load, replaced by a newer one, leaves the spinner running for the load that
    // replaced it.
    if (error.code != pf::WebView::kCancelled)
        m_loading->stopAnimating();
}
