// The Tenpay payment page: the gateway's pages for one order in a web view. A page of the gateway's own
// origin whose HTML holds the close marker ends the payment, and the page then opens the result page of
// the order's kind (`payType`) by its class name, once; the result page asks the server how it went.
#pragma once

#include "app/shell/BaseViewController.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/web/WebView.h"

#include <QPointer>
#include <QUrl>

class TenWebPayViewController : public BaseViewController {
    Q_OBJECT
    Q_PROPERTY(QString payUrl MEMBER payUrl)
    Q_PROPERTY(int payType MEMBER payType)
    Q_PROPERTY(QString SN MEMBER SN)
    Q_PROPERTY(QString TenType MEMBER TenType)
    Q_PROPERTY(QString strType MEMBER strType)
    Q_PROPERTY(QString countPayStr MEMBER countPayStr)
    Q_PROPERTY(QString strOrderRedPacket MEMBER strOrderRedPacket)
    Q_PROPERTY(QString strOrderTurePay MEMBER strOrderTurePay)
public:
    // A load interrupted by another (102) and a cancelled one (−999) are not the resident's concern.
    static constexpr int kInterruptedLoad = 102;
    static inline const QString kHtmlScript =
        QStringLiteral("document.getElementsByTagName('html')[0].innerHTML");

    // The result page's class name for an order kind: 10 electricity, 9 the shop, any other the common one.
    static QString resultScreenFor(int payType);
    static QString titleFor(const QString &tenType);
    static bool isIgnoredError(int code);
    // The address to load: `text` as it is when it parses as an address, else percent-escaped whole.
    static QUrl addressFor(const QString &text);

    void viewDidLoad() override;
    void backPressed(pf::Control *sender) override;

    void createBaseView();
    void webViewDidStartLoad(pf::WebView *webView);
    void webViewDidFinishLoad(pf::WebView *webView);
    void didFailLoadWithError(pf::WebView *webView, const pf::WebError &error);

    QString payUrl;
    int payType = 0;
    QString SN;
    QString TenType;
    QString strType;
    QString countPayStr;
    QString strOrderRedPacket;
    QString strOrderTurePay;

    pf::WebView *myWebView() const { return m_myWebView; }
    pf::ActivityIndicatorView *activityIndicatorView() const { return m_activity; }
    bool hasOpenedResult() const { return m_resultOpened; }

private:
    void pageRead(const QUrl &page, const QString &html);
    void openResult();

    QPointer<pf::WebView> m_myWebView;
    QPointer<pf::ActivityIndicatorView> m_activity;
    bool m_resultOpened = false;
};
