/*
 * Turns one reply item into a fund record, with every field kept as the server's text through
 * PlanMoney::sentText. The period's start and end come from validPeriod_1 and validPeriod_2.
 */
#include "app/feeoffset/EReduceInfoModel.h"

#include "app/feeoffset/PlanMoney.h"

EReduceInfoModel EReduceInfoModel::fromReply(const QJsonObject &item)
{
    const auto text = [&item](const char *key) {
        return PlanMoney::sentText(item.value(QLatin1String(key)));
    };
    EReduceInfoModel model;
    model.payAddress = text("billingAddress");
    model.investAmount = text("investAmount");
    model.orderInterestAmount = text("orderInterestAmount");
    model.orderWithdrawalAmount = text("orderWithdrawalAmount");
    model.startTime = text("validPeriod_1");
    model.endTime = text("validPeriod_2");
    return model;
}
