// The usage analytics of the app delegate's devices, or none without a delegate.
#pragma once

#include "app/shell/AppContext.h"
#include "platform/device/StandInDevices.h"

namespace RepairAnalytics {

inline pf::Analytics *analytics()
{
    pf::StandInDevices *devices = AppContext::devices();
    return devices ? &devices->analytics : nullptr;
}

} // namespace RepairAnalytics
