/*
 * Reads a number from the start of a text. Integers are accumulated digit by digit with
 * saturation; reals are first cut down by realPrefix to an ASCII prefix that std::from_chars
 * accepts, then parsed, with out-of-range results mapped to zero or infinity. The QJsonValue
 * overloads turn booleans into 1 or 0, read texts through the text readers, take numbers that
 * isIntegral accepts whole and truncate the others with saturate, and give 0 for every other type.
 */
#include "platform/foundation/NumberPrefix.h"

#include "platform/foundation/Describe.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace pf {
namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

qsizetype skipBlanks(QStringView text)
{
    qsizetype i = 0;
    // isSpace covers blanks, tabs and line ends alike.
    while (i < text.size() && text[i].isSpace())
        ++i;
    return i;
}

// The leading number as plain ASCII ("-12.5e3"), empty when there is none.
std::string realPrefix(QStringView text)
{
    std::string ascii;
    qsizetype i = skipBlanks(text);
    // A '+' is dropped because std::from_chars does not accept one.
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        if (text[i] == QLatin1Char('-'))
            ascii += '-';
        ++i;
    }
    bool digits = false;
    while (i < text.size() && isDigit(text[i])) {
        ascii += char(text[i++].unicode());
        digits = true;
    }
    // A fraction alone supplies the digits: ".5" gives ".5", while "." alone gives nothing and so
    // 0.
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        std::string fraction = ".";
        qsizetype j = i + 1;
        while (j < text.size() && isDigit(text[j])) {
            fraction += char(text[j++].unicode());
            digits = true;
        }
        ascii += fraction;
        i = j;
    }
    if (!digits)
        return {};
    // An exponent without digits is left off: "3e" and "3e+" both read as "3". The letter is
    // always written as 'e', which the underflow test relies on.
    if (i < text.size() && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        std::string exponent = "e";
        qsizetype j = i + 1;
        if (j < text.size() && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-')))
            exponent += char(text[j++].unicode());
        bool exponentDigits = false;
        while (j < text.size() && isDigit(text[j])) {
            exponent += char(text[j++].unicode());
            exponentDigits = true;
        }
        if (exponentDigits)
            ascii += exponent;
    }
    return ascii;
}

template <typename Int> Int saturate(double value)
{
    // NaN has no integer value and gives 0.
    if (std::isnan(value))
        return 0;
    // qint64's maximum rounds up to 2^63 as a double, so >= catches that edge before the cast.
    if (value >= double(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    if (value <= double(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    return Int(value);
}

} // namespace

qint64 longLongValue(QStringView text)
{
    qsizetype i = skipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        negative = text[i++] == QLatin1Char('-');
    // Accumulate as a negative number, whose range is the larger one.
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    qint64 value = 0;
    bool overflow = false;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        const int digit = text[i].unicode() - '0';
        // Checks that value * 10 - digit stays at or above lowest: after the negated digits
        // 922337203685477580, an 8 still fits (giving lowest) and a 9 does not.
        if (overflow || value < (lowest + digit) / 10) {
            overflow = true;
            // The remaining digits are still consumed, so a long run counts as one overflow.
            continue;
        }
        value = value * 10 - digit;
    }
    if (overflow)
        return negative ? lowest : std::numeric_limits<qint64>::max();
    if (negative)
        return value;
    // "9223372036854775808" accumulates to lowest, whose negation does not fit, so it saturates to
    // the maximum.
    return value == lowest ? std::numeric_limits<qint64>::max() : -value;
}

int intValue(QStringView text)
{
    const qint64 value = longLongValue(text);
    // Narrows with saturation: "3000000000" gives the int maximum, "-3000000000" the minimum.
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(value);
}

double doubleValue(QStringView text)
{
    const std::string ascii = realPrefix(text);
    if (ascii.empty())
        return 0;
    double value = 0;
    const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large saturates to infinity, too small to zero, keeping the sign.
        const bool negative = ascii.front() == '-';
        // Out of range with a negative exponent is taken as underflow: "1e-400" gives 0, "-1e400"
        // negative infinity.
        const bool tiny = ascii.find("e-") != std::string::npos;
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
        return negative ? -value : value;
    }
    return value;
}

float floatValue(QStringView text)
{
    const std::string ascii = realPrefix(text);
    if (ascii.empty())
        return 0;
    float value = 0;
    const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        const bool negative = ascii.front() == '-';
        const bool tiny = ascii.find("e-") != std::string::npos;
        value = tiny ? 0.0f : std::numeric_limits<float>::infinity();
        return negative ? -value : value;
    }
    return value;
}

qint64 longLongValue(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool() ? 1 : 0;
    case QJsonValue::Double:
        // Non-integral numbers truncate toward zero and saturate: 2.9 gives 2, -2.9 gives -2, 1e30
        // the qint64 maximum.
        return isIntegral(value) ? value.toInteger() : saturate<qint64>(value.toDouble());
    case QJsonValue::String:
        return longLongValue(QStringView(value.toString()));
    default:
        return 0;
    }
}

int intValue(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Double:
        // Non-integral numbers saturate straight to the int range; integral ones fall through to
        // the qint64 path and are clamped there.
        if (!isIntegral(value))
            return saturate<int>(value.toDouble());
        [[fallthrough]];
    default: {
        const qint64 wide = longLongValue(value);
        if (wide > std::numeric_limits<int>::max())
            return std::numeric_limits<int>::max();
        if (wide < std::numeric_limits<int>::min())
            return std::numeric_limits<int>::min();
        return int(wide);
    }
    }
}

double doubleValue(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool() ? 1 : 0;
    case QJsonValue::Double:
        return isIntegral(value) ? double(value.toInteger()) : value.toDouble();
    case QJsonValue::String:
        return doubleValue(QStringView(value.toString()));
    default:
        return 0;
    }
}

} // namespace pf
