#include "app/cashier/CashierScreens.h"

#include "app/cashier/banks/MobileBankViewController.h"
#include "app/cashier/repay/PaymentPecordDetaiViewController.h"
#include "app/cashier/repay/RechargeRecordDetailViewController.h"
#include "app/cashier/result/PaySucceViewController.h"
#include "app/cashier/result/PaySuccessViewController.h"
#include "app/cashier/shop/CartSucceedViewController.h"
#include "app/cashier/shop/MarketController.h"
#include "app/cashier/shop/OrderViewController.h"
#include "app/cashier/shop/PayWayViewController.h"
#include "app/cashier/shop/ShopListController.h"
#include "platform/ui/ScreenRegistry.h"

void registerCashierScreens()
{
    pf::ScreenRegistry &registry = pf::ScreenRegistry::shared();
    registry.add<PaySucceViewController>(pf::ScreenRegistry::AppOnly);
    registry.add<PaySuccessViewController>(pf::ScreenRegistry::AppOnly);
    registry.add<MobileBankViewController>(pf::ScreenRegistry::AppOnly);
    // The Tenpay page opens the shop's result page for the shop's kind of order.
    registry.add<CartSucceedViewController>(pf::ScreenRegistry::AppOnly);
    // The records of later subsystems open the two record screens with their ids.
    registry.add<PaymentPecordDetaiViewController>(pf::ScreenRegistry::AppOnly);
    registry.add<RechargeRecordDetailViewController>(pf::ScreenRegistry::AppOnly);
    // The home grid opens the shop's cashier, the goods list and the market; the records hub the purchase
    // records.
    registry.add<PayWayViewController>(pf::ScreenRegistry::ServerMayOpen);
    registry.add<ShopListController>(pf::ScreenRegistry::ServerMayOpen);
    registry.add<MarketController>(pf::ScreenRegistry::ServerMayOpen);
    registry.add<OrderViewController>(pf::ScreenRegistry::AppOnly);
}
