#include "app/repairs/RepairScreens.h"

#include "app/repairs/ComplaintRepairsViewController.h"
#include "app/repairs/EShiFuViewController.h"
#include "app/repairs/PersonRepairTypeViewController.h"
#include "platform/ui/ScreenRegistry.h"

void registerRepairScreens()
{
    pf::ScreenRegistry &registry = pf::ScreenRegistry::shared();
    // The server's home grid and More screen open the entry screens by name.
    registry.add<ComplaintRepairsViewController>(pf::ScreenRegistry::ServerMayOpen);
    registry.add<EShiFuViewController>(pf::ScreenRegistry::ServerMayOpen);
    registry.add<PersonRepairTypeViewController>(pf::ScreenRegistry::ServerMayOpen);
}
