// The usage analytics of the app delegate's devices, or none without a delegate.
#pragma once

#include "app/shell/PVAppDelegate.h"
#include "platform/device/StandInDevices.h"

namespace RepairAnalytics {

inline pf::Analytics *analytics()
{
    PVAppDelegate *delegate = PVAppDelegate::sharedAppDelegate();
    return delegate ? &delegate->devices().analytics : nullptr;
}

} // namespace RepairAnalytics
