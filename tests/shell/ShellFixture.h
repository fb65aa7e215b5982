// The app's delegate with its window and device stand-ins, talking over real HTTP to the in-process API
// server, on a virtual clock with fresh settings and credentials.
#pragma once

#include "app/common/LMUserDetail.h"
#include "app/common/LocalData.h"
#include "app/shell/PVAppDelegate.h"
#include "platform/device/StandInDevices.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/Window.h"
#include "tests/net/NetFixture.h"

#include <memory>

class ShellFixture : public NetFixture {
protected:
    void SetUp() override
    {
        NetFixture::SetUp();
        pf::Screen::reset();
        devices = std::make_unique<pf::StandInDevices>();
        delegate = std::make_unique<PVAppDelegate>(*devices);
    }
    void TearDown() override
    {
        delegate.reset();
        devices.reset();
        NetFixture::TearDown();
    }

    pf::TestDriver driver() const { return pf::TestDriver(delegate->window()); }
    pf::ProgressHud *hud() const { return pf::ProgressHud::current(delegate->window()); }

    // Stores a logged-in user as a log-in would.
    static void storeUser(const QString &cid = QStringLiteral("10001"))
    {
        QJsonObject record{{QStringLiteral("id"), cid},
                           {QStringLiteral("mobile"), QStringLiteral("13800138000")},
                           {QStringLiteral("username"), QStringLiteral("13800138000")}};
        LMUserDetail::updateUserDetail(LMUserDetail::userDetailWithDic(record));
        LocalData::updateUserToken(cid + QStringLiteral("#session"));
    }

    std::unique_ptr<pf::StandInDevices> devices;
    std::unique_ptr<PVAppDelegate> delegate;
};
