/*
 * Converts Date to and from QDateTime in milliseconds, and takes now() from the scheduler's clock.
 */
#include "platform/foundation/Date.h"

#include "platform/foundation/Scheduler.h"

#include <cmath>

namespace pf {

Date Date::now()
{
    return Date(Scheduler::shared().now());
}

Date Date::fromDateTime(const QDateTime &dateTime)
{
    return Date(double(dateTime.toMSecsSinceEpoch()) / 1000.0);
}

QDateTime Date::toDateTime() const
{
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(m_seconds * 1000.0)));
}

} // namespace pf
