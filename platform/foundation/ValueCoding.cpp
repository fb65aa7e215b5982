/*
 * Converts QVariant values to CBOR and back by switching on the variant's type id or the CBOR
 * type. Arrays and dictionaries recurse element by element through nested(), which stores an
 * element that converts to Undefined as null, so the element keeps its place in the container.
 * Unsigned 64-bit values beyond qint64 become doubles, dates become date-times, and URLs become
 * text in both directions. When reading back, map keys go through toString(), and a CBOR type with
 * no case gives an invalid QVariant.
 */
#include "platform/foundation/ValueCoding.h"

#include <QCborArray>
#include <QCborMap>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace pf {
namespace {

// Element conversion for arrays and dictionaries. An element that gives Undefined, whether from an
// invalid QVariant or a held Undefined CBOR value, is written as null instead.
QCborValue nested(const QVariant &value)
{
    const QCborValue converted = toStoredValue(value);
    return converted.isUndefined() ? QCborValue(nullptr) : converted;
}

} // namespace

QCborValue toStoredValue(const QVariant &value)
{
    // Unlike null, this Undefined reads back through fromStoredValue as an invalid QVariant.
    if (!value.isValid())
        return QCborValue(QCborValue::Undefined);
    switch (value.typeId()) {
    case QMetaType::Nullptr:
        return QCborValue(nullptr);
    case QMetaType::Bool:
        return QCborValue(value.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        // Every signed type and the unsigned types up to 32 bits fit in qint64, so they share one
        // integer form. The original width is lost, and all of them read back as qint64.
        return QCborValue(value.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const quint64 v = value.toULongLong();
        // Values above qint64's maximum are stored as a double. For example, 18446744073709551615
        // becomes about 1.8447e19 and loses its low digits, while 5 stays the integer 5.
        return v > quint64(std::numeric_limits<qint64>::max()) ? QCborValue(double(v))
                                                               : QCborValue(qint64(v));
    }
    case QMetaType::Float:
    case QMetaType::Double:
        return QCborValue(value.toDouble());
    case QMetaType::QString:
        return QCborValue(value.toString());
    case QMetaType::QByteArray:
        return QCborValue(value.toByteArray());
    case QMetaType::QDateTime:
        return QCborValue(value.toDateTime());
    case QMetaType::QDate:
        // A date is stored as the local-time date-time of its first moment, so it reads back as a
        // QDateTime, not a QDate.
        return QCborValue(value.toDate().startOfDay());
    case QMetaType::QUrl:
        // A URL is written as plain text, and fromStoredValue also turns CBOR URL values into
        // strings.
        return QCborValue(value.toUrl().toString());
    case QMetaType::QStringList:
    // A string list goes through toList(), so it reads back as a QVariantList of strings, not a
    // QStringList.
    case QMetaType::QVariantList: {
        QCborArray array;
        for (const QVariant &item : value.toList())
            array.append(nested(item));
        return array;
    }
    case QMetaType::QVariantMap: {
        QCborMap map;
        const QVariantMap source = value.toMap();
        for (auto it = source.begin(); it != source.end(); ++it)
            map.insert(it.key(), nested(it.value()));
        return map;
    }
    // A hash produces the same CBOR map as a QVariantMap, so it reads back as a QVariantMap.
    case QMetaType::QVariantHash: {
        QCborMap map;
        const QVariantHash source = value.toHash();
        for (auto it = source.begin(); it != source.end(); ++it)
            map.insert(it.key(), nested(it.value()));
        return map;
    }
    case QMetaType::QJsonValue:
        return QCborValue::fromJsonValue(value.toJsonValue());
    case QMetaType::QJsonObject:
        return QCborMap::fromJsonObject(value.toJsonObject());
    case QMetaType::QJsonArray:
        return QCborArray::fromJsonArray(value.toJsonArray());
    // A document holding an array becomes an array. Any other document goes through object(),
    // which is empty for a non-object or null document.
    case QMetaType::QJsonDocument: {
        const QJsonDocument document = value.toJsonDocument();
        if (document.isArray())
            return QCborArray::fromJsonArray(document.array());
        return QCborMap::fromJsonObject(document.object());
    }
    case QMetaType::QCborValue:
        // A held CBOR value passes through unchanged, Undefined included.
        return value.value<QCborValue>();
    default:
        // Any other type is stored as its toString() text, which is empty when QVariant has no
        // string conversion for it. It reads back as a string.
        return QCborValue(value.toString());
    }
}

QVariant fromStoredValue(const QCborValue &value)
{
    switch (value.type()) {
    case QCborValue::Null:
        // Null reads back as a variant holding nullptr, which toStoredValue maps to CBOR null
        // again, so null survives a round trip.
        return QVariant::fromValue(nullptr);
    case QCborValue::False:
        return QVariant(false);
    case QCborValue::True:
        return QVariant(true);
    case QCborValue::Integer:
        return QVariant(value.toInteger());
    case QCborValue::Double:
        return QVariant(value.toDouble());
    case QCborValue::String:
        return QVariant(value.toString());
    case QCborValue::ByteArray:
        return QVariant(value.toByteArray());
    case QCborValue::DateTime:
        return QVariant(value.toDateTime());
    case QCborValue::Url:
        return QVariant(value.toUrl().toString());
    case QCborValue::Array: {
        QVariantList list;
        const QCborArray array = value.toArray();
        list.reserve(array.size());
        for (const QCborValue &item : array)
            list.append(fromStoredValue(item));
        return list;
    }
    case QCborValue::Map: {
        QVariantMap map;
        const QCborMap source = value.toMap();
        for (auto it = source.begin(); it != source.end(); ++it)
            map.insert(it.key().toString(), fromStoredValue(it.value()));
        return map;
    }
    default:
        // Undefined, other tags, simple values and invalid values all give an invalid QVariant.
        return QVariant();
    }
}

} // namespace pf
