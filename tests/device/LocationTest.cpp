#include "platform/device/StandInLocationManager.h"

#include <gtest/gtest.h>

using namespace pf;

TEST(Location, ParsesScripts)
{
    // Pairs are separated by semicolons, spaces around the numbers are ignored and a trailing
    // semicolon adds nothing, giving two fixes.
    const auto fixes = StandInLocationManager::parseScript(" 31.2304, 121.4737 ;22.5431,114.0579;");
    ASSERT_TRUE(fixes);
    ASSERT_EQ(fixes->size(), 2);
    EXPECT_DOUBLE_EQ((*fixes)[1].longitude, 114.0579);
    // Refused: one number, non-numbers, latitude 91, three numbers and longitude 181; an empty
    // script is valid and gives no fixes.
    for (const char *bad : {"31.2", "a,b", "91,0", "1,2,3", "10,181"})
        EXPECT_FALSE(StandInLocationManager::parseScript(QString::fromLatin1(bad))) << bad;
    EXPECT_TRUE(StandInLocationManager::parseScript(QString())->isEmpty());
}

TEST(Location, ReportsFixesOnlyWhenAllowedAndFarEnoughApart)
{
    StandInLocationManager manager;
    QList<LocationFix> reported;
    QObject::connect(&manager, &LocationManager::didUpdateLocation,
                     [&](const LocationFix &fix, const LocationFix &) { reported << fix; });
    // About 0 m, 3 m and 111 m north of the first fix.
    ASSERT_TRUE(manager.setScript(QStringLiteral("31,121;31.000027,121;31.001,121")));
    manager.setDistanceFilter(5);
    manager.startUpdatingLocation();
    // The fix is refused before authorisation; the later run of true, false, true shows this call
    // left the first fix in the script.
    EXPECT_FALSE(manager.deliverNextFix()); // not yet authorised

    manager.requestWhenInUseAuthorization();
    EXPECT_EQ(manager.authorizationStatus(), LocationManager::Authorization::AuthorizedWhenInUse);
    EXPECT_TRUE(manager.deliverNextFix());
    // The second fix is about 0.000027° × 111 km ≈ 3 m away, under the 5 m filter, so it is
    // dropped; the third, 0.001° north, is about 111.2 m from the first.
    EXPECT_FALSE(manager.deliverNextFix());
    EXPECT_TRUE(manager.deliverNextFix());
    ASSERT_EQ(reported.size(), 2);
    EXPECT_NEAR(reported[0].distanceTo(reported[1]), 111.2, 0.5);

    manager.stopUpdatingLocation();
    // After stopping, even a fix delivered directly is not reported.
    EXPECT_FALSE(manager.deliverFix(StandInLocationManager::parseScript("40,116")->at(0)));
}

TEST(Location, DeniedPermissionFailsUpdates)
{
    StandInLocationManager manager;
    // The answer set here is what the authorisation request resolves to, so starting under Denied
    // reports a failure and fixes are refused.
    manager.setAuthorizationAnswer(LocationManager::Authorization::Denied);
    QString failure;
    QObject::connect(&manager, &LocationManager::didFail, [&](const QString &error) { failure = error; });
    manager.requestWhenInUseAuthorization();
    manager.startUpdatingLocation();
    EXPECT_FALSE(failure.isEmpty());
    EXPECT_FALSE(manager.deliverFix(StandInLocationManager::parseScript("31,121")->at(0)));
}

TEST(Location, TheServicesSwitchIsOnAtFirstAndOffPlaysNoFix)
{
    StandInLocationManager manager;
    EXPECT_TRUE(manager.locationServicesEnabled());
    manager.setAuthorizationStatus(LocationManager::Authorization::AuthorizedAlways);
    manager.startUpdatingLocation();
    // Turning services off refuses fixes while updating; turning them back on lets the same fix
    // through without restarting.
    manager.setLocationServicesEnabled(false);
    EXPECT_FALSE(manager.locationServicesEnabled());
    EXPECT_FALSE(manager.deliverFix(StandInLocationManager::parseScript("40,116")->at(0)));
    manager.setLocationServicesEnabled(true);
    EXPECT_TRUE(manager.deliverFix(StandInLocationManager::parseScript("40,116")->at(0)));
}
