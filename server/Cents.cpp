/*
 * Converts between decimal money texts and integer cents.
 */
#include "server/Cents.h"

#include <QRegularExpression>

namespace server::Cents {

std::optional<qint64> fromText(const QString &text)
{
    // At most 15 integer digits keep yuan * 100 inside qint64.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,15})(?:\\.(\\d{1,2}))?$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const qint64 yuan = match.captured(1).toLongLong();
    // "58.5" pads to "50", giving 5850; no decimals gives "00".
    const QString decimals = match.captured(2).leftJustified(2, u'0');
    return yuan * 100 + decimals.toLongLong();
}

QString text(qint64 cents)
{
    // Formats the magnitude with a separate sign, so -5 reads "-0.05".
    const qint64 size = cents < 0 ? -cents : cents;
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(size / 100)
        .arg(size % 100, 2, 10, QLatin1Char('0'));
}

} // namespace server::Cents
