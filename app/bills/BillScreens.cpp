#include "app/bills/BillScreens.h"

#include "app/bills/ElectricityMainViewController.h"
#include "app/bills/RedBagExplainViewController.h"
#include "platform/ui/ScreenRegistry.h"

void registerBillScreens()
{
    pf::ScreenRegistry &registry = pf::ScreenRegistry::shared();
    // The home grid opens the electricity home from a server item.
    registry.add<ElectricityMainViewController>(pf::ScreenRegistry::ServerMayOpen);
    registry.add<RedBagExplainViewController>(pf::ScreenRegistry::AppOnly);
}
