#include "app/feeoffset/FeeOffsetScreens.h"

#include "app/feeoffset/ERecordViewController.h"
#include "app/feeoffset/EReduceViewController.h"
#include "platform/ui/ScreenRegistry.h"

void registerFeeOffsetScreens()
{
    pf::ScreenRegistry &registry = pf::ScreenRegistry::shared();
    // The plan entry list opens the plan screen and the records by name.
    registry.add<EReduceViewController>(pf::ScreenRegistry::AppOnly);
    registry.add<ERecordViewController>(pf::ScreenRegistry::AppOnly);
}
