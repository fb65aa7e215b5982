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
    pf::ScreenRegistry &registry = pf::ScreenRegistry::shared();
    registry.add<LoginViewController>(QStringLiteral("LoginViewController"), false);
    registry.add<RegisterCodeController>(QStringLiteral("RegisterCodeController"), true);
    registry.add<FindPwdController>(QStringLiteral("FindPwdController"), true);
    registry.add<ChangePswViewController>(QStringLiteral("ChangePswViewController"), true);
    registry.add<CommunityViewController>(QStringLiteral("CommunityViewController"), true);
    registry.add<SeachCommunityViewController>(QStringLiteral("SeachCommunityViewController"), true);
    registry.add<SelectHandViewController>(QStringLiteral("SelectHandViewController"), true);
    registry.add<AddCommunityViewController>(QStringLiteral("AddCommunityViewController"), true);
    registry.add<ChangeCommunityViewController>(QStringLiteral("ChangeCommunityViewController"), true);
    registry.add<ModificationAddressViewController>(QStringLiteral("ModificationAddressViewController"),
                                                    true);
}
