/*
 * Draws the prepayment order and builds its order form. The layout sets `amount` and the paid-row
 * text `countPayStr`, and the form and the Tenpay amounts read both.
 */
#include "app/cashier/road/UnitePayViewController.h"

#include "app/common/MoneyRules.h"
#include "app/net/ApiSupport.h"

qreal UnitePayViewController::drawOrderRows()
{
    // The address height goes unused: the price box and rows always start at y 60.
    drawAddress(address);
    amount = MoneyRules::twoDecimals(sum);
    // A `sum` of 500 with a "20.00" red packet gives "￥480.00", with the sign included.
    countPayStr = QStringLiteral("￥") + difference(amount, strRedBag);
    addBox(QRectF(10, 60, 300, 200));
    return drawRows(60, {{QStringLiteral("应缴金额 :"), QStringLiteral("￥") + amount},
                         {QStringLiteral("优惠金额 :"), QStringLiteral("￥0.00")},
                         {QStringLiteral("红包金额 :"), QStringLiteral("￥") + strRedBag},
                         {QStringLiteral("实缴金额 :"), countPayStr},
                         {QStringLiteral("支付方式"), payName}});
}

BaseHttpClient::Params UnitePayViewController::orderForm() const
{
    // The order carries the undiscounted `amount`. Neither `discount` nor `skyvane_id` is sent.
    return api::fields({{QStringLiteral("community_id"), community_id},
                        {QStringLiteral("build"), build},
                        {QStringLiteral("room"), room},
                        {QStringLiteral("customer_name"), customer_name},
                        {QStringLiteral("amount"), amount},
                        {QStringLiteral("payment_id"), payment_id},
                        {QStringLiteral("note"), QStringLiteral("")},
                        {QStringLiteral("skyvane_building"), skyvane_building},
                        {QStringLiteral("skyvane_unit"), skyvane_unit},
                        {QStringLiteral("bank_pay"), difference(amount, strRedBag)},
                        {QStringLiteral("red_packet_pay"), strRedBag}});
}

CashierViewController::TenpayAmounts UnitePayViewController::tenpayAmounts() const
{
    // `countPayStr` already has the yuan sign, so it goes in as the shown total unchanged.
    return lessRedPacket(countPayStr, amount, strRedBag);
}
