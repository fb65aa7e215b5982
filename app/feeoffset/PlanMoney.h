// How the plan screens print amounts and periods. Amounts are printed from the server's exact text with
// two decimals (1234567.89 stays 1234567.89; a float would print 1234567.88), and an amount that goes
// back to the server goes as it was shown.
#pragma once

#include <QJsonValue>
#include <QString>

namespace PlanMoney {

// "%.2f" of the two texts added exactly, as each is shown (4321.09 + 123456.78 shows 127777.87).
QString shownSum(const QString &first, const QString &second);
// "%.2f" from the exact text of a server amount; missing or null shows 0.00.
QString shownTwoDecimals(const QJsonValue &value);
QString shownTwoDecimals(const QString &text);
// The value's "%@" text, or a null text when missing or null.
QString sentText(const QJsonValue &value);

// The year and month of a period's start or end: its first seven UTF-16 units, or the whole text when
// shorter.
QString periodMonth(const QString &date);

} // namespace PlanMoney
