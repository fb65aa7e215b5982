#include "app/feeoffset/PlanMoney.h"

#include "app/common/AmountFormatter.h"
#include "app/common/ReplyText.h"
#include "platform/foundation/Describe.h"
#include "platform/foundation/NumberPrefix.h"

namespace PlanMoney {

namespace {

float floatOf(const QJsonValue &value)
{
    if (value.isString())
        return pf::floatValue(value.toString());
    if (value.isDouble())
        return float(value.toDouble());
    if (value.isBool())
        return value.toBool() ? 1.0f : 0.0f;
    return 0.0f;
}

QString printed(float amount)
{
    return QString::asprintf("%.2f", double(amount));
}

} // namespace

QString floatTwoDecimals(const QJsonValue &value)
{
    return printed(floatOf(value));
}

QString floatTwoDecimals(const QString &text)
{
    return printed(pf::floatValue(text));
}

QString floatSum(const QString &first, const QString &second)
{
    const float sum = pf::floatValue(first) + pf::floatValue(second);
    return printed(sum);
}

QString shownTwoDecimals(const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull())
        return QStringLiteral("0.00");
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
    return date.size() < 7 ? date : date.left(7);
}

} // namespace PlanMoney
