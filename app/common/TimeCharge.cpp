/*
 * Formats epoch-seconds texts with fixed or caller-given date patterns. Every public method passes
 * its text and a pattern to formatSeconds, which turns blanks and "0" into an empty text and
 * otherwise builds a date from the number of seconds.
 */
#include "app/common/TimeCharge.h"

#include "platform/foundation/DateFormat.h"
#include "platform/foundation/NumberPrefix.h"

namespace {

QString formatSeconds(const QString &seconds, const QString &pattern)
{
    const QString trimmed = seconds.trimmed();
    // The blank check uses the trimmed text, but "0" is compared with the text as given.
    if (trimmed.isEmpty() || seconds == QLatin1String("0"))
        return QString(QLatin1String(""));
    // pf::longLongValue reads the whole text as given, not the trimmed copy.
    return pf::DateFormat::format(pf::Date(double(pf::longLongValue(seconds))), pattern);
}

} // namespace

QString TimeCharge::longlongToDate(const QString &seconds)
{
    return formatSeconds(seconds, QStringLiteral("yyyy-MM-dd"));
}

QString TimeCharge::longlongToDateTime(const QString &seconds)
{
    return formatSeconds(seconds, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString TimeCharge::longlongToDayDateTime(const QString &seconds)
{
    return formatSeconds(seconds, QStringLiteral("MM-dd HH:mm"));
}

QString TimeCharge::longlongToDateTimeRemoveSeconds(const QString &seconds)
{
    return formatSeconds(seconds, QStringLiteral("MM月dd日 hh:mm"));
}

QString TimeCharge::longlongToDateTimeRemoveYear(const QString &seconds)
{
    return formatSeconds(seconds, QStringLiteral("YYYY年MM月dd日"));
}

QString TimeCharge::timeChargeToCustomDate(const QString &seconds, const QString &dateFormat)
{
    // A blank format, such as "  ", falls back to the full date-and-time pattern; any other format
    // is used exactly as typed, blanks included.
    const QString pattern =
        dateFormat.trimmed().isEmpty() ? QStringLiteral("yyyy-MM-dd HH:mm:ss") : dateFormat;
    return formatSeconds(seconds, pattern);
}
