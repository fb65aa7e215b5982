/*
 * Draws the property-fee order from the ticked months and builds its order form. The layout works
 * out `amount`, the undiscounted `sum`, and `countPayStr`, the discounted total of the bills. The
 * order and the Tenpay amounts use `countPayStr`, so they follow the last layout.
 */
#include "app/cashier/road/PropertyConfirmationViewController.h"

#include "app/cashier/result/PayUintView.h"
#include "app/common/MoneyRules.h"
#include "app/net/ApiSupport.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/ViewProps.h"

qreal PropertyConfirmationViewController::drawOrderRows()
{
    // Category-4 bills take the channel's discount one by one, each cut to cents before it is added.
    const float factor = MoneyRules::discountFactor(discount);
    float total = 0;
    for (const Item &month : arrearArr) {
        for (const ArrearsRecordModel &bill : month.nodeChildren) {
            float fee = pf::floatValue(bill.actualfee);
            if (pf::intValue(bill.category) == 4)
                fee = MoneyRules::countDiscountFee(fee, factor);
            total += fee;
        }
    }
    // `amount` comes from the caller's `sum`, not from the bills summed above. The discount row
    // shows the gap between the two.
    amount = MoneyRules::twoDecimals(sum);
    countPayStr = MoneyRules::twoDecimals(total);

    const qreal h = drawAddress(address);
    const qreal months = qreal(arrearArr.size());
    // The detail box grows 30 points per month on a 50-point base, so two months make it 110 high.
    pf::add(content(), PayUintView::initViewDetailContextFrame(QRectF(10, h + 20, 300, 50 + 30 * months),
                                                               QStringLiteral("缴费明细 : ")));
    // Month lines start 60 below the address and step 29. Two months end at h+118, and the price
    // rows begin 20 lower, at h+138.
    qreal y = h + 60;
    for (const Item &month : arrearArr) {
        pf::add(content(), PayUintView::initPayDetailViewWithPointY(y, month.titleNameSet,
                                                                    month.total(QStringLiteral("%.2f元"))));
        y += 29;
    }
    y += 20;
    addBox(QRectF(10, y, 300, 200));
    // The red packet row shows `red_packet_pay` as given, while the paid row reads it as a number:
    // a total of 280 with "10" pays "￥270.00".
    return drawRows(
        y, {{QStringLiteral("应缴金额 :"), QStringLiteral("￥") + amount},
            {QStringLiteral("优惠金额 :"), pf::format("￥%.2f", sum - total)},
            {QStringLiteral("红包金额 :"), QStringLiteral("￥") + red_packet_pay},
            {QStringLiteral("实缴金额 :"), pf::format("￥%.2f", total - pf::floatValue(red_packet_pay))},
            {QStringLiteral("支付方式"), payName}});
}

BaseHttpClient::Params PropertyConfirmationViewController::orderForm() const
{
    QStringList bills;
    for (const Item &month : arrearArr) {
        for (const ArrearsRecordModel &bill : month.nodeChildren)
            bills << bill.billid;
    }
    return api::fields({{QStringLiteral("community_id"), community_id},
                        {QStringLiteral("skyvane_id"), skyvane_id},
                        {QStringLiteral("build"), build},
                        {QStringLiteral("room"), room},
                        {QStringLiteral("customer_name"), customer_name},
                        {QStringLiteral("amount"), countPayStr},
                        {QStringLiteral("payment_id"), payment_id},
                        {QStringLiteral("note"), QStringLiteral("")},
                        {QStringLiteral("skyvane_building"), skyvane_building},
                        {QStringLiteral("skyvane_unit"), skyvane_unit},
                        {QStringLiteral("bank_pay"), difference(countPayStr, red_packet_pay)},
                        {QStringLiteral("red_packet_pay"), red_packet_pay},
                        {QStringLiteral("skyvane_bills"), bills.join(u',')}});
}

CashierViewController::TenpayAmounts PropertyConfirmationViewController::tenpayAmounts() const
{
    // The shown total carries the yuan sign. The amount is the plain discounted total.
    return lessRedPacket(QStringLiteral("￥") + countPayStr, countPayStr, red_packet_pay);
}
