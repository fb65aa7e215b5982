// What a plan screen hands to the order confirmation, and the confirmation to the pay step: the chosen
// plan, the offset address and, once the order exists, its pay page and number. A value a screen does not
// set stays absent (and is left out of the order form).
#pragma once

#include <QString>
#include <optional>

struct PlanHandOver {
    using Text = std::optional<QString>;

    Text model;
    Text rateID;
    Text investMoney;
    Text profit;
    Text monthReduceMoney;
    Text startTime;
    Text endTime;
    Text communityRate;
    Text communityID;
    Text communityName;
    Text bulidID;
    Text bulidName;
    Text roomID;
    Text roomName;
    Text regionName;
    Text skyvaneId;
    Text skyvaneBills;
    Text reduceTime;
    Text carNumber;
    Text carType_id;
    Text address;
    // From the order reply.
    Text url;
    Text orderSn;

    // The value, or an empty text when absent.
    static QString text(const Text &value) { return value.value_or(QString()); }
};
