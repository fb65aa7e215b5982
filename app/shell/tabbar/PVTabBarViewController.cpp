/*
 * Holds one navigation stack per tab and shows the selected stack's view in a full-screen content
 * view kept below the tab bar. viewDidLoad builds the bar and the stacks once. The bar reports
 * each selection through selectedItem, which swaps the visible stack's view and, on the scan tab,
 * asks its root screen to open the scanner. Badges and selections made from code go through the
 * bar. The resident-left notification returns every tab to its root screen, clears the badges and
 * shows the bar.
 */
#include "app/shell/tabbar/PVTabBarViewController.h"

#include "app/common/NotificationNames.h"
#include "app/shell/PVBaseViewController.h"
#include "app/shell/tabbar/PVTabBar.h"
#include "app/shell/tabbar/ScannerTab.h"
#include "app/views/UIViewIPhone5View.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenRegistry.h"

namespace {

// The root of a tab whose screen class is not part of this build: an empty screen under the tab's title.
class EmptyTabScreen : public PVBaseViewController {
public:
    // The title is stored now and applied in viewDidLoad.
    explicit EmptyTabScreen(QString title) : m_title(std::move(title)) {}
    void viewDidLoad() override
    {
        PVBaseViewController::viewDidLoad();
        setTitle(m_title, false);
    }

private:
    QString m_title;
};

} // namespace

PVTabBarViewController::PVTabBarViewController(std::vector<PVTabBarItemModel> models,
                                               int defaultSelectedIndex)
    : m_items(std::move(models)), m_defaultSelectedIndex(defaultSelectedIndex)
{}

PVTabBarViewController::~PVTabBarViewController()
{
    // Clearing the bar's delegate keeps the bar from calling back into this controller once it is
    // gone.
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    if (m_tabBar)
        m_tabBar->setDelegate(nullptr);
}

void PVTabBarViewController::viewDidLoad()
{
    pf::ViewController::viewDidLoad();
    // Starting out marked hidden means the first setTabBarHidden(false), as residentLeft makes,
    // gets past its guard and moves the bar to its resting place.
    m_isTabbarHidden = true;
    setUpViewsWithDefaultSelectedIndex(m_defaultSelectedIndex);
    pf::NotificationCenter::defaultCenter().addObserver(this, AppNotification::kResidentLeft,
                                                        [this](const pf::Notification &) { residentLeft(); });
}

void PVTabBarViewController::residentLeft()
{
    // The screens a resident opened on a tab are his: the next one finds every tab at its root screen.
    for (pf::NavigationController *navigation : m_navigations)
        navigation->popToRootViewController(false);
    // The badge number comes first and the index second; 0 hides each badge.
    for (int index = 0; index < int(m_items.size()); ++index)
        setBadgeNumber(0, index);
    setTabBarHidden(false);
}

pf::View *PVTabBarViewController::contentView()
{
    // Made on first use, after the bar is already a subview; bringing the bar forward keeps the
    // content from covering it.
    if (!m_contentView) {
        const QRectF screen = pf::Screen::bounds();
        m_contentView = new pf::View(QRectF(0, 0, screen.width(), screen.height()));
        view()->addSubview(m_contentView);
        if (m_tabBar)
            view()->bringSubviewToFront(m_tabBar);
    }
    return m_contentView;
}

pf::ViewController *PVTabBarViewController::makeRootScreen(const PVTabBarItemModel &model)
{
    // The registry builds the screen by its class name; a name it does not know gets an empty
    // screen under the tab's title instead.
    std::unique_ptr<pf::ViewController> made = pf::ScreenRegistry::shared().create(model.controllerName);
    if (!made)
        made = std::make_unique<EmptyTabScreen>(model.itemTitle);
    // Only screens derived from PVBaseViewController learn the tab frame here.
    if (auto *base = dynamic_cast<PVBaseViewController *>(made.get()))
        base->setPvTabBarController(this);
    // The screen leaves the unique_ptr as a raw pointer and becomes the root of the navigation
    // controller the caller creates.
    return made.release();
}

void PVTabBarViewController::setUpViewsWithDefaultSelectedIndex(int index)
{
    // Set-up runs at most once, and not at all when there are no tabs.
    if (m_items.empty() || m_tabBar)
        return;
    // The bar gets its own copy of the models and sets each one's itemIndex.
    m_tabBar = new PVTabBar(m_items, index);
    // The background image applies only when its name is set and the image loads.
    if (!m_barBackgroundName.isEmpty()) {
        const pf::Image background = pf::Image::named(m_barBackgroundName);
        if (!background.isNull())
            m_tabBar->setBackgroundColor(pf::Color::pattern(background));
    }
    m_tabBar->setDelegate(this);
    view()->addSubview(m_tabBar);
    // Copying the models back picks up the indexes the bar assigned.
    m_items = m_tabBar->itemArray();

    for (const PVTabBarItemModel &model : m_items) {
        auto *navigation = new pf::NavigationController(makeRootScreen(model));
        navigation->setNavigationBarHidden(true);
        addChildViewController(navigation);
        m_navigations.push_back(navigation);
    }

    // A default index outside the tabs still builds every stack, but no tab's view is shown until
    // one is selected.
    if (index < 0 || index >= int(m_navigations.size()))
        return;
    m_selectedIndex = index;
    pf::NavigationController *shown = m_navigations[index];
    // The root screen's view is sized to the content area as well as the stack's view.
    if (!shown->viewControllers().empty())
        shown->viewControllers().front()->view()->setFrame(contentView()->bounds());
    shown->view()->setFrame(contentView()->bounds());
    contentView()->addSubview(shown->view());
    m_current = shown;
}

void PVTabBarViewController::selectedItem(const PVTabBarItemModel &model)
{
    const int index = model.itemIndex;
    // An index with no stack is ignored.
    if (index < 0 || index >= int(m_navigations.size()))
        return;
    m_selectedIndex = index;
    pf::NavigationController *next = m_navigations[index];
    pf::NavigationController *previous = m_current;
    if (next != previous) {
        // Tabs keep their stacks; only the views are swapped, and the screens hear it as they would
        // when any view leaves or enters the window.
        const bool onScreen = isAppeared();
        // The appearance calls are made only while this controller is on screen; otherwise the
        // swap happens without them.
        if (onScreen) {
            if (previous)
                previous->beginAppearanceTransition(false, false);
            next->beginAppearanceTransition(true, false);
        }
        next->view()->setFrame(contentView()->bounds());
        // A previous stack whose view never loaded has nothing to remove.
        if (previous && previous->isViewLoaded())
            previous->view()->removeFromSuperview();
        contentView()->addSubview(next->view());
        m_current = next;
        if (onScreen) {
            if (previous)
                previous->endAppearanceTransition();
            next->endAppearanceTransition();
        }
    }
    // The scan tab's root screen is given the tab frame and asked to open its scanner on every
    // selection, including the reselection that PVTabBar lets through for this tab.
    if (index == PVTabBar::kScanTabIndex && !next->viewControllers().empty()) {
        if (auto *scanner = dynamic_cast<ScannerTab *>(next->viewControllers().front())) {
            scanner->setPvTabBarController(this);
            scanner->popUpScanner();
        }
    }
}

void PVTabBarViewController::selectedItemAtIndex(int index)
{
    // view() is called only for its effect and its result is discarded; the bar is built in
    // viewDidLoad, and without a bar the call does nothing.
    view();
    if (m_tabBar)
        m_tabBar->selectedItemAtIndex(index);
}

void PVTabBarViewController::setBadgeNumber(int number, int index)
{
    view();
    if (m_tabBar)
        m_tabBar->setItemBadgeNumberWithIndex(index, number);
}

void PVTabBarViewController::setTabBarHidden(bool hidden)
{
    // A repeated call with the same value does nothing, so no animation starts.
    if (hidden == m_isTabbarHidden)
        return;
    m_isTabbarHidden = hidden;
    PVTabBar *bar = m_tabBar;
    if (!bar)
        return;
    // The correction for the status bar belongs to the same move, so the bar slides to where it rests.
    pf::Animation::animate(kBarAnimationDuration, [bar, hidden] {
        QRectF frame = bar->frame();
        // Hiding slides the bar down by its own height from wherever it is; showing puts it at the
        // resting y, the screen height minus 51 minus the status bar's height, whatever its frame
        // was before.
        if (hidden)
            frame.translate(0, PVTabBar::kHeight);
        else
            frame = QRectF(frame.x(),
                           pf::Screen::bounds().height() - PVTabBar::kHeight -
                               UIViewIPhone5View::kStatusBarHeight,
                           frame.width(), PVTabBar::kHeight);
        bar->setFrame(frame);
        UIViewIPhone5View::fixIOS7(bar);
    });
}
