/*
 * Builds the door-access help screen. After the base setup it titles the page, places a web view
 * from the title bar's bottom down to the 480-point mark, stretches it on tall screens and loads
 * the help page into it. A free function adds the screen to the shared registry with the AppOnly
 * flag.
 */
#include "app/door/help/EntranceHelpController.h"

#include "app/door/EntranceHelpPage.h"
#include "app/views/UIViewIPhone5View.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/web/WebView.h"

EntranceHelpController::EntranceHelpController() = default;

void EntranceHelpController::viewDidLoad()
{
    PVBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("门禁帮助"), true);
    // Below the title bar: the page's widget lies over the scene, and would hide the title and back arrow.
    const qreal top = topBarImageView() ? topBarImageView()->frame().bottom() : 64;
    m_myWebView = new pf::WebView(QRectF(0, top, 320, 480 - top));
    view()->addSubview(m_myWebView);
    if (pf::Screen::isTall())
        UIViewIPhone5View::fixYForIPhone5(m_myWebView, false, true);
    loadHtmlFile();
}

void EntranceHelpController::loadHtmlFile()
{
    const EntranceHelpPage::Page page = EntranceHelpPage::loadHtmlFile();
    // Loading is skipped when the page has no HTML or the web view is already gone.
    if (m_myWebView && !page.html.isEmpty())
        m_myWebView->loadHtml(page.html, page.baseUrl);
}

void EntranceHelpController::backPressed(pf::Control *)
{
    popIfNavigated(true);
}

void registerDoorHelpScreen()
{
    pf::ScreenRegistry::shared().add<EntranceHelpController>(pf::ScreenRegistry::AppOnly);
}
