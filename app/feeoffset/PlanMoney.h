// How the plan screens print amounts and periods. Amounts that go back to the server or that a sum fixes
// are read as single-precision numbers and printed with two decimals, as the order expects them
// (1234567.89 prints 1234567.88); amounts the server sent only to be shown are printed from their exact
// text (1234567.89 stays 1234567.89).
#pragma once

#include <QJsonValue>
#include <QString>

namespace PlanMoney {

// "%.2f" of the value read as a single-precision number; missing, null or non-numeric reads as 0.
QString floatTwoDecimals(const QJsonValue &value);
QString floatTwoDecimals(const QString &text);
// "%.2f" of the two texts read as single-precision numbers and added in single precision.
QString floatSum(const QString &first, const QString &second);
// "%.2f" from the exact text of a server amount; missing or null shows 0.00.
QString shownTwoDecimals(const QJsonValue &value);
QString shownTwoDecimals(const QString &text);
// The value's "%@" text, or a null text when missing or null.
QString sentText(const QJsonValue &value);

// The year and month of a period's start or end: its first seven UTF-16 units, or the whole text when
// shorter.
QString periodMonth(const QString &date);

} // namespace PlanMoney
