// "规则说明": the rules of the fee-offset plans, a page on the plan documents' host.
#pragma once

#include "app/shell/BaseViewController.h"
#include "platform/web/WebView.h"

class ERuleViewController : public BaseViewController {
    Q_OBJECT
public:
    // The caller's plan kind, set before the screen is shown.
    QString model;

    void viewDidLoad() override;
    void backPressed(pf::Control *sender) override;
    // Runs the page's "rewrite();". Not connected to the web view: the page is shown as it loads.
    void webViewDidFinishLoad(pf::WebView *webView);
};
