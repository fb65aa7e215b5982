// The whole app against the local API server with its sample data: what every journey starts from.
#pragma once

#include "app/program/AppConfig.h"
#include "app/program/HalvioApp.h"
#include "app/shell/PVAppDelegate.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/Window.h"
#include "tests/net/NetFixture.h"

#include <QDir>
#include <memory>

class AppFixture : public NetFixture {
protected:
    void SetUp() override
    {
        NetFixture::SetUp();
        ASSERT_TRUE(server.loadSamples(HALVIO_SAMPLE_DIR).error.isEmpty());
        config.server = server.baseUrl();
        config.apiKey = kKey;
        config.apiSecret = kSecret;
        config.apply();
        beforeStart();
        app = std::make_unique<HalvioApp>(config, false);
    }
    void TearDown() override
    {
        app.reset();
        NetFixture::TearDown();
    }
    // What a journey finds stored from earlier starts; runs just before the app is made.
    virtual void beforeStart() {}

    pf::TestDriver driver() const { return pf::TestDriver(app->delegate().window()); }
    PVTabBarViewController *frame() const { return app->delegate().tabBarViewController(); }
    void shoot(const QString &name) const
    {
        QDir().mkpath(HALVIO_APP_SCREENS_DIR);
        driver().saveScreenshot(QStringLiteral(HALVIO_APP_SCREENS_DIR "/") + name);
    }

    AppConfig config;
    std::unique_ptr<HalvioApp> app;
};
