// A plain web page under a title bar, with a loading spinner and an action that opens the page in the
// system browser. Openers set the address and optionally the title and the shop flag, then push it.
#pragma once

#include "app/shell/PVBaseViewController.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/web/WebView.h"

#include <QPointer>

namespace pf {
class ActivityIndicatorView;
class Button;
class Control;
class ImageView;
class Label;
} // namespace pf

class AgreementController : public PVBaseViewController, public pf::ActionSheetDelegate {
    Q_OBJECT
    Q_PROPERTY(QString websiteStr READ websiteStr WRITE setWebsiteStr)
    Q_PROPERTY(QString navTitle READ navTitle WRITE setNavTitle)
    Q_PROPERTY(bool isShop READ isShop WRITE setIsShop)
public:
    static constexpr int kBackTag = 11;
    static constexpr int kForwardTag = 12;
    static constexpr int kReloadTag = 13;

    AgreementController();
    ~AgreementController() override;

    QString websiteStr() const { return m_websiteStr; }
    void setWebsiteStr(const QString &websiteStr) { m_websiteStr = websiteStr; }
    QString navTitle() const { return m_navTitle; }
    void setNavTitle(const QString &navTitle) { m_navTitle = navTitle; }
    bool isShop() const { return m_isShop; }
    void setIsShop(bool isShop) { m_isShop = isShop; }

    void viewDidLoad() override;

    void backClick(pf::Control *sender);
    // 11 back, 12 forward, 13 reload, by the sender's tag.
    void controlClicked(pf::Control *sender);
    void openInSafariClicked(pf::Control *sender);
    void clickedButtonAtIndex(pf::ActionSheet *sheet, int buttonIndex) override;

    void webViewDidStartLoad(pf::WebView *webView);
    void webViewDidFinishLoad(pf::WebView *webView);
    void didFailLoadWithError(pf::WebView *webView, const pf::WebError &error);

    // The address the page opens: "http://" in front of an address without a scheme, any other as it is.
    static QString pageAddress(const QString &address);

    pf::WebView *webView() const { return m_webView; }
    pf::Button *btnBack() const { return m_btnBack; }
    pf::ImageView *navBgImg() const { return m_navBgImg; }
    pf::Label *lblTitle() const { return m_lblTitle; }
    pf::View *webControls() const { return m_webControls; }
    pf::ActivityIndicatorView *loading() const { return m_loading; }
    pf::Button *btnOpenSafari() const { return m_btnOpenSafari; }

private:
    void buildViews();

    QString m_websiteStr;
    QString m_navTitle;
    bool m_isShop = false;
    QPointer<pf::WebView> m_webView;
    QPointer<pf::Button> m_btnBack;
    QPointer<pf::ImageView> m_navBgImg;
    QPointer<pf::Label> m_lblTitle;
    QPointer<pf::View> m_webControls;
    QPointer<pf::ActivityIndicatorView> m_loading;
    QPointer<pf::Button> m_btnOpenSafari;
};
