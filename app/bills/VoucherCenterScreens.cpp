/*
 * Adds the phone top-up screen to the shared screen registry, marked so the server may open it.
 */
#include "app/bills/VoucherCenterScreens.h"

#include "app/bills/VoucherCenterViewController.h"
#include "platform/ui/ScreenRegistry.h"

void registerVoucherCenterScreens()
{
    pf::ScreenRegistry::shared().add<VoucherCenterViewController>(pf::ScreenRegistry::ServerMayOpen);
}
