/*
 * Turns server amounts and period dates into the texts the plan screens show. Each two-decimal
 * result goes through AmountFormatter with "%.2f", working from the amount's text rather than a
 * float.
 */
#include "app/feeoffset/PlanMoney.h"

#include "app/common/AmountFormatter.h"
#include "app/common/ReplyText.h"
#include "platform/foundation/Describe.h"
#include "platform/foundation/NumberPrefix.h"

namespace PlanMoney {

QString shownSum(const QString &first, const QString &second)
{
    return AmountFormatter::formatSum(QStringLiteral("%.2f"), {first, second});
}

QString shownTwoDecimals(const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull())
        return QStringLiteral("0.00");
    // pf::describe turns the JSON value into text first, so a number and a numeric string format
    // the same way.
    return AmountFormatter::format(QStringLiteral("%.2f"), pf::describe(value));
}

QString shownTwoDecimals(const QString &text)
{
    return AmountFormatter::format(QStringLiteral("%.2f"), text);
}

QString sentText(const QJsonValue &value)
{
    return ReplyText::of(value);
}

QString periodMonth(const QString &date)
{
    // A text of ten units keeps its first seven, and a text of five units comes back unchanged.
    return date.size() < 7 ? date : date.left(7);
}

} // namespace PlanMoney
