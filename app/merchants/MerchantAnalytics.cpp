#include "app/merchants/MerchantAnalytics.h"

#include "app/shell/PVAppDelegate.h"
#include "platform/device/StandInDevices.h"

namespace merchantanalytics {

pf::Analytics *analytics()
{
    PVAppDelegate *delegate = PVAppDelegate::sharedAppDelegate();
    return delegate ? &delegate->devices().analytics : nullptr;
}

} // namespace merchantanalytics
