// The in-app browser: a page under a title bar with back, close and refresh, a load-progress bar, and one
// bridge into the app. A trusted page that navigates to "gallery:<id>" asks for a photo; the user picks or
// takes one, it is uploaded to the API server, and the page's callBackJS gets {"id": <id>, "url": <url>}
// with the photo's address, "0" when the server refused it or "1" when the user gave none. A load that
// fails takes the page away and leaves in its place words that load it again when tapped, as "刷新" does.
#pragma once

#include "app/shell/BaseViewController.h"
#include "app/views/ProgressBar.h"
#include "app/webcontainer/PVWebView.h"
#include "platform/foundation/Date.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <QPointer>
#include <QSize>
#include <QUrl>
#include <optional>

class ProgressBar;

namespace pf {
class Button;
class Control;
class Label;
struct PickedImage;
enum class ImageSource;
} // namespace pf

class PVWebViewController : public BaseViewController,
                            public PVWebViewProgressDelegate,
                            public pf::ActionSheetDelegate {
    Q_OBJECT
    // Openers that know the screen by name only set these before it is shown.
    Q_PROPERTY(QString mytitle READ mytitle WRITE setMytitle)
    Q_PROPERTY(QString myurl READ myurl WRITE setMyurl)
public:
    static constexpr int kUploadTag = 1001;
    static inline const QString kUploadPath = QStringLiteral("/1.0/activity/postUploadPic");
    // Each side is limited by itself, not in proportion.
    static constexpr QSize kUploadLimit{800, 600};
    static constexpr int kSheetWithCamera = 1;
    static constexpr int kSheetWithoutCamera = 2;
    static constexpr qreal kProgressHeight = 3;

    // The title shown until the creator's title is blank; then the first page's title is taken.
    PVWebViewController(const QString &title, const QString &url);
    explicit PVWebViewController(const QString &url);
    ~PVWebViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void backClicked(pf::Control *sender);
    void closeClicked(pf::Control *sender);
    void refreshClicked(pf::Control *sender);

    // The web view's delegate operations.
    bool shouldStartLoadWithRequest(const pf::WebView::NavigationRequest &request);
    void webViewDidStartLoad(pf::WebView *webView);
    void webViewDidFinishLoad(pf::WebView *webView);
    void didFailLoadWithError(pf::WebView *webView, const pf::WebError &error);
    void webViewDidReceiveResourceNumber(PVWebView *webView, int completed, int total) override;

    void clickedButtonAtIndex(pf::ActionSheet *sheet, int buttonIndex) override;
    void reponseDatas(const QJsonObject &data, int tag) override;
    void reponseError(const pf::HttpError &error, int tag) override;

    pf::Label *lblTitle() const { return m_lblTitle; }
    pf::Control *control() const { return m_control; }
    PVWebView *webview() const { return m_webview; }
    pf::Button *btnClose() const { return m_btnClose; }
    pf::Button *btnBack() const { return m_btnBack; }
    pf::Button *btnRefresh() const { return m_btnRefresh; }
    // Shown in the page's place, the page hidden, after a failed load, until the next load starts.
    pf::Button *reloadButton() const { return m_reload; }
    ProgressBar *progress() const { return m_progress; }
    QString mytitle() const { return m_mytitle; }
    void setMytitle(const QString &title) { m_mytitle = title; }
    QString myurl() const { return m_myurl; }
    void setMyurl(const QString &url) { m_myurl = url; }
    QUrl request() const { return m_request; }
    QString phtoID() const { return m_phtoID; }

    // The photo id a navigation to `url` asks for: the text between the first and the second ":" when
    // the text before the first is exactly "gallery"; none for any other address.
    static std::optional<QString> photoIdOf(const QString &url);
    // "callBackJS(<object>)" with the object written by a JSON encoder: {"id":…,"url":…}, no blanks.
    static QString callBackScript(const QString &photoId, const QString &url);
    // The upload's file name: local time "yyyyMMddHHmmss" and ".jpg".
    static QString uploadName(pf::Date date);

private:
    void buildViews();
    void showPhotoSheet();
    void openPicker(pf::ImageSource source);
    void imagePicked(const pf::PickedImage &picked);
    void uploadImage(const QImage &picture);
    void answerPage(const QString &url);
    void detachWebView();

    QPointer<pf::Label> m_lblTitle;
    QPointer<pf::Control> m_control;
    QPointer<PVWebView> m_webview;
    QPointer<pf::Button> m_btnClose;
    QPointer<pf::Button> m_btnBack;
    QPointer<pf::Button> m_btnRefresh;
    QPointer<pf::Button> m_reload;
    QPointer<ProgressBar> m_progress;
    QString m_mytitle;
    QString m_myurl;
    QUrl m_request;
    QString m_phtoID;
};
