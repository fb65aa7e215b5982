// Opens an item the server sent (a banner, a grid or activity entry, a More entry): "url" opens the web
// container, "proto" the screen of that class name. Screens open only through the screen registry and
// only when registered as base screens; an item that cannot open leaves the screen as it was.
#pragma once

#include <QJsonObject>

class PVBaseViewController;

// How the opening screens differ.
struct HomeItemVariant {
    bool pageGetsTabFrame = true;   // the web container gets the opener's tab frame
    bool hideTabBarForPage = false; // the tab bar is hidden before the web container is pushed
    bool hideTabBarForScreen = true;
    bool pageTitleFromItem = true; // else the empty title, so the page's own title shows
    bool trimPageUrl = false;      // the web container gets the trimmed "url"
};

class HomeItemOpener {
public:
    using Variant = HomeItemVariant;
    static constexpr Variant kBanner{.pageGetsTabFrame = false, .hideTabBarForPage = true};
    static constexpr Variant kGrid{};
    static constexpr Variant kMore{
        .hideTabBarForScreen = false, .pageTitleFromItem = false, .trimPageUrl = true};

    // Pushes the screen `item` names onto `from`'s navigation controller; false when nothing opened.
    static bool open(const QJsonObject &item, PVBaseViewController *from, const Variant &variant);

private:
    static bool openPage(const QJsonObject &item, PVBaseViewController *from, const Variant &variant);
    static bool openScreen(const QJsonObject &item, PVBaseViewController *from, const Variant &variant);
};
