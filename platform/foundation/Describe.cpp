/*
 * Turns JSON, CBOR and QVariant values into the text a "%@" format shows for them. Each describe
 * overload switches on the value's kind and hands reals to describeReal, bytes to describeData,
 * dates to describeDate and arrays or objects to compactJson. CBOR kinds without a case of their
 * own, arrays and maps among them, go through the JSON overload after conversion.
 */
#include "platform/foundation/Describe.h"

#include <QCborArray>
#include <QCborMap>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>
#include <charconv>
#include <cmath>

namespace pf {
namespace {

QString describeDate(const QDateTime &date)
{
    if (!date.isValid())
        return QStringLiteral("(null)");
    // Converted to UTC before formatting, so one instant gives one text whatever the device's
    // zone, and the " +0000" suffix is always true.
    return date.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" +0000");
}

QString compactJson(const QJsonValue &value)
{
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    // Any value that is not an array is read as an object, and a non-object gives an empty object,
    // printing "{}".
    return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
}

} // namespace

QString describeReal(double value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    char buffer[40];
    // General notation with 16 significant digits drops trailing zeros: 12.0 gives "12", 0.1 gives
    // "0.1", 1e20 gives "1e+20". The longest such text is far below 40 characters.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 16).ptr;
    return QString::fromLatin1(buffer, end - buffer);
}

QString describeData(const QByteArray &data)
{
    QString text = QStringLiteral("<");
    // Hex digits in groups of 8 (four bytes), separated by a blank: "Hello" gives "<48656c6c 6f>",
    // empty data gives "<>".
    const QByteArray hex = data.toHex();
    for (qsizetype i = 0; i < hex.size(); i += 8) {
        if (i > 0)
            text += QLatin1Char(' ');
        text += QLatin1String(hex.mid(i, 8));
    }
    return text + QLatin1Char('>');
}

bool isIntegral(const QJsonValue &value)
{
    // QJsonValue::isDouble is true for every JSON number, so the CBOR conversion is what shows
    // whether the number is kept as an exact integer.
    return value.isDouble() && QCborValue::fromJsonValue(value).isInteger();
}

QString describe(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Undefined:
        return QStringLiteral("(null)");
    case QJsonValue::Null:
        return QStringLiteral("<null>");
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QJsonValue::Double:
        // Integers print from their exact 64-bit value, so 9007199254740993 is not rounded through
        // a double.
        if (isIntegral(value))
            return QString::number(value.toInteger());
        return describeReal(value.toDouble());
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Array:
    case QJsonValue::Object:
        return compactJson(value);
    }
    // Reached only for a type value no case covers; it gives an empty text.
    return {};
}

QString describe(const QCborValue &value)
{
    switch (value.type()) {
    case QCborValue::Undefined:
    case QCborValue::Invalid:
        return QStringLiteral("(null)");
    case QCborValue::Null:
        return QStringLiteral("<null>");
    case QCborValue::False:
        return QStringLiteral("0");
    case QCborValue::True:
        return QStringLiteral("1");
    case QCborValue::Integer:
        return QString::number(value.toInteger());
    case QCborValue::Double:
        return describeReal(value.toDouble());
    case QCborValue::String:
        return value.toString();
    case QCborValue::ByteArray:
        return describeData(value.toByteArray());
    case QCborValue::DateTime:
        return describeDate(value.toDateTime());
    case QCborValue::Url:
        return value.toUrl().toString();
    // Arrays, maps, tags and other simple values are converted to JSON, so containers print as
    // compact JSON.
    default:
        return describe(value.toJsonValue());
    }
}

QString describe(const QVariant &value)
{
    // An invalid variant is the absent value.
    if (!value.isValid())
        return QStringLiteral("(null)");
    switch (value.typeId()) {
    case QMetaType::Nullptr:
        return QStringLiteral("<null>");
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::SChar:
    case QMetaType::Char:
        // Every signed width is widened to 64 bits and every unsigned one to unsigned 64 bits, so
        // no value is cut or turns negative.
        return QString::number(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UChar:
        return QString::number(value.toULongLong());
    case QMetaType::Float:
        // A float prints in the digits a float holds, as the platform's numbers of that kind do.
        return QString::number(value.toFloat(), 'g', 7);
    case QMetaType::Double:
        return describeReal(value.toDouble());
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QByteArray:
        return describeData(value.toByteArray());
    case QMetaType::QDateTime:
        return describeDate(value.toDateTime());
    case QMetaType::QJsonValue:
        return describe(value.toJsonValue());
    case QMetaType::QJsonObject:
    case QMetaType::QJsonArray:
    case QMetaType::QJsonDocument:
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash:
        // Containers go through QJsonValue::fromVariant and print as compact JSON.
        return compactJson(QJsonValue::fromVariant(value));
    case QMetaType::QCborValue:
        return describe(value.value<QCborValue>());
    default:
        // Any other type uses QVariant::toString, which is empty for types it cannot convert.
        return value.toString();
    }
}

} // namespace pf
