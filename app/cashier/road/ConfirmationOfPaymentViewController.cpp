/*
 * Draws the parking order's eight rows and builds its order form. The layout sets `amount`, the
 * discounted fee, and the form and the Tenpay amounts read it afterwards.
 */
#include "app/cashier/road/ConfirmationOfPaymentViewController.h"

#include "app/common/MoneyRules.h"
#include "app/net/ApiSupport.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NumberPrefix.h"

qreal ConfirmationOfPaymentViewController::drawOrderRows()
{
    const float fee = pf::floatValue(strSurePay);
    // `d` stays unrounded for the discount and paid rows. Only `amount` is cut to two decimals.
    const float d = MoneyRules::countDiscountFee(fee, MoneyRules::discountFactor(discount));
    amount = MoneyRules::twoDecimals(d);
    const float red = pf::floatValue(strRedPacket);
    // Take a fee of 20.00 that the discount brings to 18.00, with a 3.00 packet: the rows read a
    // discount of "￥2.00" and a payment of "￥15.00".
    return drawBoxedRows({{QStringLiteral("缴费地址 :"), address},
                          {QStringLiteral("车牌号 :"), car_number},
                          {QStringLiteral("停车类型 :"), typeName},
                          {QStringLiteral("应缴金额 :"), QStringLiteral("￥") + strSurePay},
                          {QStringLiteral("优惠金额 :"), pf::format("￥%.2f", fee - d)},
                          {QStringLiteral("红包金额 :"), pf::format("￥%0.2f", red)},
                          {QStringLiteral("实缴金额 :"), pf::format("￥%0.2f", d - red)},
                          {QStringLiteral("支付方式 :"), payName}});
}

BaseHttpClient::Params ConfirmationOfPaymentViewController::orderForm() const
{
    // The order carries the discounted `amount`, split into a bank part and a red packet part. The
    // note is always "no".
    return api::fields({{QStringLiteral("community_id"), community_id},
                        {QStringLiteral("type_id"), type_id},
                        {QStringLiteral("amount"), amount},
                        {QStringLiteral("car_number"), car_number},
                        {QStringLiteral("room"), room},
                        {QStringLiteral("build_id"), build_id},
                        {QStringLiteral("payment_id"), payment_id},
                        {QStringLiteral("note"), QStringLiteral("no")},
                        {QStringLiteral("period"), period},
                        {QStringLiteral("bank_pay"), difference(amount, strRedPacket)},
                        {QStringLiteral("red_packet_pay"), strRedPacket}});
}
