/*
 * Shows the rules page for the caller's plan kind in a web view under the title bar; model must be
 * set before the view loads.
 */
#include "app/feeoffset/ERuleViewController.h"

#include "app/feeoffset/PlanDocuments.h"
#include "app/feeoffset/PlanStyle.h"
#include "app/feeoffset/PlanTexts.h"
#include "platform/ui/Screen.h"
#include "platform/web/WebView.h"

void ERuleViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(PlanStyle::background());
    setTitle(QStringLiteral("规则说明"), true);
    const QRectF screen = pf::Screen::bounds();
    // The view starts at the shared top offset and is 64 points shorter than the screen.
    auto *web = new pf::WebView(QRectF(0, PlanTexts::top(), screen.width(), screen.height() - 64));
    view()->addSubview(web);
    web->loadUrl(QUrl(PlanDocuments::rulePage(model)));
}

void ERuleViewController::webViewDidFinishLoad(pf::WebView *webView)
{
    // The script's result is ignored.
    webView->evaluateJavaScript(QStringLiteral("rewrite();"), this, [](const QString &) {});
}

void ERuleViewController::backPressed(pf::Control *)
{
    popIfNavigated();
}
