#include "app/account/AccountScreens.h"

#include "app/account/ChangePswViewController.h"
#include "app/account/FindPwdController.h"
#include "app/account/LoginViewController.h"
#include "app/account/RegisterCodeController.h"
#include "platform/ui/ScreenRegistry.h"

void registerAccountScreens()
{
    pf::ScreenRegistry &registry = pf::ScreenRegistry::shared();
    registry.add<LoginViewController>(QStringLiteral("LoginViewController"), false);
    registry.add<RegisterCodeController>(QStringLiteral("RegisterCodeController"), true);
    registry.add<FindPwdController>(QStringLiteral("FindPwdController"), true);
    registry.add<ChangePswViewController>(QStringLiteral("ChangePswViewController"), true);
}
