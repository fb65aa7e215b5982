/*
 * Defines each cashier's road as a function-local constant, built once on its first call and
 * returned by reference for the life of the program. Every road names only the fields that differ
 * from `CashierRoad`'s defaults, so any field left out, such as the UnionPay channel path, the
 * "SN" order key or the "paybtn" button image, keeps the default.
 */
#include "app/cashier/road/CashierRoad.h"

namespace CashierRoads {

const CashierRoad &propertyFees()
{
    // Property fees create a new order behind a blocking HUD and log the UnionPay plug-in's
    // answer. With no UnionPay model, a UnionPay success leaves the result page's own `model`.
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
    // Prepayment keeps every default except the white background and its Tenpay values, so it
    // creates its order with a POST, shows the common result page with strType "0" and uses model
    // 1 after UnionPay.
    static const CashierRoad road{.title = QStringLiteral("订单确认"),
                                  .orderPath = QStringLiteral("/1.0/balance/orderCreate"),
                                  .greyBackground = false,
                                  .tenpayPayType = 2,
                                  .tenpayStrType = QStringLiteral("1")};
    return road;
}

const CashierRoad &parking()
{
    // Parking redraws its rows at every appearance. It uses a 10-point gap above the pay button,
    // sets the content height from the notice or list plus 60, and returns to the root once the
    // store page finishes.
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
    // The Electricity result page is `PaySuccessViewController`, which always asks
    // "/1.0/othersFeesStatus", so the default strType "0" does not change the status path here.
    // Every field of the order form is logged, masked.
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

// An unpaid fee order paid again under its own number, without a red packet; the channel comes from
// the record's channel name.
const CashierRoad &feeRecord()
{
    // No `orderPath` is needed because the Existing step never sends an order. With model 0, a
    // UnionPay success leaves the common result page back to the navigation root. The limits list
    // appears under "tenpayBank", not "tenpayWap", and an unknown channel code shows the toast for
    // 3 seconds.
    static const CashierRoad road{.title = QStringLiteral("缴费记录详情"),
                                  .orderStep = CashierRoad::OrderStep::Existing,
                                  .unknownCodeToast = QStringLiteral("支付失败，请重新下单！"),
                                  .unknownCodeSeconds = 3,
                                  .unionPayModel = 0,
                                  .tenpayPayType = 8,
                                  .tenpayStrType = QStringLiteral("0"),
                                  .payButtonImage = QStringLiteral("payrecordBtn"),
                                  .bankListCode = QStringLiteral("tenpayBank"),
                                  .extrasGap = 15,
                                  .contentHeight = CashierRoad::ContentHeight::ExtrasPlus10};
    return road;
}

const CashierRoad &rechargeRecord()
{
    // strType "2" makes the common result page ask "/1.0/othersFeesStatus". The Tenpay page gets
    // strType "1" while the bank chooser gets "0". With no toast set, an unknown channel code only
    // ends the payment.
    static const CashierRoad road{.title = QStringLiteral("充值记录详情"),
                                  .orderStep = CashierRoad::OrderStep::Existing,
                                  .resultStrType = QStringLiteral("2"),
                                  .unionPayModel = 0,
                                  .tenpayPayType = 8,
                                  .tenpayStrType = QStringLiteral("1"),
                                  .bankStrType = QStringLiteral("0"),
                                  .bankListCode = QStringLiteral("tenpayBank"),
                                  .extrasGap = 15,
                                  .contentHeight = CashierRoad::ContentHeight::ExtrasPlus10};
    return road;
}

// The phone top-up: its own form, an order of "/1.0/recharge", no single-payment limit.
const CashierRoad &topUp()
{
    // With `ownPage`, `drawPage` adds no pay button, notice or list: the content height is taken
    // from the scroll view as the rows left it. The covered model of 1 is the same as the default.
    static const CashierRoad road{.title = QStringLiteral("手机充值"),
                                  .orderPath = QStringLiteral("/1.0/recharge"),
                                  .greyBackground = false,
                                  .resultStrType = QStringLiteral("2"),
                                  .coveredModel = 1,
                                  .unionPayModel = 0,
                                  .tenpayPayType = 5,
                                  .tenpayStrType = QStringLiteral("2"),
                                  .ownPage = true};
    return road;
}

// The shop order exists: it is paid under a payment number asked for it, WeChat is checked first and
// the UnionPay limit applies to the amount handed in.
const CashierRoad &shop()
{
    // The Shop result page is `CartSucceedViewController`, which is given only the payment number,
    // so the result strType and models do not reach it. The payment number is fetched with a GET
    // on "/1.0/paySN?order_sn=…" and is then posted to "/1.0/payNew/unionPay" under "pay_sn". Back
    // goes to the navigation root.
    static const CashierRoad road{.title = QStringLiteral("选择支付方式"),
                                  .orderPath = QStringLiteral("/1.0/paySN"),
                                  .orderStep = CashierRoad::OrderStep::PaymentNumber,
                                  .channelPath = QStringLiteral("/1.0/payNew/unionPay"),
                                  .channelOrderKey = QStringLiteral("pay_sn"),
                                  .pageView = QStringLiteral("PayWayView"),
                                  .weChatCheckFirst = true,
                                  .backToRoot = true,
                                  .unionPayLimit = true,
                                  .resultPage = CashierRoad::ResultPage::Shop,
                                  .tenpayPayType = 9,
                                  .tenpayStrType = QStringLiteral("1"),
                                  .bankStrType = QStringLiteral("2"),
                                  .ownPage = true};
    return road;
}

} // namespace CashierRoads
