// The cashier's parts over the app delegate's window and device stand-ins, talking to the local server
// loaded with the samples (and so with its order store).
#pragma once

#include "app/cashier/tenpay/TenpayPage.h"
#include "app/shell/PVBaseViewController.h"
#include "platform/device/StandInUnionPayPlugin.h"
#include "platform/foundation/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenRegistry.h"
#include "tests/cashier/RecordedTenpayPage.h"
#include "tests/cashier/TestCashier.h"
#include "tests/shell/ShellFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>

class CashierFixture : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        const server::SampleLoad load = server.loadSamples(QStringLiteral(HALVIO_SAMPLE_DIR));
        ASSERT_TRUE(load.error.isEmpty()) << load.error.toStdString();
        logInOnServer();
        delegate->window()->setRootViewController(new pf::ViewController);
        delegate->window()->makeKeyAndVisible();
    }
    void TearDown() override
    {
        clock->advance(10);
        ShellFixture::TearDown();
    }

    // `cashier` as the root of a navigation controller presented over the home screen.
    template <class T = TestCashier> T *presentCashier()
    {
        auto *cashier = new T;
        navigation = new pf::NavigationController(cashier);
        navigation->setNavigationBarHidden(true);
        delegate->window()->rootViewController()->presentViewController(navigation, false);
        return cashier;
    }

    // The order's "info" entry as the status route answers it now.
    QJsonObject orderStatus(const QString &sn)
    {
        outcome = std::make_shared<Outcome>();
        BaseHttpClient::httpGet("/1.0/orderStatus?sn=" + sn, {}, nullptr, suc(), failure());
        return finish().reply.toObject().value("info").toArray().first().toObject();
    }

    // The requests the server saw for `path`, in order.
    QList<server::RecordedRequest> requestsTo(const QString &path) const
    {
        QList<server::RecordedRequest> found;
        for (const server::RecordedRequest &request : server.requests()) {
            if (request.path == path)
                found << request;
        }
        return found;
    }
    // The Tenpay page recorded under its screen name, and the UnionPay stand-in's gateway on this server,
    // for the tests that pay; `forgetTenpayPage` in their tear-down.
    void recordTenpayPage()
    {
        pf::ScreenRegistry::shared().add<RecordedTenpayPage>(TenpayPage::kScreen, false);
        pf::SettingsStore::standard().setValue(pf::StandInUnionPayPlugin::kGatewaySetting,
                                               QString(server.baseUrl() + "/unionpay/gateway"));
    }
    void forgetTenpayPage() { pf::ScreenRegistry::shared().remove(TenpayPage::kScreen); }

    // Taps the back button of the screen's title bar.
    bool tapBack(PVBaseViewController *screen)
    {
        for (pf::Button *button : driver().findAll<pf::Button>()) {
            if (button->isDescendantOf(screen->topBarImageView()))
                return driver().tap(button);
        }
        return false;
    }

    // The texts of the labels inside `view`, in tree order.
    static QStringList labelTexts(const pf::View *view)
    {
        QStringList texts;
        for (const pf::View *child : view->subviews()) {
            if (const auto *label = qobject_cast<const pf::Label *>(child))
                texts << label->text();
            texts << labelTexts(child);
        }
        return texts;
    }

    void screenshot(const QString &name)
    {
        clock->advance(1);
        ASSERT_TRUE(QDir().mkpath(HALVIO_CASHIER_SCREENS_DIR));
        EXPECT_TRUE(driver().saveScreenshot(QStringLiteral(HALVIO_CASHIER_SCREENS_DIR "/") + name + ".png"));
    }

    pf::NavigationController *navigation = nullptr;
};
