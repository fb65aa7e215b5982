// Whether the location may be used: the services switch, the app's permission (statuses 0 to 4), the two
// alerts with their exact texts, and a caller asking in order meeting only the first alert when location
// services are off; the district table made once however many threads ask for it.
#include "app/merchants/nearby/CheckGPS.h"
#include "app/merchants/nearby/SurroundingDatabase.h"
#include "platform/device/StandInDevices.h"
#include "tests/merchants/MerchantFixture.h"

#include <thread>

namespace {

using LocationCheckTest = MerchantFixture;
using LocationCheckStatus = pf::LocationManager::Authorization;

// The alerts on screen, by their texts.
QStringList locationCheckAlerts(const pf::TestDriver &driver)
{
    QStringList texts;
    for (pf::AlertView *alert : driver.findAll<pf::AlertView>())
        texts << alert->title() + "|" + alert->message();
    return texts;
}

} // namespace

TEST_F(LocationCheckTest, EachAnswerFollowsThePlatformAndANoShowsItsAlert)
{
    pf::StandInLocationManager &location = delegate->devices().location;
    EXPECT_EQ(&CheckGPS::sharedSingleCase(), &CheckGPS::sharedSingleCase());
    const std::pair<LocationCheckStatus, bool> statuses[] = {
        {LocationCheckStatus::NotDetermined, false},
        {LocationCheckStatus::Restricted, false},
        {LocationCheckStatus::Denied, false},
        {LocationCheckStatus::AuthorizedAlways, true},
        {LocationCheckStatus::AuthorizedWhenInUse, true}};
    for (const auto &[status, allowed] : statuses) {
        location.setAuthorizationStatus(status);
        EXPECT_EQ(CheckGPS::authorizationGPS(), allowed) << int(status);
        ASSERT_EQ(locationCheckAlerts(driver()).size(), allowed ? 0 : 1) << int(status);
        if (!allowed) {
            EXPECT_EQ(locationCheckAlerts(driver()).first(),
                      "提示|App需要被授权使用定位服务，请在设备的  设置 - 隐私 - 定位服务 授权");
            ASSERT_TRUE(driver().tapText("OK"));
            settle();
        }
    }
    EXPECT_TRUE(CheckGPS::openGPS());
}

TEST_F(LocationCheckTest, ServicesOffAsksOnlyTheFirstAlert)
{
    pf::StandInLocationManager &location = delegate->devices().location;
    location.setAuthorizationStatus(LocationCheckStatus::Denied);
    location.setLocationServicesEnabled(false);
    const bool usable = CheckGPS::openGPS() && CheckGPS::authorizationGPS();
    EXPECT_FALSE(usable);
    EXPECT_EQ(locationCheckAlerts(driver()),
              QStringList{"提示|App需要使用定位服务，请在设备的  设置 - 隐私 - 定位服务 开启"});
}

TEST_F(LocationCheckTest, TheDistrictTableIsOneInstanceWhenSeveralThreadsAskAtOnce)
{
    std::vector<SurroundingDatabase *> seen(4, nullptr);
    std::vector<std::thread> askers;
    for (size_t i = 0; i < seen.size(); ++i)
        askers.emplace_back([&seen, i] { seen[i] = &SurroundingDatabase::shareSurroundingDB(); });
    for (std::thread &asker : askers)
        asker.join();
    for (SurroundingDatabase *database : seen)
        EXPECT_EQ(database, seen.front());
    EXPECT_FALSE(seen.front()->selectDistrictWithProvinceid("44", "4401").isEmpty());
}
