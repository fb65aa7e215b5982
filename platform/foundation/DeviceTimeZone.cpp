/*
 * Answers the device zone's id and its GMT offset through the zone icu_support::deviceZone()
 * returns. It changes the zone by checking the id against ICU's zone database and only then
 * setting TZ and calling tzset.
 */
#include "platform/foundation/DeviceTimeZone.h"

#include "platform/foundation/IcuSupport.h"

#include <cstdlib>
#include <ctime>

namespace pf {

QString DeviceTimeZone::id()
{
    icu::UnicodeString zoneId;
    icu_support::deviceZone()->getID(zoneId);
    return icu_support::toQString(zoneId);
}

bool DeviceTimeZone::set(const QString &zoneId)
{
    // Only ids of the zone database: TZ also takes POSIX rules, where "GMT+8" means eight hours *behind*.
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString canonical;
    UBool isSystemId = false;
    icu::TimeZone::getCanonicalID(icu_support::toUnicode(zoneId), canonical, isSystemId, status);
    // An id ICU can read but that is not in the system database, such as a custom offset, is
    // refused here, before TZ is touched.
    if (U_FAILURE(status) || !isSystemId)
        return false;
    if (setenv("TZ", zoneId.toUtf8().constData(), 1) != 0)
        return false;
    // Makes the C library reread TZ now rather than at its next time call.
    tzset();
    return true;
}

int DeviceTimeZone::secondsFromGmt(Date date)
{
    UErrorCode status = U_ZERO_ERROR;
    int32_t raw = 0;
    int32_t dst = 0;
    icu_support::deviceZone()->getOffset(icu_support::toUDate(date), false, raw, dst, status);
    // ICU gives milliseconds: Asia/Shanghai has raw 28800000 and dst 0, giving 28800. A failed
    // look-up gives 0, the same as GMT.
    return U_FAILURE(status) ? 0 : (raw + dst) / 1000;
}

} // namespace pf
