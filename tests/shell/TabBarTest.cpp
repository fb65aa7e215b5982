/*
 * Checks the tab frame: a PVTabBarViewController built from five item models puts a PVTabBar of
 * PVTabBarButtons along the bottom of a window, with one navigation controller per tab whose root
 * screen is made by name through ScreenRegistry. Tabs switch on taps through TestDriver or on
 * selectedItemAtIndex, and each switch redraws the selected and normal looks. Badges, the scanner
 * tab's pop-up, status-bar layout per system version and the animated hiding of the bar, timed on
 * a virtual clock, are covered too. The fixture registers the two test screen classes for each
 * test and resets the screen settings afterwards.
 */
#include "app/shell/PVBaseViewController.h"
#include "app/shell/tabbar/PVTabBar.h"
#include "app/shell/tabbar/PVTabBarButton.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "app/shell/tabbar/ScannerTab.h"
#include "platform/foundation/VirtualScheduler.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>

namespace {

// Root screen that counts viewWillAppear calls, so a tab never selected keeps 0.
class TabTestRoot : public PVBaseViewController {
public:
    int appearances = 0;
    void viewWillAppear(bool animated) override
    {
        PVBaseViewController::viewWillAppear(animated);
        ++appearances;
    }
};

// Scanner tab screen that records the tab controller handed to it and counts each popUpScanner
// call.
class TabTestScanner : public pf::ViewController, public ScannerTab {
public:
    PVTabBarViewController *tabs = nullptr;
    int popUps = 0;
    void setPvTabBarController(PVTabBarViewController *controller) override { tabs = controller; }
    void popUpScanner() override { ++popUps; }
};

// Title colours the buttons must carry, purple when selected and grey otherwise.
const pf::Color kPurple = pf::Color::rgb255(84, 27, 134);
const pf::Color kGrey = pf::Color::rgb255(132, 132, 132);

class TabBarTest : public ::testing::Test {
protected:
    TabBarTest()
    {
        pf::ScreenRegistry::shared().add<TabTestRoot>("TabTestRoot", true);
        pf::ScreenRegistry::shared().add<TabTestScanner>("TabTestScanner", false);
    }
    ~TabBarTest() override
    {
        pf::ScreenRegistry::shared().remove("TabTestRoot");
        pf::ScreenRegistry::shared().remove("TabTestScanner");
        // Resets the system version and height that some tests set through pf::Screen.
        pf::Screen::reset();
    }

    // The app's five tabs; the fourth names a screen this build does not have.
    void open(int defaultIndex = 0, pf::Window *on = nullptr)
    {
        // Opens on the fixture window unless another is given. Each call makes a new controller,
        // and tabs points to the newest one.
        pf::Window &target = on ? *on : window;
        std::vector<PVTabBarItemModel> models = {
            {0, "TabTestRoot", "tab_home.png", "首页", "tab_home_pre.png"},
            {0, "TabTestRoot", "tab_neighbor.png", "邻里", "tab_neighbor_pre.png"},
            {0, "TabTestScanner", "tab_scanner.png", "扫描", "tab_scanner_pre.png"},
            {0, "SurroundingViewController", "tab_near2.png", "周边", "tab_near_pre2.png"},
            {0, "TabTestRoot", "tab_person.png", "我", "tab_person_pre.png"},
        };
        tabs = new PVTabBarViewController(models, defaultIndex);
        tabs->setTabBarBgImage("tabbar_Bg.png");
        target.setRootViewController(tabs);
        target.makeKeyAndVisible();
    }

    PVTabBarButton *button(int index) const { return tabs->tabBar()->items().at(index); }
    pf::NavigationController *tab(int index) const { return tabs->navigationControllers().at(index); }
    template <class T = TabTestRoot> T *root(int index) const
    {
        // Null when the tab's root screen is not a T, such as the empty screen a missing class
        // gets.
        return dynamic_cast<T *>(tab(index)->viewControllers().front());
    }
    // The tab whose screens are on screen.
    int shownTab() const
    {
        // Returns -1 when no tab's view is on screen, and records a failure if two are.
        int shown = -1;
        for (size_t i = 0; i < tabs->navigationControllers().size(); ++i) {
            if (tab(int(i))->isViewLoaded() && tab(int(i))->view()->isVisibleOnScreen()) {
                EXPECT_EQ(shown, -1) << "two tabs on screen";
                shown = int(i);
            }
        }
        return shown;
    }
    void expectSelectedLook(int selected)
    {
        // The selected button shows the purple title and the selected image, every other button
        // the grey title and the normal image. Passing -1 expects all five to look normal.
        for (int i = 0; i < 5; ++i) {
            const PVTabBarItemModel &model = tabs->itemsArray().at(i);
            const bool on = i == selected;
            EXPECT_EQ(button(i)->titleColorForState(pf::Control::Normal), on ? kPurple : kGrey)
                << "tab " << i;
            EXPECT_EQ(button(i)->imageForState(pf::Control::Normal),
                      pf::Image::named(on ? model.selectedItemImageName : model.itemImageName))
                << "tab " << i;
        }
    }

    pf::ScopedVirtualScheduler clock;
    pf::Window window;
    pf::TestDriver driver{&window};
    PVTabBarViewController *tabs = nullptr;
};

} // namespace

TEST_F(TabBarTest, BarLaysOutFiveButtonsOverTheBottomWithTheDefaultTabShown)
{
    open();
    PVTabBar *bar = tabs->tabBar();
    // A 51-point bar along the bottom of the 320 × 568 screen starts at y = 517.
    EXPECT_EQ(bar->frame(), QRectF(0, 568 - 51, 320, 51));
    EXPECT_TRUE(bar->backgroundColor().isPattern());
    // Buttons step by (261 − 20) / 4 = 60.25 points from x = 20.
    const qreal xs[] = {20, 80.25, 140.5, 200.75, 261};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(button(i)->frame(), QRectF(xs[i], 6, 39, 39)) << "tab " << i;
        EXPECT_EQ(tabs->itemsArray().at(i).itemIndex, i);
        EXPECT_FALSE(button(i)->imageForState(pf::Control::Normal).isNull()) << "tab " << i;
    }
    // The title lies under the image.
    const qreal imageHeight = button(0)->imageForState(pf::Control::Normal).size().height();
    // The title starts 5 points below the image and fills the rest of the 39-point height.
    EXPECT_EQ(button(0)->titleRectForContentRect(QRectF(0, 0, 39, 39)),
              QRectF(0, imageHeight + 5, 39, 39 - imageHeight - 5));
    EXPECT_EQ(tabs->currentItemIndex(), 0);
    EXPECT_EQ(shownTab(), 0);
    expectSelectedLook(0);
    EXPECT_EQ(root(0)->appearances, 1);
    EXPECT_EQ(root(0)->pvTabBarController(), tabs);
    EXPECT_EQ(root(4)->pvTabBarController(), tabs);
    EXPECT_TRUE(tabs->isTabbarHidden()) << "the flag starts set although the bar shows";

    // A tab whose screen class is missing gets an empty screen under the tab's title.
    ASSERT_TRUE(driver.tapText("周边"));
    EXPECT_EQ(shownTab(), 3);
    auto *empty = root<PVBaseViewController>(3);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->pvTabBarController(), tabs);
    // The title appears twice: once as the empty screen's title and once on its tab button.
    EXPECT_EQ(driver.findAllByText("周边").size(), 2u) << "title bar and tab button";
}

TEST_F(TabBarTest, StartsOnTheGivenTab)
{
    open(4);
    EXPECT_EQ(tabs->currentItemIndex(), 4);
    EXPECT_EQ(tabs->tabBar()->currentSelectedIndex(), 4);
    EXPECT_EQ(shownTab(), 4);
    expectSelectedLook(4);
    // Starting on tab 4 never shows tab 0's root.
    EXPECT_EQ(root(0)->appearances, 0);
}

TEST_F(TabBarTest, TapsAndCodeSwitchTabsAndEachTabKeepsItsStack)
{
    open();
    auto *detail = new pf::ViewController;
    tab(0)->pushViewController(detail, false);

    ASSERT_TRUE(driver.tapText("我"));
    EXPECT_EQ(tabs->currentItemIndex(), 4);
    EXPECT_EQ(shownTab(), 4);
    expectSelectedLook(4);
    EXPECT_EQ(root(4)->appearances, 1);
    // A screen pushed on tab 0 disappears while another tab is shown.
    EXPECT_FALSE(detail->isAppeared());

    tabs->selectedItemAtIndex(1);
    EXPECT_EQ(tabs->currentItemIndex(), 1);
    // lastSelectedIndex holds the tab that was selected before.
    EXPECT_EQ(tabs->tabBar()->lastSelectedIndex(), 4);
    EXPECT_EQ(shownTab(), 1);
    expectSelectedLook(1);
    EXPECT_FALSE(root(4)->isAppeared());

    ASSERT_TRUE(driver.tapText("首页"));
    EXPECT_EQ(shownTab(), 0);
    EXPECT_EQ(tab(0)->topViewController(), detail) << "the pushed screen is still there";
    EXPECT_TRUE(detail->isAppeared());

    // Tapping the selected tab again changes nothing.
    tab(0)->popViewController(false);
    const int appearances = root(0)->appearances;
    ASSERT_TRUE(driver.tapText("首页"));
    // Tapping the selected tab again shows nothing anew and leaves lastSelectedIndex at 1.
    EXPECT_EQ(root(0)->appearances, appearances);
    EXPECT_EQ(tabs->tabBar()->lastSelectedIndex(), 1);
    EXPECT_EQ(shownTab(), 0);
    expectSelectedLook(0);
}

TEST_F(TabBarTest, ScanTabOpensTheScannerOnEverySelection)
{
    open();
    auto *scanner = root<TabTestScanner>(2);
    ASSERT_NE(scanner, nullptr);
    // The scanner gets its tab controller only on the first selection.
    EXPECT_EQ(scanner->tabs, nullptr);

    ASSERT_TRUE(driver.tapText("扫描"));
    EXPECT_EQ(scanner->popUps, 1);
    EXPECT_EQ(scanner->tabs, tabs);
    expectSelectedLook(2);

    // A tap on the scan tab while it is selected still pops the scanner up.
    ASSERT_TRUE(driver.tapText("扫描"));
    EXPECT_EQ(scanner->popUps, 2);
    EXPECT_EQ(tabs->currentItemIndex(), 2);
    EXPECT_EQ(shownTab(), 2);
    // Both looks went to the same button, the normal one last.
    expectSelectedLook(-1);

    // Selecting away and back pops it up a third time.
    tabs->selectedItemAtIndex(0);
    tabs->selectedItemAtIndex(2);
    EXPECT_EQ(scanner->popUps, 3);
}

TEST_F(TabBarTest, BadgeShowsItsNumberAndZeroHidesIt)
{
    open();
    pf::Button *badge = button(4)->badgeValueView();
    EXPECT_TRUE(badge->isHidden());
    // Hidden at first, the badge sits at the button's right edge: 31.2 + 7.8 = 39, the button's
    // width.
    EXPECT_EQ(badge->frame(), QRectF(31.2, 0, 7.8, 7.8));

    // Puts 5 on the fifth button. Other buttons keep their badges hidden.
    tabs->setBadgeNumber(5, 4);
    EXPECT_TRUE(badge->isVisibleOnScreen());
    EXPECT_EQ(badge->currentTitle(), "5");
    EXPECT_TRUE(driver.visibleTexts().contains("5"));
    EXPECT_TRUE(button(1)->badgeValueView()->isHidden());

    // Zero hides the badge and its text.
    tabs->setBadgeNumber(0, 4);
    EXPECT_TRUE(badge->isHidden());
    EXPECT_FALSE(driver.visibleTexts().contains("5"));
}

TEST_F(TabBarTest, BelowSevenTheStatusBarTakesTheTopAndTheFrameFillsTheRest)
{
    struct Case {
        const char *version;
        qreal height;
        qreal statusBar;
    };
    // Below 7.0 the frame starts 20 points down and is 20 shorter: 568 − 20 = 548. At 7.0 it fills
    // the whole height.
    for (const Case &c : {Case{"6.1", 480, 20}, Case{"6.1", 568, 20}, Case{"7.0", 480, 0}}) {
        SCOPED_TRACE(std::string(c.version) + " at " + std::to_string(int(c.height)));
        pf::Screen::setSystemVersion(c.version);
        pf::Screen::setHeight(c.height);
        pf::Window screen;
        open(0, &screen);
        EXPECT_EQ(tabs->view()->frame(), QRectF(0, c.statusBar, 320, c.height - c.statusBar));
        const QRectF bar = tabs->tabBar()->convertRectTo(tabs->tabBar()->bounds(), &screen);
        EXPECT_EQ(bar.bottom(), c.height) << "the bar rests on the bottom, no strip under it";
        // The system's bar is on top in every version: black above the app before 7.0, clear over it since.
        auto *status = dynamic_cast<pf::StatusBar *>(screen.subviews().back());
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->frame(), QRectF(0, 0, 320, 20));
        EXPECT_EQ(status->backgroundColor(), c.statusBar > 0 ? pf::Color::black() : pf::Color::clear());
        // The screenshot is saved only for 6.1 at 480.
        if (c.statusBar > 0 && c.height == 480)
            pf::TestDriver(&screen).saveScreenshot(
                QStringLiteral(HALVIO_SHELL_SCREENS_DIR "/tabs-6.1-480.png"));
        // Clears the root and runs the deferred deletes before the local window goes out of scope.
        screen.setRootViewController(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(TabBarTest, BarSlidesOutOfSightAndBack)
{
    struct Case {
        const char *version;
        qreal shown;
        qreal hidden;
    };
    // Below 7 the window's content starts under the status bar, so the bar rests 20 points higher.
    for (const Case &c : {Case{"7.0", 517, 588}, Case{"6.1", 497, 548}}) {
        SCOPED_TRACE(c.version);
        pf::Screen::setSystemVersion(c.version);
        open();
        PVTabBar *bar = tabs->tabBar();
        ASSERT_EQ(bar->frame().y(), c.shown);

        // The flag starts set, so a hide before the first show is ignored.
        tabs->setTabBarHidden(true);
        EXPECT_EQ(pf::Animation::running(), 0);
        EXPECT_EQ(bar->frame().y(), c.shown);

        // Showing a bar that already shows leaves it where it is after the 0.25 animation, and the
        // flag clears.
        tabs->setTabBarHidden(false);
        clock->advance(0.25);
        EXPECT_EQ(bar->frame().y(), c.shown);
        EXPECT_FALSE(tabs->isTabbarHidden());

        tabs->setTabBarHidden(true);
        // The second hide starts no second animation.
        tabs->setTabBarHidden(true);
        EXPECT_EQ(pf::Animation::running(), 1) << "a second hide does not animate again";
        // At 0.1 of the 0.25 slide the bar lies between its shown and hidden places.
        clock->advance(0.1);
        EXPECT_GT(bar->pos().y(), c.shown);
        EXPECT_LT(bar->pos().y(), c.hidden);
        clock->advance(0.15);
        EXPECT_NEAR(bar->pos().y(), c.hidden, 0.01);
        EXPECT_EQ(bar->frame(), QRectF(0, c.hidden, 320, 51));
        // Out of sight the buttons take no taps, so the current tab stays 0.
        EXPECT_FALSE(driver.tap(button(4))) << "the bar is out of sight";
        EXPECT_EQ(tabs->currentItemIndex(), 0);

        tabs->setTabBarHidden(false);
        clock->advance(0.25);
        EXPECT_NEAR(bar->pos().y(), c.shown, 0.01);
        // Slid back, the bar takes taps again.
        EXPECT_TRUE(driver.tap(button(4)));
        EXPECT_EQ(tabs->currentItemIndex(), 4);
    }
}
