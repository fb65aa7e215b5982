/*
 * Runs the in-app browser. viewDidLoad builds the title bar, the page, the failure cover and the
 * progress bar, then loads the address only if it passes isWebPageAddress. Every navigation goes
 * through shouldStartLoadWithRequest, which turns a trusted page's gallery request into an action
 * sheet, a picker, an upload and a callBackJS answer. m_phtoID holds the id from request to
 * answer, so a second request made before the first is answered replaces that id. Load signals
 * swap the page with the reload cover, and resource counts feed the progress bar.
 */
#include "app/webcontainer/PVWebViewController.h"

#include "app/common/WebPageAddress.h"
#include "app/shell/AppContext.h"
#include "app/shell/Hud.h"
#include "app/shell/ReloadButton.h"
#include "app/shell/TitleBar.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "app/views/ProgressBar.h"
#include "app/views/UIViewIPhone5View.h"
#include "app/webcontainer/Photo.h"
#include "app/webcontainer/WebAddresses.h"
#include "platform/device/ImageOps.h"
#include "platform/device/StandInDevices.h"
#include "platform/foundation/DateFormat.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// These are the page's answers when the user gave no photo ("1") and when the server refused it
// ("0").
const QString kCancelled = QStringLiteral("1");
const QString kRefused = QStringLiteral("0");

// "state" as an integer: a number, or a text holding one; none when absent or anything else.
std::optional<int> stateOf(const QJsonValue &state)
{
    // A number is truncated toward zero, so 1.9 counts as state 1; a text such as " 0 " is trimmed
    // and gives 0.
    if (state.isDouble())
        return int(state.toDouble());
    if (state.isString()) {
        bool ok = false;
        const double number = state.toString().trimmed().toDouble(&ok);
        if (ok)
            return int(number);
    }
    return std::nullopt;
}

} // namespace

PVWebViewController::PVWebViewController(const QString &title, const QString &url)
    : m_mytitle(title), m_myurl(url)
{}

PVWebViewController::PVWebViewController(const QString &url) : m_myurl(url)
{
    // m_mytitle stays empty, so the first finished page's title is shown.
    setTitle(QString(""));
}

PVWebViewController::~PVWebViewController()
{
    detachWebView();
}

void PVWebViewController::detachWebView()
{
    // Clearing the delegate and the decision callback stops the web view from calling back into
    // this controller after the destructor runs.
    if (!m_webview)
        return;
    m_webview->setProgressDelegate(nullptr);
    m_webview->setDecision(nullptr, {});
    disconnect(m_webview, nullptr, this, nullptr);
}

void PVWebViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    buildViews();

    if (!m_progress) {
        // Directly below the title bar, full width. A phone's progress view keeps the thin height of its
        // bar style whatever frame it is given, so the bar is made at that height over the page's top.
        m_progress = new ProgressBar(QRectF(0, 64, 320, kProgressHeight));
        view()->addSubview(m_progress);
    }
    m_progress->setProgress(0);
    m_webview->setProgressDelegate(this);
    // The page and its cover were laid out for a 480-point screen; only their heights grow, by 88,
    // on the tall one.
    if (pf::Screen::isTall()) {
        UIViewIPhone5View::fixYForIPhone5(m_webview, false, true);
        UIViewIPhone5View::fixYForIPhone5(m_control, false, true);
    }

    m_lblTitle->setText(m_mytitle);
    // Addresses come from the server and from other screens: only a web page opens here, never a file,
    // a script or another program's scheme.
    if (isWebPageAddress(m_myurl))
        m_request = QUrl(m_myurl);
    else if (!m_myurl.trimmed().isEmpty())
        pf::log("The web container opens only web pages; the address given is not one");
    // An address that failed the check leaves m_request empty, so nothing loads here and refresh
    // also loads nothing.
    if (m_request.isValid() && !m_request.isEmpty())
        m_webview->loadUrl(m_request);
}

void PVWebViewController::buildViews()
{
    const TitleBar titleBar = TitleBar::add(view(), {.titleFrame = QRectF(90, 7, 140, 30)},
                                            [this](pf::Control *sender) { backClicked(sender); });
    pf::ImageView *bar = titleBar.bar;
    m_lblTitle = titleBar.title;
    m_btnBack = titleBar.back;

    m_btnClose = new pf::Button(QRectF(44, 7, 44, 30));
    m_btnClose->setTitle(QStringLiteral("关闭"));
    m_btnClose->setTitleColor(pf::Color::black());
    m_btnClose->setHidden(true);
    m_btnClose->addTarget(pf::Control::TouchUpInside, [this](pf::Control *sender) { closeClicked(sender); });
    bar->addSubview(m_btnClose);

    m_btnRefresh = new pf::Button(QRectF(266, 7, 50, 30));
    m_btnRefresh->setTitle(QStringLiteral("刷新"));
    m_btnRefresh->setTitleColor(pf::Color::black());
    m_btnRefresh->addTarget(pf::Control::TouchUpInside,
                            [this](pf::Control *sender) { refreshClicked(sender); });
    bar->addSubview(m_btnRefresh);

    // Laid out for the 480-point screen; viewDidLoad grows the page on the taller one.
    const QRectF pageFrame(0, 64, 320, 480 - 64);
    m_webview = new PVWebView(pageFrame);
    m_webview->setBackgroundColor(pf::Color::whiteColor());
    // Every navigation passes through this decision; returning false stops it, which keeps gallery
    // requests from loading as pages.
    m_webview->setDecision(this, [this](const pf::WebView::NavigationRequest &request) {
        return shouldStartLoadWithRequest(request);
    });
    connect(m_webview, &pf::WebView::didStartLoad, this, &PVWebViewController::webViewDidStartLoad);
    connect(m_webview, &pf::WebView::didFinishLoad, this, &PVWebViewController::webViewDidFinishLoad);
    connect(m_webview, &pf::WebView::didFailLoad, this, &PVWebViewController::didFailLoadWithError);
    view()->addSubview(m_webview);

    // A blank cover the size of the page, shown in the page's place after a failed load.
    m_control = new pf::Control(pageFrame);
    m_control->setBackgroundColor(pf::Color::whiteColor());
    m_control->setHidden(true);
    view()->addSubview(m_control);
    // Tapping the reload words acts as the refresh button, which is passed as the sender.
    m_reload = ReloadButton::add(view(), pageFrame.top(), [this] { refreshClicked(m_btnRefresh); });
    view()->bringSubviewToFront(bar);
}

void PVWebViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (PVTabBarViewController *tabs = pvTabBarController())
        tabs->setTabBarHidden(true);
}

void PVWebViewController::backClicked(pf::Control *)
{
    // Back walks the page history first and leaves the screen only when there is none; close
    // leaves at once.
    if (m_webview && m_webview->canGoBack())
        m_webview->goBack();
    else
        leave(true);
}

void PVWebViewController::closeClicked(pf::Control *)
{
    leave(true);
}

void PVWebViewController::refreshClicked(pf::Control *)
{
    // This shows the page again, empties the bar without animation and reloads the opener's
    // address, not the page currently shown.
    m_webview->setHidden(false);
    m_control->setHidden(true);
    m_progress->setProgress(0, false);
    if (m_request.isValid() && !m_request.isEmpty())
        m_webview->loadUrl(m_request);
}

std::optional<QString> PVWebViewController::photoIdOf(const QString &url)
{
    // The split is on every ':': "gallery:42" and "gallery:42:x" both give "42", "gallery:" gives
    // an empty id, and "gallery" alone or "Gallery:42" give none.
    const QStringList parts = url.split(QLatin1Char(':'));
    if (parts.size() < 2 || parts[0] != QLatin1String("gallery"))
        return std::nullopt;
    return parts[1];
}

QString PVWebViewController::callBackScript(const QString &photoId, const QString &url)
{
    // The encoder writes the keys in order, and "id" sorts before "url".
    const QJsonObject answer{{QStringLiteral("id"), photoId}, {QStringLiteral("url"), url}};
    // With id "42" and url "0" the script is callBackJS({"id":"42","url":"0"}); the encoder
    // escapes quotes inside either value.
    return QStringLiteral("callBackJS(%1)")
        .arg(QString::fromUtf8(QJsonDocument(answer).toJson(QJsonDocument::Compact)));
}

QString PVWebViewController::uploadName(pf::Date date)
{
    return pf::DateFormat::format(date, QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(".jpg");
}

bool PVWebViewController::shouldStartLoadWithRequest(const pf::WebView::NavigationRequest &request)
{
    const std::optional<QString> photoId = photoIdOf(request.url);
    if (!photoId)
        return true;
    // The request is honoured only from the main frame of a page that WebAddresses trusts; a
    // subframe or an untrusted page is refused without asking the user.
    if (!request.isMainFrame || !WebAddresses::isTrustedPage(m_webview->url())) {
        pf::log("photo request refused: the page is not trusted");
        return false;
    }
    // The id is kept for the answer that follows the picker and the upload; returning false stops
    // the navigation itself.
    m_phtoID = *photoId;
    showPhotoSheet();
    return false;
}

void PVWebViewController::showPhotoSheet()
{
    pf::StandInDevices *devices = AppContext::devices();
    const bool hasCamera = devices && devices->imagePicker.isSourceAvailable(pf::ImageSource::Camera);
    const QStringList buttons = hasCamera ? QStringList{QStringLiteral("从相册选择"), QStringLiteral("拍照")}
                                          : QStringList{QStringLiteral("从相册选择")};
    auto *sheet = new pf::ActionSheet(QString(), this, QStringLiteral("取消"), QString(), buttons);
    // The tag tells clickedButtonAtIndex whether index 1 means the camera.
    sheet->setTag(hasCamera ? kSheetWithCamera : kSheetWithoutCamera);
    sheet->showInView(view());
}

void PVWebViewController::clickedButtonAtIndex(pf::ActionSheet *sheet, int buttonIndex)
{
    // Cancel answers "1"; index 0 is the library, and index 1 opens the camera only on the sheet
    // that listed it.
    if (buttonIndex == sheet->cancelButtonIndex()) {
        answerPage(kCancelled);
        return;
    }
    if (buttonIndex == 0)
        openPicker(pf::ImageSource::PhotoLibrary);
    else if (buttonIndex == 1 && sheet->tag() == kSheetWithCamera)
        openPicker(pf::ImageSource::Camera);
}

void PVWebViewController::openPicker(pf::ImageSource source)
{
    pf::StandInDevices *devices = AppContext::devices();
    if (!devices)
        return;
    // The picker may call back after this controller is gone; the guarded pointer makes that call
    // do nothing.
    QPointer<PVWebViewController> self(this);
    devices->imagePicker.pick(source, true, [self](const pf::PickedImage &picked) {
        if (self)
            self->imagePicked(picked);
    });
}

void PVWebViewController::imagePicked(const pf::PickedImage &picked)
{
    // A cancelled pick or an empty image answers "1" without uploading.
    if (picked.cancelled || picked.original.isNull()) {
        answerPage(kCancelled);
        return;
    }
    pf::StandInDevices *devices = AppContext::devices();
    if (!devices)
        return;
    // Only a camera photo is saved to the album before the upload.
    if (picked.source == pf::ImageSource::Camera)
        devices->photoAlbum.save(picked.original);
    uploadImage(picked.original);
}

void PVWebViewController::uploadImage(const QImage &picture)
{
    hud::showLoading(QStringLiteral("正在玩命上传..."));
    // Each side is capped on its own: 1600×1200 becomes 800×600, but 1000×500 becomes 800×500.
    const QSize size = pf::ImageOps::clampedEachSide(picture.size(), kUploadLimit);
    const QImage drawn = pf::ImageOps::redrawn(picture, size);
    const BaseHttpClient::Params params{{QStringLiteral("name"), uploadName(pf::Date::now())},
                                        {QStringLiteral("img"), Photo::image2String(drawn)}};
    // The reply arrives through reponseDatas or reponseError with kUploadTag; the loading HUD
    // stays up until then.
    addRequestOperation(signRequestURL(kUploadPath), params, kUploadTag, Post);
}

void PVWebViewController::reponseDatas(const QJsonObject &data, int tag)
{
    if (tag != kUploadTag)
        return;
    if (!AppContext::window())
        return;
    const std::optional<int> state = stateOf(data.value(QStringLiteral("state")));
    // State 1 answers with the server's msg as text, and only when msg is present and not null.
    // State 0 answers "0". A missing state or any other number shows the network error and leaves
    // the page unanswered.
    if (state == 1) {
        hud::hideLoadingWithSuc(QStringLiteral("上传成功"), 2);
        const QJsonValue msg = data.value(QStringLiteral("msg"));
        if (!msg.isUndefined() && !msg.isNull())
            answerPage(msg.toVariant().toString());
    } else if (state == 0) {
        hud::hideLoadingWithErr(QStringLiteral("上传出错"), 3);
        answerPage(kRefused);
    } else {
        hud::hideLoadingWithErr(QStringLiteral("网络错误"), 3);
    }
}

void PVWebViewController::reponseError(const pf::HttpError &, int tag)
{
    // A transport failure hides the HUD but sends the page no answer.
    if (tag == kUploadTag)
        hud::hideLoadingWithErr(QStringLiteral("上传出错"), 3);
}

void PVWebViewController::answerPage(const QString &url)
{
    // The page may have changed while the user chose; only a trusted one hears the answer.
    if (!m_webview || !WebAddresses::isTrustedPage(m_webview->url()))
        return;
    m_webview->evaluateJavaScript(callBackScript(m_phtoID, url), this, nullptr);
}

void PVWebViewController::webViewDidStartLoad(pf::WebView *)
{
    // Whatever starts a load (刷新, the words, 返回, the page itself) brings the page back in its place.
    m_webview->setHidden(false);
    m_control->setHidden(true);
    m_reload->setHidden(true);
}

void PVWebViewController::webViewDidFinishLoad(pf::WebView *webView)
{
    // Only an empty title is replaced, so an opener's title stays, and the first finished page's
    // title then stays for later pages.
    if (m_mytitle.trimmed().isEmpty()) {
        m_mytitle = webView->title();
        m_lblTitle->setText(m_mytitle);
    }
    // Close appears once there is history and is not hidden again, so the user can leave without
    // walking back.
    if (webView->canGoBack())
        m_btnClose->setHidden(false);
}

void PVWebViewController::didFailLoadWithError(pf::WebView *, const pf::WebError &error)
{
    pf::log("page load failed: %@", error.code);
    // A load that a newer one replaced is no failure.
    if (error.code == pf::WebView::kCancelled)
        return;
    // The page shows nothing of its own on a failure: the resident reads it here, and the page's place
    // holds only the words that load it again, as "刷新" does. The page itself goes: the words over it
    // would leave a picture of it in the window whose buttons look live and answer no tap.
    if (view()->isVisibleOnScreen())
        hud::showErrMsg(error.description, 2);
    m_webview->setHidden(true);
    m_control->setHidden(false);
    m_reload->setHidden(false);
}

void PVWebViewController::webViewDidReceiveResourceNumber(PVWebView *webView, int completed, int total)
{
    // With no total there is nothing to show, and returning here avoids dividing by zero.
    if (total <= 0)
        return;
    // 3 of 4 resources gives 0.75, with animation.
    m_progress->setProgress(float(completed) / float(total), true);
    // The counts reset when all resources are done, so the next page starts from zero.
    if (completed == total)
        webView->resetResourceCounts();
}
