// The base of the fee entries priced like parking (the parking fee and the electricity purchase): the
// amount chosen (`iSurePay`) is discounted by the selected channel's parking factor into the amount due
// (`iNeedPay`), which the red packet is capped at and the total is worked out from; nothing is worked out
// before an amount is chosen or without a channel. Both hand over the channel, its pay name ("红包支付"
// when the red packet equals the amount due) and the red-packet text ("0" when empty).
#pragma once

#include "app/cashier/entry/FeeEntryViewController.h"

#include <functional>
#include <optional>

class ParkingPricedEntry : public FeeEntryViewController {
    Q_OBJECT
public:
    float iSurePay = 0;
    float iNeedPay = 0;
    float iRedPacket = 0;

    // Works the amount due and the total out again and shows them.
    void updatePay();

protected:
    struct HandOver {
        PaymentsModel channel;
        QString payName;
        QString strRedPacket;
    };

    void panelLaidOut() override;
    float capSum() const override { return needPay(); }
    void updateTotal() override;
    // Shows the amount due (and what the screen shows beside it).
    virtual void showDue() = 0;
    // After a new amount: the cap and the total when channels are listed, else the switch and the
    // channels are asked again.
    void amountChosen();
    // The channel and what goes with it; none with no channel, above the UnionPay limit, or when the
    // screen's own check `ready` (run once the channel passed) says no.
    std::optional<HandOver> prepareHandOver(const std::function<bool()> &ready = {});

private:
    float needPay() const;
};
