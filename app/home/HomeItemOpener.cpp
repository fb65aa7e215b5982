/*
 * Turns a server item into a pushed screen. open reads "act" and routes it either to openPage,
 * which fills the web container from "url" and "title", or to openScreen, which creates the class
 * named by "proto". Both end in push, which hides the tab bar when the Variant asks for it and
 * pushes only when the opener has a navigation controller.
 */
#include "app/home/HomeItemOpener.h"

#include "app/common/StringHelper.h"
#include "app/shell/PVBaseViewController.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "platform/ui/ScreenRegistry.h"

#include <QVariantMap>

namespace {

const QString kWebScreen = QStringLiteral("PVWebViewController");

// Both checks come before the tab bar is touched, so a screen that fails to open leaves the tab
// bar as it was.
bool push(std::unique_ptr<pf::ViewController> screen, PVBaseViewController *from, bool hideTabBar)
{
    if (!screen || !from->navigationController())
        return false;
    if (hideTabBar && from->pvTabBarController())
        from->pvTabBarController()->setTabBarHidden(true);
    from->pushIfNavigated(std::move(screen));
    return true;
}

QVariant tabFrameOf(PVBaseViewController *from)
{
    return QVariant::fromValue<pf::ViewController *>(from->tabBarScreen());
}

} // namespace

bool HomeItemOpener::open(const QJsonObject &item, PVBaseViewController *from, const Variant &variant)
{
    if (!from || item.isEmpty())
        return false;
    try {
        const QString act = item.value(QLatin1String("act")).toString();
        if (act == u"url")
            return openPage(item, from, variant);
        if (act == u"proto")
            return openScreen(item, from, variant);
    } catch (...) {
        // An item that fails to open leaves the screen as it was.
    }
    return false;
}

bool HomeItemOpener::openPage(const QJsonObject &item, PVBaseViewController *from, const Variant &variant)
{
    const QString url = item.value(QLatin1String("url")).toString();
    const QString trimmed = StringHelper::trim(url);
    // A URL made only of spaces opens nothing, even for variants that pass on the untrimmed URL.
    if (trimmed.isEmpty())
        return false;
    // With pageTitleFromItem false, "mytitle" is an empty string.
    QVariantMap values{{QStringLiteral("mytitle"), variant.pageTitleFromItem
                                                       ? item.value(QLatin1String("title")).toString()
                                                       : QString()},
                       {QStringLiteral("myurl"), variant.trimPageUrl ? trimmed : url}};
    if (variant.pageGetsTabFrame)
        values.insert(QStringLiteral("pvTabBarController"), tabFrameOf(from));
    return push(pf::ScreenRegistry::shared().create(kWebScreen, values), from, variant.hideTabBarForPage);
}

bool HomeItemOpener::openScreen(const QJsonObject &item, PVBaseViewController *from, const Variant &variant)
{
    const QString className = item.value(QLatin1String("proto")).toString();
    pf::ScreenRegistry &registry = pf::ScreenRegistry::shared();
    if (className.isEmpty())
        return false;
    // Only classes registered as ServerMayOpen can be named by the server. HomeScreens registers
    // the More screen that way, and the home and personal screens as AppOnly.
    if (!registry.serverMayOpen(className)) {
        if (!registry.contains(className))
            registry.create(className); // the registry's log line names the missing screen
        return false;
    }
    return push(registry.create(className, {{QStringLiteral("pvTabBarController"), tabFrameOf(from)}}), from,
                variant.hideTabBarForScreen);
}
