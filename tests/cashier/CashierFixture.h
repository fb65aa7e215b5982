// The cashier's parts over the app delegate's window and device stand-ins, talking to the local server
// loaded with the samples (and so with its order store).
#pragma once

#include "platform/ui/NavigationController.h"
#include "tests/cashier/TestCashier.h"
#include "tests/shell/ShellFixture.h"

#include <QCoreApplication>
#include <QJsonArray>

class CashierFixture : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        const server::SampleLoad load = server.loadSamples(QStringLiteral(HALVIO_SAMPLE_DIR));
        ASSERT_TRUE(load.error.isEmpty()) << load.error.toStdString();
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

    pf::NavigationController *navigation = nullptr;
};
