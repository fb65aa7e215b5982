/*
 * Tests pattern-based formatting and parsing, reading of the device time zone, and calendar
 * fields, differences and day starts. Formatting and parsing read the zone at each conversion, so
 * a changed TZ shows up on the next call. Most cases use the single instant lateDecember; tests
 * that change the zone hold a ZoneRestorer.
 */
#include "platform/foundation/Calendar.h"
#include "platform/foundation/DateFormat.h"
#include "platform/foundation/DeviceTimeZone.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using pf::Calendar;
using pf::Date;
using pf::DateFormat;
using pf::DateLocale;
using pf::DeviceTimeZone;

namespace {

// Puts the process back in the harness's zone however the test ends.
struct ZoneRestorer {
    ~ZoneRestorer() { DeviceTimeZone::set("Asia/Shanghai"); }
};

// 2014-12-29 15:30:45 in Shanghai: a Monday in the week that belongs to 2015.
constexpr Date lateDecember(1419838245);

} // namespace

TEST(DateFormat, WritesThePatternsAsTheyStandInTheDevicesZone)
{
    struct Case {
        const char *pattern;
        const char *expected;
    };
    // "YYYY" is the week-based year, so late December prints as 2015. "hh" is the 12-hour clock,
    // so 15:30 prints as 03:30, and "SSSS" gives zero fractional seconds.
    const Case cases[] = {
        {"yyyy-MM-dd HH:mm:ss", "2014-12-29 15:30:45"},
        {"yyyy-MM-dd HH:mm:00", "2014-12-29 15:30:00"},
        {"MM月dd日 hh:mm", "12月29日 03:30"},
        {"YYYY年MM月dd日", "2015年12月29日"},
        {"yyyyMMdd", "20141229"},
        {"MM-dd HH:mm", "12-29 15:30"},
        {"yyyy-MM", "2014-12"},
        {"HHmmssSSSS", "1530450000"},
    };
    // Each pattern must give the same text with the default locale and with DateLocale::Fixed.
    for (const Case &c : cases) {
        EXPECT_EQ(DateFormat::format(lateDecember, c.pattern), QString::fromUtf8(c.expected)) << c.pattern;
        EXPECT_EQ(DateFormat::format(lateDecember, c.pattern, DateLocale::Fixed),
                  QString::fromUtf8(c.expected))
            << c.pattern;
    }
}

TEST(DateFormat, ReadsOnlyTextsThatFitThePatternWhole)
{
    EXPECT_EQ(DateFormat::parse("2014-12-29 15:30:45", "yyyy-MM-dd HH:mm:ss"), lateDecember);
    // 08:00 on 1970-01-01 in a +8 zone is the epoch itself, Date(0).
    EXPECT_EQ(DateFormat::parse("1970-01-01 08:00", "yyyy-MM-dd HH:mm", DateLocale::Fixed), Date(0));

    // Each text is refused: an impossible date, trailing text, a missing time, an empty string and
    // a word all fail to fit the whole pattern.
    for (const char *bad :
         {"2014-02-30 10:00:00", "2014-12-29 15:30:45 extra", "2014-12-29", "", "yesterday"})
        EXPECT_FALSE(DateFormat::parse(bad, "yyyy-MM-dd HH:mm:ss")) << bad;
}

TEST(DateFormat, RefusesPatternsAndDatesItCannotWrite)
{
    // Letters the formatter does not know make both directions fail, and a NaN date formats as an
    // empty string.
    EXPECT_EQ(DateFormat::format(lateDecember, "yyyy-ii"), QString());
    EXPECT_FALSE(DateFormat::parse("2014 x", "yyyy-ii"));
    EXPECT_EQ(DateFormat::format(Date(std::numeric_limits<double>::quiet_NaN()), "yyyy"), QString());
}

TEST(DeviceTimeZone, IsDetectedAgainAtEveryConversion)
{
    ZoneRestorer restore;
    ASSERT_TRUE(DeviceTimeZone::set("UTC"));
    // With UTC set, 86400 seconds is exactly 1970-01-02 00:00, and the same instant is 08:00 in
    // Shanghai.
    EXPECT_EQ(DateFormat::format(Date(86400), "yyyy-MM-dd HH:mm"), QString("1970-01-02 00:00"));
    EXPECT_EQ(DeviceTimeZone::secondsFromGmt(Date(86400)), 0);

    ASSERT_TRUE(DeviceTimeZone::set("Asia/Shanghai"));
    EXPECT_EQ(DeviceTimeZone::id(), QString("Asia/Shanghai"));
    EXPECT_EQ(DateFormat::format(Date(86400), "yyyy-MM-dd HH:mm"), QString("1970-01-02 08:00"));
    EXPECT_EQ(DateFormat::parse("1970-01-02 08:00", "yyyy-MM-dd HH:mm"), Date(86400));
    EXPECT_EQ(DeviceTimeZone::secondsFromGmt(Date(86400)), 8 * 3600);

    // A zone changed behind our back (as the system would) is seen too.
    qputenv("TZ", "America/New_York");
    // TZ is changed without going through DeviceTimeZone::set. The next format still shows New
    // York's -5 hours (1970-01-01 19:00), so no zone is cached between conversions.
    EXPECT_EQ(DateFormat::format(Date(86400), "yyyy-MM-dd HH:mm"), QString("1970-01-01 19:00"));
}

TEST(DeviceTimeZone, RefusesIdsTheZoneDatabaseDoesNotKnow)
{
    ZoneRestorer restore;
    // "GMT+8" would be read by the C library as eight hours behind GMT.
    for (const char *id : {"GMT+8", "Nowhere/City", "", "UTC; rm -rf"})
        EXPECT_FALSE(DeviceTimeZone::set(id)) << id;
    EXPECT_EQ(DeviceTimeZone::id(), QString("Asia/Shanghai"));
}

TEST(Calendar, GivesTheFieldsOfAMoment)
{
    const pf::DateParts parts = Calendar::parts(lateDecember);
    EXPECT_EQ(parts.era, 1);
    EXPECT_EQ(parts.year, 2014);
    EXPECT_EQ(parts.month, 12);
    EXPECT_EQ(parts.day, 29);
    EXPECT_EQ(parts.hour, 15);
    EXPECT_EQ(parts.minute, 30);
    EXPECT_EQ(parts.second, 45);
    // Monday is 2 because weekdays count from Sunday as 1. The 29th is December's fifth Monday (1,
    // 8, 15, 22, 29), hence weekdayOrdinal 5.
    EXPECT_EQ(parts.weekday, 2);
    EXPECT_EQ(parts.weekOfYear, 1);
    EXPECT_EQ(parts.yearForWeekOfYear, 2015);
    EXPECT_EQ(parts.weekdayOrdinal, 5);
}

TEST(Calendar, MeasuresDifferencesLargestFieldFirst)
{
    const Date endOfJanuary(1391097600); // 2014-01-31 00:00
    const Date firstOfMarch(1393639200); // 2014-03-01 10:00
    // Months are taken first. January 31 plus one month gives February 28 in 2014, one more day
    // reaches March 1, and then 10 hours remain: {era 0, year 0, month 1, day 1, hour 10, 0, 0}.
    EXPECT_EQ(Calendar::difference(endOfJanuary, firstOfMarch), (pf::DateDifference{0, 0, 1, 1, 10, 0, 0}));
    EXPECT_EQ(Calendar::difference(firstOfMarch, endOfJanuary).month, -1);
    // 2015 has 365 days, so 366 days plus 61 seconds comes to one year, one day, one minute and
    // one second.
    EXPECT_EQ(Calendar::difference(lateDecember, lateDecember.addingSeconds(366 * 86400 + 61)),
              (pf::DateDifference{0, 1, 0, 1, 0, 1, 1}));
}

TEST(Calendar, DaysBeginAtMidnightInTheDevicesZone)
{
    ZoneRestorer restore;
    const Date halfPastMidnight(1419784200); // 2014-12-29 00:30 in Shanghai, 2014-12-28 16:30 UTC
    const Date hourBefore = halfPastMidnight.addingSeconds(-3600);

    // In Shanghai the day began 30 minutes earlier. An hour before, it was still the 28th there,
    // while both instants fall on the 28th in UTC (15:30 and 16:30), whose midnight is 1419724800.
    EXPECT_EQ(Calendar::startOfDay(halfPastMidnight), halfPastMidnight.addingSeconds(-1800));
    EXPECT_FALSE(Calendar::isSameDay(halfPastMidnight, hourBefore));
    EXPECT_TRUE(Calendar::isSameDay(halfPastMidnight, lateDecember));

    ASSERT_TRUE(DeviceTimeZone::set("UTC"));
    EXPECT_TRUE(Calendar::isSameDay(halfPastMidnight, hourBefore));
    EXPECT_EQ(Calendar::startOfDay(halfPastMidnight), Date(1419724800));
}
