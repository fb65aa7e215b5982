/*
 * Copies "discount", "discountState" and "date" from one offset entry through sentText; the amount
 * is not reformatted to two decimals.
 */
#include "app/feeoffset/EPropertyReduceENextModel.h"

#include "app/feeoffset/PlanMoney.h"

EPropertyReduceENextModel EPropertyReduceENextModel::fromEntry(const QJsonObject &entry)
{
    EPropertyReduceENextModel model;
    model.discount = PlanMoney::sentText(entry.value(QStringLiteral("discount")));
    model.discountState = PlanMoney::sentText(entry.value(QStringLiteral("discountState")));
    model.date = PlanMoney::sentText(entry.value(QStringLiteral("date")));
    return model;
}
