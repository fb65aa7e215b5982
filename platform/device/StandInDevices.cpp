#include "platform/device/StandInDevices.h"

namespace pf {

StandInDevices::StandInDevices(bool systemNetwork)
{
    if (systemNetwork)
        reachability = std::make_unique<SystemReachability>();
    else
        reachability = std::make_unique<StandInReachability>();
}

StandInReachability *StandInDevices::standInReachability() const
{
    return qobject_cast<StandInReachability *>(reachability.get());
}

} // namespace pf
