#include "app/cashier/CashierScreens.h"

#include "app/cashier/banks/MobileBankViewController.h"
#include "app/cashier/result/PaySucceViewController.h"
#include "app/cashier/result/PaySuccessViewController.h"
#include "platform/ui/ScreenRegistry.h"

void registerCashierScreens()
{
    pf::ScreenRegistry &registry = pf::ScreenRegistry::shared();
    registry.add<PaySucceViewController>(pf::ScreenRegistry::AppOnly);
    registry.add<PaySuccessViewController>(pf::ScreenRegistry::AppOnly);
    registry.add<MobileBankViewController>(pf::ScreenRegistry::AppOnly);
}
