/*
 * Turns one offset entry into display text; only "discount" goes through shownTwoDecimals, and the
 * other three keys go through sentText.
 */
#include "app/feeoffset/ENeedPropertyModel.h"

#include "app/feeoffset/PlanMoney.h"

ENeedPropertyModel ENeedPropertyModel::fromEntry(const QJsonObject &entry)
{
    ENeedPropertyModel model;
    model.yearMonth = PlanMoney::sentText(entry.value(QStringLiteral("date")));
    model.itemName = PlanMoney::sentText(entry.value(QStringLiteral("tollitemname")));
    model.fee = PlanMoney::shownTwoDecimals(entry.value(QStringLiteral("discount")));
    model.state = PlanMoney::sentText(entry.value(QStringLiteral("discountState")));
    return model;
}
