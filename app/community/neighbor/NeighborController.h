// The neighbour tab's root: the web page of the resident's neighbourhood community, whose address the
// server gives per user ("/1.0/linli"), with a thin progress bar, back and refresh. The address is asked
// again when the home community changes and after each log-in; only an http or https address is loaded.
// A failed address request or page load says "<the error>\n请点击刷新按钮刷新" for a second while the page
// is on screen, or when it next appears, so the tab is never left empty without a word. The web view, and
// with the first one the web engine, is made when the first address comes: making it stalls the window
// for seconds and has it made anew, which would swallow the mark of a failure arriving meanwhile.
#pragma once

#include "app/shell/PVBaseViewController.h"
#include "app/views/ProgressBar.h"
#include "app/webcontainer/PVWebView.h"
#include "platform/ui/Button.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

class NeighborController : public PVBaseViewController, public PVWebViewProgressDelegate {
    Q_OBJECT
public:
    NeighborController();
    ~NeighborController() override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void loadData();
    // The resident left: his page goes, with its history.
    void residentLeft();
    void showWebView();
    void backClick();
    void refreshClick();

    void webViewDidReceiveResourceNumber(PVWebView *webView, int completed, int total) override;

    // Null until the server gave an address.
    PVWebView *webView() const { return m_webView; }
    ProgressBar *progress() const { return m_progress; }
    pf::Button *backBtn() const { return m_backBtn; }
    pf::Button *refreshBtn() const { return m_refreshBtn; }
    QString url() const { return m_url; }
    QUrl request() const { return m_request; }
    // The text composed for the last failed request or page load.
    QString lastError() const { return m_lastError; }

private:
    void makeWebView();
    void pageEnded();
    // Composes the failure's text and says it now, or when the page next appears.
    void failed(const QString &description);
    void sayFailure();

    QPointer<PVWebView> m_webView;
    QPointer<ProgressBar> m_progress;
    QPointer<pf::Button> m_backBtn;
    QPointer<pf::Button> m_refreshBtn;
    QString m_url;
    QUrl m_request;
    QString m_lastError;
    bool m_failureUnsaid = false;
    QObject m_observer;
};

// Registers the neighbour page; the program calls it beside the other community screens' registration.
void registerNeighborScreen();
