/*
 * Builds one plan record from an activityList element. The amount to pre-store and the amount paid
 * back always go through PlanMoney::shownTwoDecimals. The return does so only when the caller asks
 * for TwoDecimals. Every other field keeps the server's text through sentText.
 */
#include "app/feeoffset/EReduceModel.h"

#include "app/feeoffset/PlanMoney.h"

EReduceModel EReduceModel::fromReply(const QJsonObject &plan, Earnings earnings)
{
    EReduceModel model;
    model.communityRate = PlanMoney::sentText(plan.value(QStringLiteral("community_rate")));
    // With AsSent, the return keeps the server's text; with TwoDecimals, an earnings of 12.5
    // becomes "12.50".
    model.earnings = earnings == Earnings::AsSent
                         ? PlanMoney::sentText(plan.value(QStringLiteral("earnings")))
                         : PlanMoney::shownTwoDecimals(plan.value(QStringLiteral("earnings")));
    model.ID = PlanMoney::sentText(plan.value(QStringLiteral("id")));
    model.startTime = PlanMoney::sentText(plan.value(QStringLiteral("mitigate_starttime")));
    model.endTime = PlanMoney::sentText(plan.value(QStringLiteral("mitigate_endtime")));
    model.investMoney = PlanMoney::shownTwoDecimals(plan.value(QStringLiteral("invest_money")));
    model.earningsTotal = PlanMoney::shownTwoDecimals(plan.value(QStringLiteral("earningsTotal")));
    model.name = PlanMoney::sentText(plan.value(QStringLiteral("name1")));
    model.text = PlanMoney::sentText(plan.value(QStringLiteral("text1")));
    return model;
}
