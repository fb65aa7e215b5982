/*
 * Reaches the analytics service through the app context's device set, and gives null while no
 * device set exists.
 */
#include "app/merchants/MerchantAnalytics.h"

#include "app/shell/AppContext.h"
#include "platform/device/StandInDevices.h"

namespace merchantanalytics {

pf::Analytics *analytics()
{
    pf::StandInDevices *devices = AppContext::devices();
    return devices ? &devices->analytics : nullptr;
}

} // namespace merchantanalytics
