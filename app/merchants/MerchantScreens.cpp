#include "app/merchants/MerchantScreens.h"

#include "app/merchants/OrderListController.h"
#include "app/merchants/PayViewController.h"
#include "app/merchants/RecomandCardController.h"
#include "app/merchants/ShopViewController.h"
#include "app/merchants/TranstionController.h"
#include "platform/ui/ScreenRegistry.h"

void registerMerchantScreens()
{
    pf::ScreenRegistry &registry = pf::ScreenRegistry::shared();
    registry.add<RecomandCardController>(pf::ScreenRegistry::AppOnly);
    registry.add<ShopViewController>(pf::ScreenRegistry::AppOnly);
    registry.add<PayViewController>(pf::ScreenRegistry::AppOnly);
    registry.add<TranstionController>(pf::ScreenRegistry::AppOnly);
    registry.add<OrderListController>(pf::ScreenRegistry::AppOnly);
}
