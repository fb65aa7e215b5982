// Conversion between the app's stored values (QVariant) and CBOR, keeping every kind apart: text,
// integer, real, bool, data, date, array, dictionary and null. JSON values convert as their CBOR kinds.
#pragma once

#include <QCborValue>
#include <QVariant>

namespace pf {

// An invalid QVariant gives Undefined at the top and null inside arrays and dictionaries. Kinds the
// store has no form for are kept as their text.
QCborValue toStoredValue(const QVariant &value);
// Integers come back as qint64, reals as double, null as QVariant::fromValue(nullptr), arrays as
// QVariantList, dictionaries as QVariantMap; Undefined gives an invalid QVariant.
QVariant fromStoredValue(const QCborValue &value);

} // namespace pf
