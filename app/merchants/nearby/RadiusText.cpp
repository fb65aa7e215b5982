/*
 * Chooses the unit by the digit count StringHelper reports for the radius, then formats it.
 */
#include "app/merchants/nearby/RadiusText.h"

#include "app/common/StringHelper.h"
#include "platform/foundation/NumberPrefix.h"

namespace radiustext {

QString text(const QString &radius)
{
    const int digits = StringHelper::judgePositiveIntegerNumberOfDigits(radius);
    if (digits == 3)
        return radius + QStringLiteral("米");
    if (digits >= 4)
        return QStringLiteral("%1千米").arg(pf::intValue(radius.trimmed()) / 1000);
    return radius;
}

} // namespace radiustext
