/*
 * Builds the grant rows from the current clock and maps usertype codes to their texts.
 */
#include "app/door/GrantDuration.h"

#include "app/common/DateHelper.h"
#include "platform/foundation/Date.h"

namespace {

constexpr double kHour = 3600;
constexpr double kDay = 86400;

QString timeText(double secondsFromNow)
{
    // Offsets the current time by secondsFromNow and formats it with DateHelper's timestamp
    // format.
    const pf::Date when = pf::Date::now().addingSeconds(secondsFromNow);
    return DateHelper::stringFromDate(when, DateHelper::timestampFormatString());
}

} // namespace

// Each row reads the clock at call time; index "2" sends a stop time 604800 s after the start and
// usertype "2".
GrantDuration GrantDuration::forIndex(const QString &index)
{
    const QString now = timeText(0);
    if (index == QLatin1String("0"))
        return {QStringLiteral("1"), QStringLiteral("0"), now, timeText(2 * kHour), QStringLiteral("4")};
    if (index == QLatin1String("1"))
        return {QStringLiteral("1"), QStringLiteral("0"), now, timeText(kDay), QStringLiteral("3")};
    if (index == QLatin1String("2"))
        return {QStringLiteral("1"), QStringLiteral("0"), now, timeText(7 * kDay), QStringLiteral("2")};
    if (index == QLatin1String("3"))
        return {QStringLiteral("1"), QStringLiteral("0"), now, timeText(365 * kDay), QStringLiteral("5")};
    // The permanent row also differs in autype and granttype, and sends kNoTime for both times.
    if (index == QLatin1String("4"))
        return {QStringLiteral("2"), QStringLiteral("1"), kNoTime, kNoTime, QStringLiteral("1")};
    // The fallback starts now, has no stop time and reuses usertype "4".
    return {QStringLiteral("1"), QStringLiteral("0"), now, kNoTime, QStringLiteral("4")};
}

QString GrantDuration::usertypeText(const QString &usertype, bool withUnhandled)
{
    static const QStringList texts = {QStringLiteral("永久"), QStringLiteral("7天"), QStringLiteral("1天"),
                                      QStringLiteral("2小时"), QStringLiteral("1年")};
    if (usertype == QLatin1String("0"))
        return withUnhandled ? QStringLiteral("未处理") : QString();
    bool ok = false;
    const int code = usertype.toInt(&ok);
    // Codes index the list from 1: "3" gives texts[2]; text that does not parse, such as "abc", or
    // a code like "6" gives null.
    return ok && code >= 1 && code <= 5 ? texts.at(code - 1) : QString();
}
