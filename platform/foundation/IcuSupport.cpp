/*
 * Supplies the ICU locale, host time zone and calendar that the ICU-backed date code builds on;
 * deviceCalendar detects the zone afresh on each call.
 */
#include "platform/foundation/IcuSupport.h"

namespace pf::icu_support {

const icu::Locale &locale(DateLocale which)
{
    static const icu::Locale fixed("en_US_POSIX");
    return which == DateLocale::Fixed ? fixed : icu::Locale::getDefault();
}

std::unique_ptr<icu::TimeZone> deviceZone()
{
    return std::unique_ptr<icu::TimeZone>(icu::TimeZone::detectHostTimeZone());
}

std::unique_ptr<icu::Calendar> deviceCalendar(DateLocale which)
{
    UErrorCode status = U_ZERO_ERROR;
    // createInstance adopts the zone, so the unique_ptr must release it here rather than delete
    // it.
    std::unique_ptr<icu::Calendar> calendar(
        icu::Calendar::createInstance(deviceZone().release(), locale(which), status));
    if (U_FAILURE(status))
        return nullptr;
    return calendar;
}

} // namespace pf::icu_support
