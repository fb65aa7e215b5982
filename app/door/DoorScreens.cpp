/*
 * Registers EntranceGuardOpenController and EntranceGuardController with the shared screen
 * registry, each with the AppOnly flag.
 */
#include "app/door/DoorScreens.h"

#include "app/door/EntranceGuardController.h"
#include "app/door/EntranceGuardOpenController.h"
#include "platform/ui/ScreenRegistry.h"

void registerDoorScreens()
{
    pf::ScreenRegistry &registry = pf::ScreenRegistry::shared();
    registry.add<EntranceGuardOpenController>(pf::ScreenRegistry::AppOnly);
    registry.add<EntranceGuardController>(pf::ScreenRegistry::AppOnly);
}
