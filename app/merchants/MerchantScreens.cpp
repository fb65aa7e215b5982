/*
 * Adds each merchant and nearby screen class to the shared screen registry, so other code can
 * create it by class name with named values. Every class is flagged AppOnly. Registration has to
 * run before any lookup by name. A class that is not added here cannot be created through the
 * registry by its name, even though code that includes its header can still construct it directly,
 * as the card screen does with the feedback and booking screens.
 */
#include "app/merchants/MerchantScreens.h"

#include "app/merchants/ActivityController.h"
#include "app/merchants/BookController.h"
#include "app/merchants/BookDetailController.h"
#include "app/merchants/CouponForDetailsController.h"
#include "app/merchants/CouponListController.h"
#include "app/merchants/FakeViewController.h"
#include "app/merchants/FeedbackDetailController.h"
#include "app/merchants/GetCouponController.h"
#include "app/merchants/GivenCouponController.h"
#include "app/merchants/MemberCardController.h"
#include "app/merchants/MemberFeedbackController.h"
#include "app/merchants/MsgAdController.h"
#include "app/merchants/MyQRController.h"
#include "app/merchants/NetCardController.h"
#include "app/merchants/OrderListController.h"
#include "app/merchants/PayViewController.h"
#include "app/merchants/RecomandCardController.h"
#include "app/merchants/ShopViewController.h"
#include "app/merchants/TranstionController.h"
#include "app/merchants/VoteDetailController.h"
#include "app/merchants/nearby/ContactController.h"
#include "app/merchants/nearby/SearchSurroundController.h"
#include "app/merchants/nearby/SurroundingViewController.h"
#include "app/merchants/search/SearchCardController.h"
#include "platform/ui/ScreenRegistry.h"

void registerMerchantScreens()
{
    // The registry is the process-wide instance, so these entries are visible to every later
    // caller of ScreenRegistry::shared().
    pf::ScreenRegistry &registry = pf::ScreenRegistry::shared();
    // Each add takes the screen class as its template argument. All 24 entries pass the same
    // AppOnly flag, so a new screen added here would normally follow the same pattern.
    registry.add<RecomandCardController>(pf::ScreenRegistry::AppOnly);
    registry.add<ShopViewController>(pf::ScreenRegistry::AppOnly);
    registry.add<PayViewController>(pf::ScreenRegistry::AppOnly);
    registry.add<TranstionController>(pf::ScreenRegistry::AppOnly);
    registry.add<OrderListController>(pf::ScreenRegistry::AppOnly);
    registry.add<GetCouponController>(pf::ScreenRegistry::AppOnly);
    registry.add<CouponListController>(pf::ScreenRegistry::AppOnly);
    registry.add<CouponForDetailsController>(pf::ScreenRegistry::AppOnly);
    registry.add<GivenCouponController>(pf::ScreenRegistry::AppOnly);
    registry.add<BookController>(pf::ScreenRegistry::AppOnly);
    registry.add<BookDetailController>(pf::ScreenRegistry::AppOnly);
    registry.add<MemberFeedbackController>(pf::ScreenRegistry::AppOnly);
    registry.add<FeedbackDetailController>(pf::ScreenRegistry::AppOnly);
    registry.add<MsgAdController>(pf::ScreenRegistry::AppOnly);
    registry.add<ContactController>(pf::ScreenRegistry::AppOnly);
    registry.add<ActivityController>(pf::ScreenRegistry::AppOnly);
    registry.add<VoteDetailController>(pf::ScreenRegistry::AppOnly);
    registry.add<FakeViewController>(pf::ScreenRegistry::AppOnly);
    registry.add<MyQRController>(pf::ScreenRegistry::AppOnly);
    registry.add<NetCardController>(pf::ScreenRegistry::AppOnly);
    registry.add<MemberCardController>(pf::ScreenRegistry::AppOnly);
    registry.add<SurroundingViewController>(pf::ScreenRegistry::AppOnly);
    registry.add<SearchCardController>(pf::ScreenRegistry::AppOnly);
    registry.add<SearchSurroundController>(pf::ScreenRegistry::AppOnly);
}
