/*
 * Adds the fee-offset screens to the shared registry so they can be opened by class name, each
 * with its own permission on who may open it.
 */
#include "app/feeoffset/FeeOffsetScreens.h"

#include "app/feeoffset/EManageMoneyViewController.h"
#include "app/feeoffset/EPropertyViewController.h"
#include "app/feeoffset/ERecordViewController.h"
#include "app/feeoffset/EReduceViewController.h"
#include "platform/ui/ScreenRegistry.h"

void registerFeeOffsetScreens()
{
    pf::ScreenRegistry &registry = pf::ScreenRegistry::shared();
    // The hub and its placeholder are reached only from server-sent home items.
    registry.add<EPropertyViewController>(pf::ScreenRegistry::ServerMayOpen);
    registry.add<EManageMoneyViewController>(pf::ScreenRegistry::ServerMayOpen);
    // The plan and record screens are registered AppOnly, unlike the two ServerMayOpen entries
    // above.
    registry.add<EReduceViewController>(pf::ScreenRegistry::AppOnly);
    registry.add<ERecordViewController>(pf::ScreenRegistry::AppOnly);
}
