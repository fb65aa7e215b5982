/*
 * Turns a creation time in seconds into its "yyyy-MM" month text.
 */
#include "app/common/MonthGroups.h"

QString monthKeyOfSeconds(const QString &seconds)
{
    return TimeCharge::timeChargeToCustomDate(seconds, QStringLiteral("yyyy-MM"));
}
