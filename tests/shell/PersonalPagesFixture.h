// The pages of the personal centre pushed onto the first tab of a tab frame over the app delegate's
// window, talking to the local server loaded with the sample routes. Small screens stand in, by name, for
// the record lists of later subsystems and keep the values they were given.
#pragma once

#include "app/common/Defaults.h"
#include "app/shell/PVBaseViewController.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenRegistry.h"
#include "tests/shell/ShellFixture.h"

#include <QCoreApplication>
#include <QDir>

// Stands in for each screen named in kRecordLists. The factory sets className to the name it was
// registered under. Because modelview is a MEMBER property, code that sets "modelview" by name
// writes straight into the field, and -1 shows it was never set.
class RecordListScreen : public PVBaseViewController {
    Q_OBJECT
    Q_PROPERTY(int modelview MEMBER modelview)
public:
    QString className;
    int modelview = -1;
};

class PersonalPagesFixture : public ShellFixture {
protected:
    static inline const QStringList kRecordLists = {"PaymentRecordViewController", "OrderViewController",
                                                    "RecordViewController", "RepairViewController"};

    void SetUp() override
    {
        ShellFixture::SetUp();
        // If the samples fail to load, the assertion ends SetUp, and no tests run against a
        // half-loaded server.
        const server::SampleLoad load = server.loadSamples(QStringLiteral(HALVIO_SAMPLE_DIR));
        ASSERT_TRUE(load.error.isEmpty()) << load.error.toStdString();
        logInOnServer();
        for (const QString &name : kRecordLists)
            pf::ScreenRegistry::shared().add(
                name,
                [name] {
                    auto screen = std::make_unique<RecordListScreen>();
                    screen->className = name;
                    return screen;
                },
                true);
    }
    void TearDown() override
    {
        // Runs ten seconds of virtual time, so pending timers such as HUD fades fire before the
        // registry entries and the delegate go away.
        clock->advance(10);
        for (const QString &name : kRecordLists)
            pf::ScreenRegistry::shared().remove(name);
        delegate.reset();
        ShellFixture::TearDown();
    }

    // A tab frame whose first tab shows `screen` pushed over an empty root; the window is `height` high.
    template <class T> T *open(std::unique_ptr<T> screen, qreal height = 568)
    {
        // A new delegate is made only when the height changes, so its window belongs to the new
        // screen size; calls at the same height keep the current delegate.
        if (pf::Screen::bounds().height() != height) {
            pf::Screen::setHeight(height);
            delegate = std::make_unique<PVAppDelegate>(*devices);
        }
        std::vector<PVTabBarItemModel> models = {
            {0, "HomeViewController", "tab_home.png", "首页", "tab_home_pre.png"},
            {0, "PersonalViewController", "tab_person.png", "我", "tab_person_pre.png"},
        };
        // Each call builds a new tab frame and makes it the window's root, so earlier pages are no
        // longer on screen; the second tab item is never selected.
        tabs = new PVTabBarViewController(models, 0);
        delegate->window()->setRootViewController(tabs);
        delegate->window()->makeKeyAndVisible();
        T *shown = screen.get();
        // The screen is told its tab frame before the push, so it already has it when it loads.
        shown->setTabBarScreen(tabs);
        navigation()->pushViewController(screen.release(), false);
        // Lets the push and the first load finish before the page is returned.
        flush();
        return shown;
    }
    pf::NavigationController *navigation() const { return tabs->navigationControllers().at(0); }
    pf::ViewController *topScreen() const { return navigation()->viewControllers().back(); }
    // One second of virtual time, then three passes of the event loop for work the timers queued,
    // then deferred deletes, so closed screens are really gone.
    void flush()
    {
        clock->advance(1);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Counts every recorded request with exactly this path, whatever its method; the result is 0
    // if none arrived.
    int requestsTo(const QString &path) const
    {
        int count = 0;
        for (const server::RecordedRequest &request : server.requests())
            count += request.path == path ? 1 : 0;
        return count;
    }
    bool hudSettles(pf::ProgressHud::State state, const QString &text)
    {
        // The result of waitFor is ignored: on timeout the check below fails, since there is no
        // HUD or it is still spinning.
        testsupport::waitFor([this] { return hud() && hud()->state() != pf::ProgressHud::State::Spinning; });
        return hud() && hud()->state() == state && hud()->text() == text;
    }
    QString screenshotPath(const QString &name) const
    {
        // Creates the output folder if it is missing, so saving a screenshot does not fail on a
        // new checkout.
        QDir().mkpath(QStringLiteral(HALVIO_SHELL_SCREENS_DIR));
        return QStringLiteral(HALVIO_SHELL_SCREENS_DIR "/") + name + QStringLiteral(".png");
    }

    PVTabBarViewController *tabs = nullptr;
};
