#include "app/repairs/RepairScreens.h"

#include "app/repairs/ComplaintRepairsViewController.h"
#include "app/repairs/EShiFuViewController.h"
#include "app/repairs/PersonRepairTypeViewController.h"
#include "app/repairs/RecordViewController.h"
#include "app/repairs/RepairViewController.h"
#include "platform/ui/ScreenRegistry.h"

void registerRepairScreens()
{
    pf::ScreenRegistry &registry = pf::ScreenRegistry::shared();
    // The server's home grid and More screen open the entry screens by name.
    registry.add<ComplaintRepairsViewController>(pf::ScreenRegistry::ServerMayOpen);
    registry.add<EShiFuViewController>(pf::ScreenRegistry::ServerMayOpen);
    registry.add<PersonRepairTypeViewController>(pf::ScreenRegistry::ServerMayOpen);
    // The personal centre and the records hub open the record lists by name with their "modelview".
    registry.add<RecordViewController>(pf::ScreenRegistry::AppOnly);
    registry.add<RepairViewController>(pf::ScreenRegistry::AppOnly);
}
