#include "app/account/AccountScreens.h"

#include "app/account/ChangePswViewController.h"
#include "app/account/FindPwdController.h"
#include "app/account/LoginViewController.h"
#include "app/account/RegisterCodeController.h"
#include "platform/ui/ScreenRegistry.h"

void registerAccountScreens()
{
    pf::ScreenRegistry &registry = pf::ScreenRegistry::shared();
    registry.add<LoginViewController>(pf::ScreenRegistry::AppOnly);
    registry.add<RegisterCodeController>(pf::ScreenRegistry::ServerMayOpen);
    registry.add<FindPwdController>(pf::ScreenRegistry::ServerMayOpen);
    registry.add<ChangePswViewController>(pf::ScreenRegistry::ServerMayOpen);
}
