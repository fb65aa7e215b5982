/*
 * Checks that the test harness pins the environment other tests depend on: the Shanghai system
 * time zone, so the epoch reads 08:00 local time, the zh_CN locale, the offscreen platform with a
 * CJK default font, and the standard writable folders placed under the tests' data folder.
 */
#include "tests/support/TestSupport.h"

#include <QDateTime>
#include <QFontInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTimeZone>

#include <gtest/gtest.h>

TEST(Harness, FixesZoneLocaleAndPlatform)
{
    EXPECT_EQ(QTimeZone::systemTimeZoneId(), QByteArray("Asia/Shanghai"));
    EXPECT_EQ(QDateTime::fromSecsSinceEpoch(0).toString("yyyy-MM-dd HH:mm"), QString("1970-01-01 08:00"));
    EXPECT_EQ(QLocale().name(), QString("zh_CN"));
    EXPECT_EQ(QGuiApplication::platformName(), QString("offscreen"));
    EXPECT_TRUE(QFontInfo(QGuiApplication::font()).family().contains("Noto Sans CJK"));
}

TEST(Harness, PointsTheStandardFoldersIntoTheTestsDataFolder)
{
    const QString folder = testsupport::dataFolder();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_TRUE(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).startsWith(folder));
    EXPECT_TRUE(QStandardPaths::writableLocation(QStandardPaths::CacheLocation).startsWith(folder));
}
