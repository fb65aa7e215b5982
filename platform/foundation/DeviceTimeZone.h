// The time zone dates are shown in: the host's, detected afresh on every use so that a change of zone
// while the app runs is seen at the next conversion.
#pragma once

#include "platform/foundation/Date.h"

#include <QString>

namespace pf {

class DeviceTimeZone {
public:
    // The zone's id, such as "Asia/Shanghai".
    static QString id();
    // Makes `zoneId` the process's zone, for ICU and Qt alike (through TZ). Answers false and changes
    // nothing for an id the zone database does not know. Changing the environment is not thread-safe:
    // call it while no other thread converts dates.
    static bool set(const QString &zoneId);
    // The zone's offset from GMT at `date`, in seconds (daylight saving included).
    static int secondsFromGmt(Date date);
};

} // namespace pf
