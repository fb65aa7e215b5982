/*
 * Draws the electricity order's seven rows and builds its order form. `drawOrderRows` sets
 * `amount`, and `orderForm` and the Tenpay amounts read it afterwards, so the order sent carries
 * the discounted amount from the last layout.
 */
#include "app/cashier/road/ConfirmPayViewController.h"

#include "app/common/MoneyRules.h"
#include "app/net/ApiSupport.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NumberPrefix.h"

qreal ConfirmPayViewController::drawOrderRows()
{
    // The purchase after the channel's discount stays unrounded for the rows. Only `amount` is cut
    // to two decimals.
    const float d =
        MoneyRules::countDiscountFee(pf::floatValue(strSurePay), MoneyRules::discountFactor(discount));
    amount = MoneyRules::twoDecimals(d);
    const float red = pf::floatValue(strRedPacket);
    // The discounted amount has no row of its own. It shows only in the paid row, as d less the
    // red packet, so a discounted 95.00 with a 5.00 packet reads "￥90.00".
    return drawBoxedRows({{QStringLiteral("电表号:"), meter},
                          {QStringLiteral("签约人 :"), customer_name},
                          {QStringLiteral("电表地址 :"), meter_address},
                          {QStringLiteral("应缴金额 :"), QStringLiteral("￥") + strSurePay},
                          {QStringLiteral("红包金额 :"), pf::format("￥%0.2f", red)},
                          {QStringLiteral("实缴金额 :"), pf::format("￥%0.2f", d - red)},
                          {QStringLiteral("支付方式 :"), payName}});
}

BaseHttpClient::Params ConfirmPayViewController::orderForm() const
{
    // The bank part is `amount` less the red packet, taken as text, so "95.00" and "5.00" send
    // bank_pay "90.00". The note field is never sent.
    return api::fields({{QStringLiteral("community_id"), community_id},
                        {QStringLiteral("amount"), amount},
                        {QStringLiteral("bank_pay"), difference(amount, strRedPacket)},
                        {QStringLiteral("red_packet_pay"), strRedPacket},
                        {QStringLiteral("meter"), meter},
                        {QStringLiteral("meter_address"), meter_address},
                        {QStringLiteral("customer_name"), customer_name},
                        {QStringLiteral("room"), room},
                        {QStringLiteral("build"), build},
                        {QStringLiteral("payment_id"), payment_id},
                        {QStringLiteral("note"), QStringLiteral("no")},
                        {QStringLiteral("period"), period}});
}

void ConfirmPayViewController::tableViewHeight(int height)
{
    pf::log("高度%d", height);
    CashierViewController::tableViewHeight(height);
}
