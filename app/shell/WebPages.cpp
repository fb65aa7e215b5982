/*
 * Builds the browser screen by name from the registry and passes it the title and URL as dynamic
 * properties.
 */
#include "app/shell/WebPages.h"

#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/ViewController.h"

namespace webpages {

std::unique_ptr<pf::ViewController> browser(const QString &title, const QString &url)
{
    std::unique_ptr<pf::ViewController> screen = pf::ScreenRegistry::shared().create(kBrowserScreen);
    // The properties are set only on a screen the registry made; a null result is returned as it
    // is.
    if (screen) {
        screen->setProperty("mytitle", title);
        screen->setProperty("myurl", url);
    }
    return screen;
}

} // namespace webpages
