#include "app/common/DateFormatter.h"
#include "app/common/DateHelper.h"
#include "app/common/IntervalFormatter.h"
#include "app/common/TimeCharge.h"
#include "platform/foundation/DeviceTimeZone.h"
#include "platform/foundation/VirtualScheduler.h"

#include <gtest/gtest.h>

namespace {

// Runs a test in a given zone and puts the harness's zone back afterwards.
class ZoneGuard {
public:
    explicit ZoneGuard(const QString &zone) : m_previous(pf::DeviceTimeZone::id())
    {
        pf::DeviceTimeZone::set(zone);
    }
    ~ZoneGuard() { pf::DeviceTimeZone::set(m_previous); }

private:
    QString m_previous;
};

} // namespace

TEST(TimeChargeTest, EpochTextsInTheFixedFormats)
{
    ZoneGuard zone("Asia/Shanghai");
    // 2014-12-29 13:05:09 in Shanghai: a Monday whose week belongs to 2015.
    const QString seconds = "1419829509";
    EXPECT_EQ(TimeCharge::longlongToDate(seconds), "2014-12-29");
    EXPECT_EQ(TimeCharge::longlongToDateTime(seconds), "2014-12-29 13:05:09");
    EXPECT_EQ(TimeCharge::longlongToDayDateTime(seconds), "12-29 13:05");
    EXPECT_EQ(TimeCharge::longlongToDateTimeRemoveSeconds(seconds), "12月29日 01:05");
    EXPECT_EQ(TimeCharge::longlongToDateTimeRemoveYear(seconds), "2015年12月29日");
    EXPECT_EQ(TimeCharge::timeChargeToCustomDate(seconds, " "), "2014-12-29 13:05:09");
    EXPECT_EQ(TimeCharge::timeChargeToCustomDate(seconds, "yyyyMMdd"), "20141229");
    EXPECT_EQ(TimeCharge::longlongToDateTime("1419829509abc"), "2014-12-29 13:05:09");
    for (const QString &empty : {QString(), QString("0"), QString(""), QString("   ")})
        EXPECT_EQ(TimeCharge::longlongToDate(empty), "");
}

TEST(TimeChargeTest, PrintsInTheDeviceZone)
{
    ZoneGuard zone("UTC");
    EXPECT_EQ(TimeCharge::longlongToDate("86400"), "1970-01-02");
    EXPECT_EQ(TimeCharge::longlongToDateTime("86400"), "1970-01-02 00:00:00");
}

TEST(DateFormatterTest, ConvertsThroughTheOneSharedFormatter)
{
    ZoneGuard zone("Asia/Shanghai");
    DateFormatter &shared = DateFormatter::currentFormatter();
    EXPECT_EQ(&shared, &DateFormatter::currentFormatter());
    const pf::Date date = pf::Date(1419829509);
    EXPECT_EQ(DateFormatter::dateToStringCustom(date, "yyyy-MM-dd HH:mm"), "2014-12-29 13:05");
    // The class operations set the shared formatter's pattern.
    EXPECT_EQ(shared.dateFormat(), "yyyy-MM-dd HH:mm");
    EXPECT_EQ(shared.stringFromDate(date), "2014-12-29 13:05");
    const std::optional<pf::Date> parsed = DateFormatter::stringToDateCustom("2014-12-29", "yyyy-MM-dd");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(DateFormatter::dateToStringCustom(*parsed, "yyyyMMdd HH"), "20141229 00");
}

TEST(DateHelperTest, ComparisonsAndDifferences)
{
    ZoneGuard zone("Asia/Shanghai");
    pf::ScopedVirtualScheduler clock(1419829509);
    const pf::Date now = pf::Date::now();
    EXPECT_TRUE(DateHelper::isToday(now));
    EXPECT_TRUE(DateHelper::isTomorrow(DateHelper::dateTomorrow()));
    EXPECT_FALSE(DateHelper::isSameWeekAsDate(now, DateHelper::dateByAddingDays(now, 7)));
    EXPECT_TRUE(DateHelper::isThisWeek(DateHelper::dateByAddingDays(now, 1)));
    EXPECT_TRUE(DateHelper::isNextWeek(DateHelper::dateByAddingDays(now, 7)));
    EXPECT_EQ(DateHelper::daysAfterDate(now.addingSeconds(36 * 3600), now), 1);
    EXPECT_EQ(DateHelper::hoursBeforeDate(now.addingSeconds(-5400), now), 1);
    EXPECT_EQ(DateHelper::minutesAfterDate(now.addingSeconds(-90), now), -1);
    EXPECT_TRUE(DateHelper::isEarlierThanDate(now, now));
    EXPECT_TRUE(DateHelper::isLaterThanDate(now, now));
    EXPECT_EQ(DateHelper::hour(now), 13);
    EXPECT_EQ(DateHelper::nearestHour(), 13);
    EXPECT_EQ(
        DateHelper::stringFromDate(DateHelper::dateAtStartOfDay(now), DateHelper::timestampFormatString()),
        "2014-12-29 00:00:00");
    EXPECT_EQ(DateHelper::dateFromString("2014-12-29 13:05:09"), now);
    EXPECT_FALSE(DateHelper::dateFromString("2014-02-30 00:00:00").has_value());
    EXPECT_EQ(DateHelper::dateFromStr("2014-12-29 13:05:09", DateHelper::timestampFormatString()),
              now.addingSeconds(8 * 3600));
}

TEST(IntervalFormatterTest, HoursAsDecimalsAndUnknownStyles)
{
    IntervalFormatter formatter;
    EXPECT_EQ(formatter.stringForObjectValue(90), "1.5");
    EXPECT_EQ(formatter.stringForObjectValue(60), "1.0");
    EXPECT_EQ(formatter.stringForObjectValue(100), "1.67");
    EXPECT_EQ(formatter.stringForObjectValue(QJsonValue()), "");
    formatter.style = 9;
    EXPECT_TRUE(formatter.stringForObjectValue(90).isNull());
}
