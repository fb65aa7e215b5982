// Numbers read from the start of a text the way the platform's text-to-number conversions read them:
// leading blanks and line ends are skipped, then an optional sign and as many digits (and, for reals,
// a fraction and exponent) as follow; reading stops at the first character that does not fit. These
// never fail: no digits give 0 (" 12x" → 12, "abc" → 0), and values out of range saturate.
#pragma once

#include <QJsonValue>
#include <QStringView>

namespace pf {

int intValue(QStringView text);
qint64 longLongValue(QStringView text);
double doubleValue(QStringView text);
float floatValue(QStringView text);
inline int intValue(const QString &text) { return intValue(QStringView(text)); }
inline qint64 longLongValue(const QString &text) { return longLongValue(QStringView(text)); }
inline double doubleValue(const QString &text) { return doubleValue(QStringView(text)); }
inline float floatValue(const QString &text) { return floatValue(QStringView(text)); }

// The same for reply values: numbers truncated toward zero (saturating), booleans 1 / 0, texts read as
// above, anything else 0.
int intValue(const QJsonValue &value);
qint64 longLongValue(const QJsonValue &value);
double doubleValue(const QJsonValue &value);

} // namespace pf
