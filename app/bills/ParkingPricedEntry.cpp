/*
 * Prices a fee entry by its chosen amount. The amount chosen (`iSurePay`) is discounted by the
 * selected channel's parking factor into the amount due (`iNeedPay`). The panel's total is the
 * amount due less the entered red packet. `prepareHandOver` then packs the channel, its pay name
 * and the red-packet text for the screen that hands over to the cashier.
 */
#include "app/bills/ParkingPricedEntry.h"

#include "app/common/MoneyRules.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/ScrollView.h"

void ParkingPricedEntry::panelLaidOut()
{
    // The content height follows the panel, with a 10-point margin under its bottom edge.
    scrollView()->setContentSize(QSizeF(320, panel()->frame().bottom() + 10));
}

float ParkingPricedEntry::needPay() const
{
    // A missing panel and a panel with no chosen channel both give 0 due.
    const std::optional<PaymentsModel> channel = panel() ? panel()->chosenChannel() : std::nullopt;
    if (!channel)
        return 0;
    return MoneyRules::countDiscountFee(iSurePay, MoneyRules::discountFactor(channel->parking_discount));
}

void ParkingPricedEntry::updateTotal()
{
    // Nothing is worked out until an amount is chosen and a channel is selected.
    if (iSurePay > 0 && panel() && panel()->chosenChannel())
        updatePay();
}

void ParkingPricedEntry::updatePay()
{
    iNeedPay = needPay();
    const QString entered = redPacketText();
    // Empty text counts as no red packet.
    iRedPacket = entered.isEmpty() ? 0 : pf::floatValue(entered);
    if (iNeedPay > 0)
        panel()->textPay()->setEnabled(true);
    showDue();
    // For example, 90 due with a 20 red packet shows a total of 70.
    panel()->setTotal(iNeedPay - iRedPacket);
}

void ParkingPricedEntry::amountChosen()
{
    if (panel() && !panel()->arrPayWay().isEmpty())
        showOrHiddlePayWay();
    else
        getPropertySwitch();
}

std::optional<ParkingPricedEntry::HandOver>
ParkingPricedEntry::prepareHandOver(const std::function<bool()> &ready)
{
    const std::optional<PaymentsModel> channel = channelFor(iNeedPay);
    // `ready` runs only after a channel was found for the amount due.
    if (!channel || (ready && !ready()))
        return std::nullopt;
    const QString entered = redPacketText();
    iRedPacket = pf::floatValue(entered);
    // `payName` is told whether the red packet equals the amount due exactly.
    return HandOver{*channel, MoneyRules::payName(iNeedPay == iRedPacket, channel->name),
                    entered.isEmpty() ? QStringLiteral("0") : entered};
}
