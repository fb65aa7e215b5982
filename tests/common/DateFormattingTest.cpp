/*
 * Checks the app's date and interval formatting in fixed time zones. TimeCharge prints
 * epoch-second texts in fixed patterns. DateFormatter works through one shared instance whose
 * pattern the class calls overwrite. DateHelper compares and subtracts dates against a virtual
 * clock, and the interval and components formatters word minutes by style through the shared
 * string tables.
 */
#include "app/common/DateComponentsFormatter.h"
#include "app/common/DateFormatter.h"
#include "app/common/DateHelper.h"
#include "app/common/IntervalComponentsFormatter.h"
#include "app/common/IntervalFormatter.h"
#include "app/common/TimeCharge.h"
#include "platform/foundation/DeviceTimeZone.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/VirtualScheduler.h"

#include <gtest/gtest.h>

namespace {

// Runs a test in a given zone and puts the harness's zone back afterwards.
class ZoneGuard {
public:
    // The current zone is captured before it is changed, so the destructor can put it back even
    // when an assertion ends the test early.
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
    // The hour is on a 12-hour clock with no AM/PM marker, so 13:05 prints as 01:05.
    EXPECT_EQ(TimeCharge::longlongToDateTimeRemoveSeconds(seconds), "12月29日 01:05");
    // The year printed is the week's year, 2015, not the calendar year 2014.
    EXPECT_EQ(TimeCharge::longlongToDateTimeRemoveYear(seconds), "2015年12月29日");
    // A format of a single space gives the same text as longlongToDateTime.
    EXPECT_EQ(TimeCharge::timeChargeToCustomDate(seconds, " "), "2014-12-29 13:05:09");
    EXPECT_EQ(TimeCharge::timeChargeToCustomDate(seconds, "yyyyMMdd"), "20141229");
    // Trailing non-digits are ignored and the leading digits are read as the seconds.
    EXPECT_EQ(TimeCharge::longlongToDateTime("1419829509abc"), "2014-12-29 13:05:09");
    // A null, zero, empty or blank text is treated as no time and prints nothing.
    for (const QString &empty : {QString(), QString("0"), QString(""), QString("   ")})
        EXPECT_EQ(TimeCharge::longlongToDate(empty), "");
}

TEST(TimeChargeTest, PrintsInTheDeviceZone)
{
    ZoneGuard zone("UTC");
    // 86400 seconds is one day past the epoch, so in UTC it is exactly midnight of 1970-01-02.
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
    // A date-only text parses to local midnight.
    EXPECT_EQ(DateFormatter::dateToStringCustom(*parsed, "yyyyMMdd HH"), "20141229 00");
}

TEST(DateHelperTest, ComparisonsAndDifferences)
{
    ZoneGuard zone("Asia/Shanghai");
    // The virtual clock pins now to 2014-12-29 13:05:09 in Shanghai, a Monday.
    pf::ScopedVirtualScheduler clock(1419829509);
    const pf::Date now = pf::Date::now();
    EXPECT_TRUE(DateHelper::isToday(now));
    EXPECT_TRUE(DateHelper::isTomorrow(DateHelper::dateTomorrow()));
    // Seven days on falls in the next week, while one day on, a Tuesday, stays in this week.
    EXPECT_FALSE(DateHelper::isSameWeekAsDate(now, DateHelper::dateByAddingDays(now, 7)));
    EXPECT_TRUE(DateHelper::isThisWeek(DateHelper::dateByAddingDays(now, 1)));
    EXPECT_TRUE(DateHelper::isNextWeek(DateHelper::dateByAddingDays(now, 7)));
    // The differences are truncated: 36 hours count as 1 day, 90 minutes as 1 hour, and 90 seconds
    // earlier as -1 minute.
    EXPECT_EQ(DateHelper::daysAfterDate(now.addingSeconds(36 * 3600), now), 1);
    EXPECT_EQ(DateHelper::hoursBeforeDate(now.addingSeconds(-5400), now), 1);
    EXPECT_EQ(DateHelper::minutesAfterDate(now.addingSeconds(-90), now), -1);
    // Equal dates count as both earlier and later, so these comparisons include equality.
    EXPECT_TRUE(DateHelper::isEarlierThanDate(now, now));
    EXPECT_TRUE(DateHelper::isLaterThanDate(now, now));
    EXPECT_EQ(DateHelper::hour(now), 13);
    EXPECT_EQ(DateHelper::nearestHour(), 13);
    EXPECT_EQ(
        DateHelper::stringFromDate(DateHelper::dateAtStartOfDay(now), DateHelper::timestampFormatString()),
        "2014-12-29 00:00:00");
    EXPECT_EQ(DateHelper::dateFromString("2014-12-29 13:05:09"), now);
    // An impossible date such as February 30 is rejected rather than rolled over into March.
    EXPECT_FALSE(DateHelper::dateFromString("2014-02-30 00:00:00").has_value());
    // dateFromStr reads the text as UTC, so the same wall time lands 8 hours after the Shanghai
    // reading.
    EXPECT_EQ(DateHelper::dateFromStr("2014-12-29 13:05:09", DateHelper::timestampFormatString()),
              now.addingSeconds(8 * 3600));
}

TEST(IntervalFormatterTest, HoursAsDecimalsAndUnknownStyles)
{
    IntervalFormatter formatter;
    // Minutes are printed as decimal hours: 90 gives 1.5, 60 keeps one decimal as 1.0, and 100
    // rounds to 1.67.
    EXPECT_EQ(formatter.stringForObjectValue(90), "1.5");
    EXPECT_EQ(formatter.stringForObjectValue(60), "1.0");
    EXPECT_EQ(formatter.stringForObjectValue(100), "1.67");
    EXPECT_EQ(formatter.stringForObjectValue(QJsonValue()), "");
    formatter.style = 9;
    // An unknown style gives a null string, which is distinct from the empty string a null value
    // gives.
    EXPECT_TRUE(formatter.stringForObjectValue(90).isNull());
}

TEST(IntervalFormatterTest, TheStringTablesWordEveryStyleInOrder)
{
    ASSERT_TRUE(pf::LocalizedStrings::shared().setLanguage("zh-Hans"));
    IntervalFormatter interval;
    IntervalComponentsFormatter components;
    const auto styled = [&](int style, double minutes) {
        interval.style = style;
        return interval.stringForObjectValue(minutes);
    };
    const auto parts = [&](int style, IntervalComponents value) {
        components.style = style;
        return components.stringForObjectValue(value);
    };
    const struct {
        QString text;
        const char *expected;
    } cases[] = {
        {styled(1, 45), "45分"},
        {styled(1, 90), "1时30分"},
        {styled(2, 150), "2小时30分钟"},
        {styled(3, 90.5), "1小时30分钟"},
        {styled(4, 0.5), "不到1分钟"},
        {parts(0, {.day = 2, .hour = 1, .minute = 5, .second = {}}), "2天1小时5分钟"},
        {parts(3, {.day = {}, .hour = 3, .minute = 1, .second = {}}), "3时1分"},
        {parts(0, {.day = 0, .hour = 0, .minute = 7, .second = 0}), "7分钟"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.text, QString::fromUtf8(c.expected));

    ASSERT_TRUE(pf::LocalizedStrings::shared().setLanguage("ja"));
    // In Japanese, styles 2 and 3 differ only in the minute word.
    EXPECT_EQ(styled(2, 90), QString::fromUtf8("1時間30分間"));
    EXPECT_EQ(styled(3, 90), QString::fromUtf8("1時間30分"));
}

TEST(DateComponentsFormatterTest, PrintsTheMomentTheComponentsNameInTheLocalesStyles)
{
    ZoneGuard zone("Asia/Shanghai");
    DateComponentsFormatter formatter;
    const pf::DateComponents day{.year = 2014, .month = 12, .day = 29, .hour = 13, .minute = 5, .second = {}};
    // With neither a date style nor a time style set, nothing is printed.
    EXPECT_EQ(formatter.stringForObjectValue(day), "") << "no styles, no text";

    formatter.dateStyle = pf::DateFormat::Style::Medium;
    EXPECT_EQ(formatter.stringForObjectValue(day), QString::fromUtf8("2014年12月29日"));
    formatter.dateStyle = pf::DateFormat::Style::None;
    formatter.timeStyle = pf::DateFormat::Style::Short;
    // The short time style prints a 24-hour clock.
    EXPECT_EQ(formatter.stringForObjectValue(day), "13:05");
    // A duration: unset fields are the first day, minutes past 59 carry into the hour.
    EXPECT_EQ(formatter.stringForObjectValue(
                  {.year = {}, .month = {}, .day = {}, .hour = {}, .minute = 90, .second = {}}),
              "01:30");
}
