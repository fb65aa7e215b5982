/*
 * The static conversions reuse the one shared formatter and hold its mutex across setting the
 * pattern and converting, so another caller cannot swap the pattern between the two steps; the
 * instance methods take no lock.
 */
#include "app/common/DateFormatter.h"

#include "platform/foundation/DateFormat.h"

DateFormatter &DateFormatter::currentFormatter()
{
    static DateFormatter formatter;
    return formatter;
}

QString DateFormatter::stringFromDate(pf::Date date) const
{
    return pf::DateFormat::format(date, m_format);
}

std::optional<pf::Date> DateFormatter::dateFromString(const QString &text) const
{
    return pf::DateFormat::parse(text, m_format);
}

QString DateFormatter::dateToStringCustom(pf::Date date, const QString &formatString)
{
    DateFormatter &formatter = currentFormatter();
    QMutexLocker lock(&formatter.mutex());
    // The pattern stays set after the call until the next conversion replaces it.
    formatter.setDateFormat(formatString);
    return formatter.stringFromDate(date);
}

std::optional<pf::Date> DateFormatter::stringToDateCustom(const QString &text, const QString &formatString)
{
    DateFormatter &formatter = currentFormatter();
    QMutexLocker lock(&formatter.mutex());
    formatter.setDateFormat(formatString);
    return formatter.dateFromString(text);
}
