#include "app/community/CommunityScreens.h"

#include "app/community/MessageViewController.h"
#include "platform/ui/ScreenRegistry.h"

void registerCommunityScreens()
{
    pf::ScreenRegistry &registry = pf::ScreenRegistry::shared();
    registry.add<MessageViewController>(pf::ScreenRegistry::ServerMayOpen);
}
