// Journeys on the home tab: log in, scan sample code pictures with the home screen's scanner, wait for the
// screen on top of the home stack, the HUD's mark and alerts.
#pragma once

#include "app/common/LMUserDetail.h"
#include "app/home/HomeCardSection.h"
#include "app/home/HomeViewController.h"
#include "platform/device/StandInDevices.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "tests/app/AppFixture.h"

#include <QCoreApplication>
#include <QPointer>

class HomeJourneyFixture : public AppFixture {
protected:
    void settle(double seconds = 1)
    {
        for (int i = 0; i < 4; ++i) {
            clock->advance(seconds / 4);
            QCoreApplication::processEvents();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void logIn()
    {
        swipeThroughIntro();
        ASSERT_TRUE(testsupport::waitFor([&] { return frame()->presentedViewController() != nullptr; }));
        submitLogIn();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(testsupport::waitFor([&] { return LMUserDetail::isLogin(); }));
        for (int i = 0; i < 20 && frame()->presentedViewController(); ++i)
            settle(0.5);
        ASSERT_EQ(frame()->presentedViewController(), nullptr);
        settle(3);
    }
    pf::NavigationController *homeNavigation() const { return frame()->navigationControllers().at(0); }
    HomeViewController *home() const
    {
        return dynamic_cast<HomeViewController *>(homeNavigation()->viewControllers().front());
    }
    pf::ViewController *top() const { return homeNavigation()->viewControllers().back(); }
    // Back to the home screen with nothing presented over it, no alert, no keyboard and no HUD.
    void backHome()
    {
        for (int i = 0; i < 4 && frame()->presentedViewController(); ++i) {
            frame()->presentedViewController()->dismissViewController(false);
            settle(0.5);
        }
        while (auto *alert = driver().find<pf::AlertView>()) {
            alert->dismissWithClickedButtonIndex(0, false);
            settle(0.5);
        }
        app->delegate().window()->endEditing(true);
        if (frame()->currentItemIndex() != 0)
            frame()->selectedItemAtIndex(0);
        homeNavigation()->popToRootViewController(false);
        pf::ProgressHud::dismiss(app->delegate().window());
    }
    // The screen of type T once it is on top of the home stack, settled; null when it does not come or
    // the settling ends it.
    template <class T> T *waitForTop()
    {
        QPointer<T> found;
        testsupport::waitFor([&] {
            clock->advance(0.25);
            found = dynamic_cast<T *>(top());
            return found != nullptr;
        });
        settle();
        return found.data();
    }
    // Scans the sample code picture `name` with the home screen's scanner.
    void scan(const QString &name)
    {
        home()->titleScanClicked();
        settle();
        const QImage picture(QStringLiteral(HALVIO_CODE_PICTURES_DIR "/") + name + ".png");
        ASSERT_FALSE(picture.isNull()) << name.toStdString();
        app->delegate().devices().camera.deliverFrame(picture);
        settle();
    }
    QString waitForMark()
    {
        pf::ProgressHud *hud = nullptr;
        testsupport::waitFor([&] {
            clock->runPending();
            hud = pf::ProgressHud::current(app->delegate().window());
            return hud && hud->state() != pf::ProgressHud::State::Spinning;
        });
        return hud && hud->state() != pf::ProgressHud::State::Spinning ? hud->text() : QString();
    }
    void confirmAlert(const QString &message)
    {
        auto *alert = driver().find<pf::AlertView>();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->message(), message);
        ASSERT_TRUE(driver().tapText("确定"));
    }
    bool holdsCard(const QString &name) const
    {
        for (const auto &card : home()->cardSection()->cards()) {
            if (card->cardname == QJsonValue(name))
                return true;
        }
        return false;
    }
};
