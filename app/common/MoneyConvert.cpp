#include "app/common/MoneyConvert.h"

#include "platform/foundation/NumberPrefix.h"

#include <cmath>

QString MoneyConvert::convertToCapitalMoney(const QVariant &amount)
{
    static const QString digits = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
    static const QString units = QStringLiteral("分角圆拾佰仟万拾佰仟亿拾佰仟万拾佰仟亿拾佰仟");

    double a = amount.typeId() == QMetaType::QString ? pf::doubleValue(amount.toString()) : amount.toDouble();
    if (!std::isfinite(a))
        a = 0;
    // Negative amounts are written as the capital of their size after "负"; the digits below need a
    // non-negative number.
    const bool negative = a < 0;
    a = std::fabs(a);
    // The whole yuan are counted in 64 bits: an amount of 2^64 or more cannot be spelled.
    constexpr double kUnspellable = 18446744073709551616.0;
    if (a + 0.005 >= kUnspellable)
        return QString();

    const quint64 n = quint64(a + 0.005);
    const int cents = int((a + 0.005 - double(n)) * 100);

    QString text;
    if (n == 0) {
        text = QStringLiteral("零元");
    } else {
        int position = 2;
        for (quint64 rest = n; rest > 0 && position < units.size(); rest /= 10, ++position)
            text.prepend(QString(digits.at(int(rest % 10))) + units.at(position));
    }
    text += digits.at(cents / 10 % 10) + QStringLiteral("角") + digits.at(cents % 10) + QStringLiteral("分");
    return negative && (n > 0 || cents > 0) ? QStringLiteral("负") + text : text;
}
