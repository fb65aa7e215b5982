// The community screens over the app delegate's window, in the first tab of a tab frame, talking to the
// local server loaded with the sample data. Small screens stand in, by name, for the activity and vote
// messages and for the in-app browser, keeping what they were given.
#pragma once

#include "app/community/CommunityScreens.h"
#include "app/merchants/MerchantScreens.h"
#include "app/shell/PVBaseViewController.h"
#include "app/shell/push/LocalizePush.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "platform/foundation/DeviceTimeZone.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenRegistry.h"
#include "tests/shell/ShellFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonObject>

class CommunityTestRoot : public PVBaseViewController {
    Q_OBJECT
};

// Keeps the values it was made with.
class CommunityStandIn : public PVBaseViewController {
    Q_OBJECT
    Q_PROPERTY(QJsonObject msg MEMBER msg)
    Q_PROPERTY(QString relativeID MEMBER relativeID)
    Q_PROPERTY(QString mytitle MEMBER mytitle)
    Q_PROPERTY(QString myurl MEMBER myurl)
public:
    QJsonObject msg;
    QString relativeID;
    QString mytitle;
    QString myurl;
    QString madeAs;
};

class CommunityFixture : public ShellFixture {
protected:
    static inline const QStringList kStandIns = {"ActivityController", "VoteDetailController",
                                                 "PVWebViewController"};

    void SetUp() override
    {
        ShellFixture::SetUp();
        m_zone = pf::DeviceTimeZone::id();
        pf::DeviceTimeZone::set(QStringLiteral("Asia/Shanghai"));
        server.setClock([] { return qint64(pf::Scheduler::shared().now()); });
        const server::SampleLoad load = server.loadSamples(QStringLiteral(HALVIO_SAMPLE_DIR));
        ASSERT_TRUE(load.error.isEmpty()) << load.error.toStdString();
        logInOnServer();
        registerMerchantScreens();
        registerCommunityScreens();
        pf::ScreenRegistry::shared().add<CommunityTestRoot>(pf::ScreenRegistry::AppOnly);
        for (const QString &name : kStandIns) {
            if (pf::ScreenRegistry::shared().contains(name))
                continue;
            m_standIns << name;
            pf::ScreenRegistry::shared().add(
                name,
                [name] {
                    auto screen = std::make_unique<CommunityStandIn>();
                    screen->madeAs = name;
                    return screen;
                },
                true);
        }
        storeUser();
        std::vector<PVTabBarItemModel> models = {
            {0, "CommunityTestRoot", "tab_home.png", "首页", "tab_home_pre.png"},
            {0, "CommunityTestRoot", "tab_neighbor.png", "邻里", "tab_neighbor_pre.png"},
        };
        tabs = new PVTabBarViewController(models, 0);
        delegate->window()->setRootViewController(tabs);
        delegate->window()->makeKeyAndVisible();
        tabs->setTabBarHidden(false);
        settle();
    }
    void TearDown() override
    {
        clock->advance(60);
        delegate.reset();
        for (const QString &name : m_standIns)
            pf::ScreenRegistry::shared().remove(name);
        pf::ScreenRegistry::shared().remove("CommunityTestRoot");
        pf::DeviceTimeZone::set(m_zone);
        ShellFixture::TearDown();
    }

    pf::NavigationController *navigation() const { return tabs->navigationControllers().at(0); }

    // Pushes the screen registered as `className` on the first tab, handing over the tab frame when
    // `withTabs`, and lets it appear.
    template <class T> T *open(const QString &className, QVariantMap values = {}, bool withTabs = false)
    {
        if (withTabs)
            values.insert("pvTabBarController", QVariant::fromValue<pf::ViewController *>(tabs));
        std::unique_ptr<pf::ViewController> screen = pf::ScreenRegistry::shared().create(className, values);
        T *typed = dynamic_cast<T *>(screen.get());
        EXPECT_TRUE(typed) << className.toStdString();
        navigation()->pushViewController(screen.release(), false);
        settle();
        return typed;
    }
    void settle()
    {
        for (int i = 0; i < 3; ++i) {
            clock->advance(0.5);
            QCoreApplication::processEvents();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    pf::ViewController *topScreen() const { return navigation()->viewControllers().back(); }

    // The requests to `path` so far (a query not counted).
    QList<server::RecordedRequest> requestsTo(const QString &path) const
    {
        QList<server::RecordedRequest> found;
        for (const server::RecordedRequest &request : server.requests())
            if (request.path == path)
                found.append(request);
        return found;
    }
    // Waits until `path` was asked `count` times, then lets the replies land.
    bool waitForRequests(const QString &path, qsizetype count)
    {
        const bool seen = testsupport::waitFor([&] {
            clock->advance(0.05);
            return requestsTo(path).size() >= count;
        });
        settle();
        return seen;
    }
    // Waits until `done`, advancing the clock.
    bool waitUntil(const std::function<bool()> &done)
    {
        const bool reached = testsupport::waitFor([&] {
            clock->advance(0.05);
            return done();
        });
        settle();
        return reached;
    }

    QStringList alertMessages() const
    {
        QStringList messages;
        for (pf::AlertView *alert : driver().findAll<pf::AlertView>())
            messages << alert->message();
        return messages;
    }
    void closeAlerts()
    {
        for (pf::AlertView *alert : driver().findAll<pf::AlertView>())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
        QCoreApplication::processEvents();
        clock->advance(pf::Window::kSettleDuration); // they close
    }

    // The shown text of the HUD, empty when none.
    QString hudText() const { return hud() ? hud()->text() : QString(); }

    void saveShot(const QString &name)
    {
        settle();
        QDir().mkpath(QStringLiteral(HALVIO_COMMUNITY_SCREENS_DIR));
        driver().saveScreenshot(QStringLiteral(HALVIO_COMMUNITY_SCREENS_DIR) + "/" + name + ".png");
    }

    PVTabBarViewController *tabs = nullptr;
    QStringList m_standIns;
    QString m_zone;
};
