// "商家介绍": a partner shop's own page and phone number, before the resident orders a repair from it.
// The page is written by the shop, so it is shown with its scripts off and may not navigate anywhere.
#pragma once

#include "app/shell/BaseViewController.h"

namespace pf {
class ActivityIndicatorView;
class Button;
class WebView;
struct WebError;
} // namespace pf

class IntroduceViewController : public BaseViewController {
    Q_OBJECT
public:
    static constexpr int kShopTag = 1001;
    static inline const QString kSelectTitle = QStringLiteral("我要报修");

    void viewDidLoad() override;
    void reponseDatas(const QJsonObject &data, int tag) override;
    void backPressed(pf::Control *sender) override;
    void rightButtonPressed(pf::Control *sender) override;

    void fetchHtml();
    static QString decodeBase64(const QString &text);
    void createBaseView();
    void didPressedPhone();
    void didPressedSelect();
    void didFailLoad(const pf::WebError &error);

    QString strType;
    QString strStore;
    QString strCommunityID;
    QString strHTMLCode;
    QString strPhoneNum;

    pf::WebView *webViewMain() const { return m_webView; }
    pf::ActivityIndicatorView *activityIndicatorView() const { return m_spinner; }
    pf::Button *callButton() const { return m_callButton; }

private:
    pf::WebView *m_webView = nullptr;
    pf::ActivityIndicatorView *m_spinner = nullptr;
    pf::Button *m_callButton = nullptr;
    bool m_pageLoadAllowed = false;
};
