#include "app/cashier/road/CashierRoad.h"

namespace CashierRoads {

const CashierRoad &propertyFees()
{
    static const CashierRoad road{.title = QStringLiteral("订单确认"),
                                  .orderPath = QStringLiteral("/1.0/propertyFees"),
                                  .loadingHud = true,
                                  .logsPluginAnswer = true,
                                  .unionPayModel = std::nullopt,
                                  .tenpayPayType = 1,
                                  .tenpayStrType = QStringLiteral("0")};
    return road;
}

const CashierRoad &prepayment()
{
    static const CashierRoad road{.title = QStringLiteral("订单确认"),
                                  .orderPath = QStringLiteral("/1.0/balance/orderCreate"),
                                  .greyBackground = false,
                                  .tenpayPayType = 2,
                                  .tenpayStrType = QStringLiteral("1")};
    return road;
}

const CashierRoad &parking()
{
    static const CashierRoad road{.title = QStringLiteral("确认缴费信息"),
                                  .orderPath = QStringLiteral("/1.0/parkingFees"),
                                  .rebuildOnAppear = true,
                                  .storeFinish = CashierRoad::StoreFinish::PopToRoot,
                                  .tenpayPayType = 3,
                                  .tenpayStrType = QStringLiteral("1"),
                                  .payButtonGap = 10,
                                  .contentHeight = CashierRoad::ContentHeight::ExtrasPlus60};
    return road;
}

const CashierRoad &electricity()
{
    static const CashierRoad road{.title = QStringLiteral("订单确认"),
                                  .orderPath = QStringLiteral("/1.0/powerFees"),
                                  .rebuildOnAppear = true,
                                  .pageView = QStringLiteral("ConfirmPayView"),
                                  .logsOrder = true,
                                  .resultPage = CashierRoad::ResultPage::Electricity,
                                  .tenpayPayType = 10,
                                  .tenpayStrType = QStringLiteral("1"),
                                  .payButtonGap = 10,
                                  .contentHeight = CashierRoad::ContentHeight::ExtrasPlus60};
    return road;
}

} // namespace CashierRoads
