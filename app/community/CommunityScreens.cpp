/*
 * Puts nine screen classes into the shared screen registry, keyed by class: six flagged
 * ServerMayOpen and three flagged AppOnly. registerCommunityScreens has to run before any of them
 * can be opened through the registry.
 */
#include "app/community/CommunityScreens.h"

#include "app/community/AreaNotiveViewController.h"
#include "app/community/InviteRecordsController.h"
#include "app/community/InviteViewController.h"
#include "app/community/MessageViewController.h"
#include "app/community/MyRedBagViewController.h"
#include "app/community/RecommendFriendsViewController.h"
#include "app/community/RedBagDetailViewController.h"
#include "app/community/TheLotteryListViewController.h"
#include "platform/ui/ScreenRegistry.h"

void registerCommunityScreens()
{
    // Each add differs only in its class and its flag; a new community screen needs its own line
    // here before the registry can find it.
    pf::ScreenRegistry &registry = pf::ScreenRegistry::shared();
    registry.add<MessageViewController>(pf::ScreenRegistry::ServerMayOpen);
    registry.add<AreaNotiveViewController>(pf::ScreenRegistry::ServerMayOpen);
    registry.add<TheLotteryListViewController>(pf::ScreenRegistry::ServerMayOpen);
    registry.add<InviteViewController>(pf::ScreenRegistry::ServerMayOpen);
    registry.add<RecommendFriendsViewController>(pf::ScreenRegistry::ServerMayOpen);
    registry.add<MyRedBagViewController>(pf::ScreenRegistry::ServerMayOpen);
    // Opened by the screens above; registered for the screenshot tour and the openers of later work.
    registry.add<InviteRecordViewController>(pf::ScreenRegistry::AppOnly);
    registry.add<SuccessRecordViewController>(pf::ScreenRegistry::AppOnly);
    registry.add<RedBagDetailViewController>(pf::ScreenRegistry::AppOnly);
}
