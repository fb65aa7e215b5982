// The app's five-tab frame. Each tab is a navigation controller (its bar hidden) around a root screen made
// from the tab's class name; the selected tab's view fills a full-screen content view, and the tab bar lies
// over the bottom edge. Screens hide the bar before pushing a detail screen and show it again when a root
// screen is back on screen.
#pragma once

#include "app/shell/tabbar/PVTabBar.h"
#include "app/shell/tabbar/PVTabBarDelegate.h"
#include "app/shell/tabbar/PVTabBarItemModel.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <vector>

namespace pf {
class NavigationController;
}

class PVTabBar;

class PVTabBarViewController : public pf::ViewController, public PVTabBarDelegate {
    Q_OBJECT
public:
    static constexpr double kBarAnimationDuration = 0.25;

    explicit PVTabBarViewController(std::vector<PVTabBarItemModel> models, int defaultSelectedIndex = 0);
    ~PVTabBarViewController() override;

    // Tiled over the bar when the view loads, so it is set before.
    void setTabBarBgImage(const QString &name) { m_barBackgroundName = name; }
    QString tabBarBgImage() const { return m_barBackgroundName; }

    void viewDidLoad() override;
    // Builds the bar and the tabs; nothing without tabs.
    void setUpViewsWithDefaultSelectedIndex(int index);

    // Made on first use over the whole screen, under the bar.
    pf::View *contentView();
    PVTabBar *tabBar() const { return m_tabBar; }
    const std::vector<PVTabBarItemModel> &itemsArray() const { return m_items; }
    // The tabs' navigation controllers, by index (empty until the view loads).
    const std::vector<pf::NavigationController *> &navigationControllers() const { return m_navigations; }
    // The navigation controller of the tab on screen.
    pf::NavigationController *currentViewController() const { return m_current; }

    // Selects the tab exactly as a tap on its button does.
    void selectedItemAtIndex(int index);
    int currentItemIndex() const { return m_selectedIndex; }
    int defaultSelectedIndex() const { return m_defaultSelectedIndex; }
    void setBadgeNumber(int number, int index);

    // Slides the bar out of sight or back over 0.25 s. The flag starts out YES although the bar is shown,
    // so a hide that comes before the first show does nothing.
    void setTabBarHidden(bool hidden);
    bool isTabbarHidden() const { return m_isTabbarHidden; }

    void selectedItem(const PVTabBarItemModel &model) override;

    // The resident left ("residentLeft"): every tab goes back to its root screen and shows no badge.
    void residentLeft();

private:
    pf::ViewController *makeRootScreen(const PVTabBarItemModel &model);

    std::vector<PVTabBarItemModel> m_items;
    std::vector<pf::NavigationController *> m_navigations;
    QPointer<PVTabBar> m_tabBar;
    QPointer<pf::View> m_contentView;
    QPointer<pf::NavigationController> m_current;
    QString m_barBackgroundName;
    int m_selectedIndex = 0;
    int m_defaultSelectedIndex = 0;
    bool m_isTabbarHidden = false;
};
