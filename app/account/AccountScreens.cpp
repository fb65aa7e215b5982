/*
 * Adds each account screen class to the shared screen registry with an opening rule. The login
 * screen gets AppOnly, and the nine other account screens get ServerMayOpen.
 */
#include "app/account/AccountScreens.h"

#include "app/account/AddCommunityViewController.h"
#include "app/account/ChangeCommunityViewController.h"
#include "app/account/ChangePswViewController.h"
#include "app/account/CommunityViewController.h"
#include "app/account/FindPwdController.h"
#include "app/account/LoginViewController.h"
#include "app/account/ModificationAddressViewController.h"
#include "app/account/RegisterCodeController.h"
#include "app/account/SeachCommunityViewController.h"
#include "app/account/SelectHandViewController.h"
#include "platform/ui/ScreenRegistry.h"

void registerAccountScreens()
{
    // Every add goes to the one shared instance, so any code that reads
    // pf::ScreenRegistry::shared() sees these entries.
    pf::ScreenRegistry &registry = pf::ScreenRegistry::shared();
    // Login is the only account screen registered with AppOnly. Every class added after it uses
    // ServerMayOpen.
    registry.add<LoginViewController>(pf::ScreenRegistry::AppOnly);
    registry.add<RegisterCodeController>(pf::ScreenRegistry::ServerMayOpen);
    registry.add<FindPwdController>(pf::ScreenRegistry::ServerMayOpen);
    registry.add<ChangePswViewController>(pf::ScreenRegistry::ServerMayOpen);
    registry.add<CommunityViewController>(pf::ScreenRegistry::ServerMayOpen);
    registry.add<SeachCommunityViewController>(pf::ScreenRegistry::ServerMayOpen);
    registry.add<SelectHandViewController>(pf::ScreenRegistry::ServerMayOpen);
    registry.add<AddCommunityViewController>(pf::ScreenRegistry::ServerMayOpen);
    registry.add<ChangeCommunityViewController>(pf::ScreenRegistry::ServerMayOpen);
    registry.add<ModificationAddressViewController>(pf::ScreenRegistry::ServerMayOpen);
}
