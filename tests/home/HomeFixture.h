// The home screen as the first tab of the tab frame, over the app delegate's window, talking to the local
// server loaded with the sample routes. Small screens stand in, by name, for the web container and for
// the screens of later subsystems, and record what they were given.
#pragma once

#include "app/account/UserAddressView.h"
#include "app/home/HomeScreens.h"
#include "app/home/HomeViewController.h"
#include "app/shell/PVBaseViewController.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenRegistry.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/ShownPictures.h"
#include "tests/support/ShownText.h"

#include <QCoreApplication>
#include <QDir>

// Stands in for the web container: keeps the title and address it was made with.
class TestPage : public PVBaseViewController {
    Q_OBJECT
    Q_PROPERTY(QString mytitle MEMBER mytitle)
    Q_PROPERTY(QString myurl MEMBER myurl)
public:
    QString mytitle;
    QString myurl;
};

// Stands in for a screen of a later subsystem.
class TestScreen : public PVBaseViewController {
    Q_OBJECT
};

// A screen that is not a base screen.
class TestPlainScreen : public pf::ViewController {
    Q_OBJECT
};

class HomeFixture : public ShellFixture {
protected:
    static inline const QStringList kStandIns = {"PVWebViewController",     "MessageViewController",
                                                 "EntranceGuardController", "MyQRController",
                                                 "SearchCardController",    "PlainController"};

    void SetUp() override
    {
        ShellFixture::SetUp();
        const server::SampleLoad load = server.loadSamples(QStringLiteral(HALVIO_SAMPLE_DIR));
        ASSERT_TRUE(load.error.isEmpty()) << load.error.toStdString();
        logInOnServer();
        registerHomeScreens();
        pf::ScreenRegistry &registry = pf::ScreenRegistry::shared();
        registry.add<TestPage>("PVWebViewController", true);
        for (const char *name :
             {"MessageViewController", "EntranceGuardController", "MyQRController", "SearchCardController"})
            registry.add<TestScreen>(name, true);
        registry.add<TestPlainScreen>("PlainController", false);
        pf::NotificationCenter::defaultCenter().addObserver(
            &observer, "HOMECHANGECOMMUNITY", [this](const pf::Notification &) { ++communityChanges; });
    }
    void TearDown() override
    {
        clock->advance(10);
        pf::NotificationCenter::defaultCenter().removeObserver(&observer);
        for (const QString &name : kStandIns + m_testScreens)
            pf::ScreenRegistry::shared().remove(name);
        delegate.reset();
        ShellFixture::TearDown();
    }

    // Registers a test screen of type T under each of `names` for this test; the screen's `nameField`
    // tells which name made it.
    template <class T> void registerTestScreens(const QStringList &names, QString T::*nameField)
    {
        for (const QString &name : names) {
            pf::ScreenRegistry::shared().add(
                name,
                [name, nameField] {
                    auto screen = std::make_unique<T>();
                    (*screen).*nameField = name;
                    return screen;
                },
                true);
            m_testScreens << name;
        }
    }

    // A logged-in resident of `community`.
    static void storeResident(const QString &community = QStringLiteral("1001"),
                              const QString &name = QStringLiteral("翠湖花园"))
    {
        QJsonObject record{{"id", "10001"},
                           {"mobile", "13800138000"},
                           {"username", "13800138000"},
                           {"community_id", community},
                           {"community_name", name},
                           {"build_id", "2001"},
                           {"build_name", "1栋"},
                           {"room", "1201"},
                           {"name", "张三"}};
        LMUserDetail::updateUserDetail(LMUserDetail::userDetailWithDic(record));
        LocalData::updateUserToken(QStringLiteral("10001#session"));
    }

    // The tab frame with the home screen on tab 0; waits for the start's requests when `settle`.
    HomeViewController *openHome(bool settle = true)
    {
        std::vector<PVTabBarItemModel> models = {
            {0, "HomeViewController", "tab_home.png", "首页", "tab_home_pre.png"},
            {0, "NeighborController", "tab_neighbor.png", "邻里", "tab_neighbor_pre.png"},
            {0, "CenterViewController", "tab_scanner.png", "扫描", "tab_scanner_pre.png"},
            {0, "SurroundingViewController", "tab_near2.png", "周边", "tab_near_pre2.png"},
            {0, "PersonalViewController", "tab_person.png", "我", "tab_person_pre.png"},
        };
        tabs = new PVTabBarViewController(models, 0);
        tabs->setTabBarBgImage("tabbar_Bg.png");
        delegate->window()->setRootViewController(tabs);
        delegate->window()->makeKeyAndVisible();
        home = dynamic_cast<HomeViewController *>(
            tabs->navigationControllers().at(0)->viewControllers().front());
        if (settle && LMUserDetail::isLogin())
            settleRequests();
        return home;
    }

    // The community name in the home's title bar, as shown; null when none is shown.
    pf::Label *title() const { return showntext::barTitleLabel(driver(), home->view()); }
    QString titleText() const { return showntext::barTitle(driver(), home->view()); }
    // The address popup on screen; null when none is shown.
    UserAddressView *addressPopup() const { return driver().find<UserAddressView>(); }

    // Waits for the configuration, community and bubble replies and lets the delayed calls run.
    void settleRequests()
    {
        EXPECT_TRUE(testsupport::waitFor([this] {
            return requestsTo("/1.0/setAble/getData") >= 1 && !home->configData().isEmpty() &&
                   !titleText().isEmpty();
        }));
        flush();
    }
    void flush()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Waits until every picture view on screen that names a picture shows it; false when one never does.
    bool waitForPictures()
    {
        const bool shown = testsupport::waitForPictures(driver(), *clock);
        flush();
        return shown;
    }
    // Waits until the screen shows all it is going to: its pictures drawn and nothing on its way.
    bool waitForCompleteScreen()
    {
        const bool complete = testsupport::waitForCompleteScreen(driver(), *clock);
        flush();
        return complete;
    }

    int requestsTo(const QString &path) const
    {
        int count = 0;
        for (const server::RecordedRequest &request : server.requests())
            count += request.path == path ? 1 : 0;
        return count;
    }

    // Taps the grid or list cell that shows `text` (its labels take no touches themselves).
    bool tapCellShowing(const QString &text) const
    {
        pf::View *view = driver().findByText(text);
        while (view && !dynamic_cast<pf::CollectionViewCell *>(view))
            view = view->superview();
        return view && driver().tap(view);
    }

    pf::NavigationController *homeNavigation() const { return tabs->navigationControllers().at(0); }
    pf::ViewController *topScreen() const { return homeNavigation()->viewControllers().back(); }
    int stackDepth() const { return int(homeNavigation()->viewControllers().size()); }
    // Pops back to the home screen and lets the slides finish.
    void backHome()
    {
        homeNavigation()->popToRootViewController(false);
        clock->advance(1);
        flush();
    }

    QString screenshotPath(const QString &name) const
    {
        QDir().mkpath(QStringLiteral(HALVIO_HOME_SCREENS_DIR));
        return QStringLiteral(HALVIO_HOME_SCREENS_DIR "/") + name + QStringLiteral(".png");
    }

    PVTabBarViewController *tabs = nullptr;
    HomeViewController *home = nullptr;
    QObject observer;
    int communityChanges = 0;

private:
    QStringList m_testScreens;
};
