// The text form a value takes in a "%@" format: text as it is, integers in decimal, reals in at most 16
// significant digits without trailing zeros (12.0 gives "12"), booleans "1" / "0", null "<null>" and an
// absent value "(null)". Arrays and dictionaries give their compact JSON text, data its bytes in hex
// ("<48656c6c 6f>") and dates their UTC time ("2014-12-29 05:00:00 +0000").
//
// Reply values are QJsonValue. Qt keeps every integral JSON number that fits in 64 bits as an exact
// integer (also "12.0" and "1e2"), and anything else as a double; isIntegral() tells them apart.
#pragma once

#include <QCborValue>
#include <QJsonValue>
#include <QString>
#include <QVariant>

namespace pf {

QString describe(const QJsonValue &value);
QString describe(const QVariant &value);
QString describe(const QCborValue &value);

QString describeReal(double value);
QString describeData(const QByteArray &data);

// Whether a JSON number is held as an exact 64-bit integer rather than a double.
bool isIntegral(const QJsonValue &value);

} // namespace pf
