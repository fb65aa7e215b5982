/*
 * Adds the web container's three screens to the shared registry: the browser under
 * webpages::kBrowserScreen, built with two empty texts, the plain page under
 * webpages::kPlainPageScreen, and the Tenpay page.
 */
#include "app/webcontainer/WebScreens.h"

#include "app/shell/WebPages.h"
#include "app/webcontainer/AgreementController.h"
#include "app/webcontainer/PVWebViewController.h"
#include "app/webcontainer/TenWebPayViewController.h"
#include "platform/ui/ScreenRegistry.h"

void registerWebScreens()
{
    pf::ScreenRegistry &registry = pf::ScreenRegistry::shared();
    registry.add(
        webpages::kBrowserScreen, [] { return std::make_unique<PVWebViewController>(QString(), QString()); },
        true);
    registry.add<AgreementController>(webpages::kPlainPageScreen, true);
    registry.add<TenWebPayViewController>(pf::ScreenRegistry::AppOnly);
}
