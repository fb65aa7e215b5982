// The door-access help page screen: the shipped "help.html" (its documents copy) in a web view under the
// title bar, 88 points taller on the 4-inch screen. Opened by name from the door-access hub.
#pragma once

#include "app/shell/PVBaseViewController.h"
#include "platform/web/WebView.h"

#include <QPointer>

class EntranceHelpController : public PVBaseViewController {
    Q_OBJECT
public:
    EntranceHelpController();

    void viewDidLoad() override;
    void backPressed(pf::Control *sender) override;
    void loadHtmlFile();

    pf::WebView *myWebView() const { return m_myWebView; }

private:
    QPointer<pf::WebView> m_myWebView;
};

// Registers the help page screen; the program calls it beside the door screens' registration.
void registerDoorHelpScreen();
