/*
 * Fetches the shop's details on load and builds the page from the first reply. The shop's HTML
 * arrives base64-encoded and goes into a web view with scripts off. A phone bar is added only when
 * a number came back. A decision callback lets through just one main-frame load, the one
 * createBaseView starts, and refuses every other navigation. The right button leads to the order
 * form with the same type, shop and community.
 */
#include "app/repairs/IntroduceViewController.h"

#include "app/common/AppStyle.h"
#include "app/net/ApiSupport.h"
#include "app/repairs/PersonDetailViewController.h"
#include "app/repairs/PersonalRoadLayout.h"
#include "app/shell/AppContext.h"
#include "app/shell/personal/CustomerServiceCall.h"
#include "platform/device/StandInDevices.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"
#include "platform/web/WebView.h"

#include <QStringDecoder>

namespace {

// Load failures with this code, like cancellations, stop the spinner without showing an alert.
constexpr int kFrameLoadInterrupted = 102;

} // namespace

void IntroduceViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(AppColor::formBackground());
    setTitle(QStringLiteral("商家介绍"), true);
    fetchHtml();
}

void IntroduceViewController::fetchHtml()
{
    // The shop and community IDs pass through api::pathValue before being joined into the path.
    // The reply arrives in reponseDatas.
    addRequestOperation(signRequestURL(QStringLiteral("/1.0/shop/") + api::pathValue(strStore) +
                                       QStringLiteral("?community_id=") + api::pathValue(strCommunityID)),
                        {}, kShopTag, Get);
}

void IntroduceViewController::reponseDatas(const QJsonObject &data, int)
{
    // Only the first reply builds the page; once the web view exists, later replies are ignored.
    if (m_webView)
        return;
    strPhoneNum = data.value(QStringLiteral("mobile")).toString();
    strHTMLCode = decodeBase64(data.value(QStringLiteral("desc_html")).toString());
    createBaseView();
}

QString IntroduceViewController::decodeBase64(const QString &text)
{
    // Malformed base64 or invalid UTF-8 yields an empty string, so the page then loads empty
    // instead of showing partly decoded text.
    const QByteArray::FromBase64Result bytes =
        QByteArray::fromBase64Encoding(text.toUtf8(), QByteArray::AbortOnBase64DecodingErrors);
    if (!bytes)
        return {};
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(*bytes);
    return utf8.hasError() ? QString() : decoded;
}

void IntroduceViewController::createBaseView()
{
    const qreal shift = PersonalRoadLayout::barShift();
    const bool tall = pf::Screen::isTall();
    const bool hasPhone = !strPhoneNum.isEmpty();
    // With a phone number, the web view ends 10 points above the phone bar: it is 424 high on tall
    // screens with the bar at 478, or 336 high with the bar at 390. Without a number, it fills the
    // screen height minus 64.
    const QRectF webFrame = hasPhone ? QRectF(0, 44 + shift, 320, tall ? 424 : 336)
                                     : QRectF(0, 44 + shift, 320, pf::Screen::bounds().height() - 64);
    m_webView = pf::add(view(), new pf::WebView(webFrame));
    m_webView->setJavaScriptEnabled(false);
    // Only the page itself is shown: every navigation away from it is refused.
    m_webView->setDecision(this, [this](const pf::WebView::NavigationRequest &request) {
        // m_pageLoadAllowed is raised just before loadHtml and dropped by the first request
        // admitted, so only that initial main-frame load passes. Subframe requests and every later
        // request are refused.
        if (!m_pageLoadAllowed || !request.isMainFrame)
            return false;
        m_pageLoadAllowed = false;
        return true;
    });
    connect(m_webView, &pf::WebView::didStartLoad, this,
            [this](pf::WebView *) { m_spinner->startAnimating(); });
    connect(m_webView, &pf::WebView::didFinishLoad, this,
            [this](pf::WebView *) { m_spinner->stopAnimating(); });
    connect(m_webView, &pf::WebView::didFailLoad, this,
            [this](pf::WebView *, const pf::WebError &error) { didFailLoad(error); });

    if (hasPhone) {
        auto *bar = pf::add(view(), new pf::ImageView(QRectF(10, (tall ? 478 : 390) + shift, 300, 60)));
        bar->setImage(pf::Image::named(QStringLiteral("addressBg.png")));
        pf::add(bar, new pf::Label(QRectF(20, 20, 220, 20), QStringLiteral("商家电话：%1").arg(strPhoneNum)),
                {.background = pf::Color::clear(), .font = pf::Font::systemFont(14)});
        // The button lies over the right end of the bar (x 10 to 310), 12 points below the bar's
        // top.
        m_callButton = pf::add(view(), new pf::Button(QRectF(255, (tall ? 490 : 402) + shift, 35, 35)));
        m_callButton->setBackgroundImage(pf::Image::named(QStringLiteral("btn_dianhua.png")));
        m_callButton->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { didPressedPhone(); });
    }
    // The way on to the order form.
    setRightButton(kSelectTitle);

    m_spinner = new pf::ActivityIndicatorView(pf::ActivityIndicatorView::Style::WhiteLarge);
    m_spinner->setColor(pf::Color::black());
    const QRectF bounds = view()->bounds();
    // The 32-point spinner is centred in the view.
    m_spinner->setFrame(QRectF(bounds.center().x() - 16, bounds.center().y() - 16, 32, 32));
    view()->addSubview(m_spinner);
    m_spinner->startAnimating();
    // The flag is set just before loading, so the decision callback admits this one load.
    m_pageLoadAllowed = true;
    m_webView->loadHtml(strHTMLCode);
}

void IntroduceViewController::didFailLoad(const pf::WebError &error)
{
    m_spinner->stopAnimating();
    // Cancelled and code-102 failures only stop the spinner. Any other failure shows its
    // description in an alert.
    if (error.code == pf::WebView::kCancelled || error.code == kFrameLoadInterrupted)
        return;
    auto *alert = new pf::AlertView(QString(), error.description, nullptr, QStringLiteral("确定"));
    alert->show(view()->window());
}

void IntroduceViewController::didPressedPhone()
{
    // A text that is no number gives no address, and the call does nothing.
    const QUrl url = CustomerServiceCall::dialUrl(strPhoneNum);
    if (!url.isValid())
        return;
    // Nothing is opened when the app context has no devices.
    if (pf::StandInDevices *devices = AppContext::devices())
        devices->device.openUrl(url);
}

void IntroduceViewController::rightButtonPressed(pf::Control *)
{
    didPressedSelect();
}

void IntroduceViewController::didPressedSelect()
{
    // The form receives the same type, shop and community this page was opened with.
    auto form = std::make_unique<PersonDetailViewController>();
    form->strType = strType;
    form->strStore = strStore;
    form->strCommunityID = strCommunityID;
    pushIfNavigated(std::move(form), true);
}

void IntroduceViewController::backPressed(pf::Control *)
{
    popIfNavigated(true);
}
