// The door screens over the app delegate's window, in the tab frame's first tab, talking to the local
// server with the door routes and their sample data; a fixed random source picks the door-open paths.
#pragma once

#include "app/door/DoorScreens.h"
#include "app/net/LMDoorAPI.h"
#include "app/shell/PVBaseViewController.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "platform/foundation/Random.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenRegistry.h"
#include "tests/shell/ShellFixture.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QCoreApplication>
#include <QDir>

// The root screen of each tab.
class DoorTestRoot : public PVBaseViewController {
    Q_OBJECT
};

class DoorFixture : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // The door routes act for the account the app's signing pair logged in as.
        const server::SampleLoad load = server.loadSamples(QStringLiteral(HALVIO_SAMPLE_DIR));
        ASSERT_TRUE(load.error.isEmpty()) << load.error.toStdString();
        logInOnServer();
        registerDoorScreens();
        pf::ScreenRegistry::shared().add<DoorTestRoot>(pf::ScreenRegistry::AppOnly);
        pf::Random::shared().seed(11);
        useHeight(pf::Screen::bounds().height());
    }

    // A fresh window and tab frame on a screen of `height` points (480 or 568).
    void useHeight(qreal height)
    {
        pf::Screen::setHeight(height);
        delegate.reset();
        delegate = std::make_unique<PVAppDelegate>(*devices);
        std::vector<PVTabBarItemModel> models = {
            {0, "DoorTestRoot", "tab_home.png", "首页", "tab_home_pre.png"},
            {0, "DoorTestRoot", "tab_neighbor.png", "邻里", "tab_neighbor_pre.png"},
        };
        tabs = new PVTabBarViewController(models, 0);
        delegate->window()->setRootViewController(tabs);
        delegate->window()->makeKeyAndVisible();
        // The bar starts flagged hidden; the home screen shows it as the app starts.
        tabs->setTabBarHidden(false);
        clock->advance(0.5);
    }
    void TearDown() override
    {
        clock->advance(60);
        delegate.reset();
        pf::ScreenRegistry::shared().remove("DoorTestRoot");
        ShellFixture::TearDown();
    }

    pf::NavigationController *navigation(int tab = 0) const { return tabs->navigationControllers().at(tab); }

    // Opens a screen by name on the first tab as the app's openers do, handing over the tab frame.
    template <class T> T *open(const QString &className, QVariantMap values = {})
    {
        values.insert("pvTabBarController", QVariant::fromValue<pf::ViewController *>(tabs));
        std::unique_ptr<pf::ViewController> screen = pf::ScreenRegistry::shared().create(className, values);
        T *typed = dynamic_cast<T *>(screen.get());
        EXPECT_TRUE(typed) << className.toStdString();
        navigation()->pushViewController(screen.release(), false);
        return typed;
    }

    // The alerts on screen, by message.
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
    }

    // The stored health entry of a door-open path: its status and the time it was last set.
    struct Health {
        bool status = false;
        double date = 0;
    };
    Health healthOf(const QString &path) const
    {
        const QCborArray list = QCborValue::fromCbor(*settings.data(LMDoorAPI::kHealthListKey)).toArray();
        for (const QCborValue &entry : list) {
            if (entry.toMap().value(QStringLiteral("name")).toString() == path)
                return {entry.toMap().value(QStringLiteral("status")).toBool(),
                        entry.toMap().value(QStringLiteral("date")).toDouble()};
        }
        return {};
    }

    int requestsTo(const QString &path) const
    {
        int count = 0;
        for (const server::RecordedRequest &request : server.requests())
            count += request.path == path ? 1 : 0;
        return count;
    }

    // Lets the tab bar's slide and the HUD's entrance end first.
    void saveShot(const QString &name)
    {
        clock->advance(0.5);
        QDir().mkpath(QStringLiteral(HALVIO_DOOR_SCREENS_DIR));
        driver().saveScreenshot(QStringLiteral(HALVIO_DOOR_SCREENS_DIR) + "/" + name + ".png");
    }

    PVTabBarViewController *tabs = nullptr;
};
