/*
 * Formats printf-style patterns over FormatArg values. formatList scans the pattern, reads each
 * specification (position, flags, width, precision, length), takes the next argument and hands it
 * to formatInteger, formatReal or formatText, which share pad and signPrefix. A FormatArg converts
 * whatever it holds to the number or text a conversion asks for, and "%@" prints it through
 * describe. An argument the pattern asks for but the list lacks is a null text.
 */
#include "platform/foundation/Format.h"

#include "platform/foundation/Describe.h"
#include "platform/foundation/NumberPrefix.h"

#include <charconv>
#include <cmath>

namespace pf {

Redacted redacted(const QString &value)
{
    return Redacted{value};
}

QString maskedText(const QString &value)
{
    // Texts under 12 characters are hidden wholly; longer ones keep two characters at each end:
    // "abcdefghijkl" gives "ab***kl".
    if (value.size() < 12)
        return QStringLiteral("***");
    return value.left(2) + QStringLiteral("***") + value.right(2);
}

FormatArg::FormatArg(const QDateTime &v) : m_kind(Kind::Value), m_variant(v) {}
// A URL is kept as its text, so "%@" prints the URL string.
FormatArg::FormatArg(const QUrl &v) : m_kind(Kind::Text), m_text(v.toString()) {}
// JSON and CBOR values are kept whole in the variant, so "%@" describes them by kind.
FormatArg::FormatArg(const QJsonValue &v) : m_kind(Kind::Value), m_variant(QVariant::fromValue(v)) {}
FormatArg::FormatArg(const QJsonObject &v) : FormatArg(QJsonValue(v)) {}
FormatArg::FormatArg(const QJsonArray &v) : FormatArg(QJsonValue(v)) {}
FormatArg::FormatArg(const QCborValue &v) : m_kind(Kind::Value), m_variant(QVariant::fromValue(v)) {}
FormatArg::FormatArg(const QVariant &v) : m_kind(Kind::Value), m_variant(v) {}

namespace {

bool isNumericVariant(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

QJsonValue asJson(const QVariant &v)
{
    if (v.typeId() == QMetaType::QJsonValue)
        return v.toJsonValue();
    if (v.typeId() == QMetaType::QCborValue)
        return v.value<QCborValue>().toJsonValue();
    if (v.typeId() == QMetaType::QString)
        return QJsonValue(v.toString());
    // Any other type is an undefined JSON value for the numeric conversions.
    return QJsonValue(QJsonValue::Undefined);
}

} // namespace

qint64 FormatArg::toSigned() const
{
    switch (m_kind) {
    case Kind::Signed:
        return m_signed;
    case Kind::Unsigned:
        return qint64(m_unsigned);
    case Kind::Real:
        // A real converts the way a JSON number does.
        return longLongValue(QJsonValue(m_real));
    case Kind::Text:
        return longLongValue(QStringView(m_text));
    case Kind::Value:
        if (isNumericVariant(m_variant)) {
            // Float and double variants convert like reals; the other numeric types use
            // QVariant::toLongLong.
            if (m_variant.typeId() == QMetaType::Double || m_variant.typeId() == QMetaType::Float)
                return longLongValue(QJsonValue(m_variant.toDouble()));
            return m_variant.toLongLong();
        }
        return longLongValue(asJson(m_variant));
    }
    return 0;
}

quint64 FormatArg::toUnsigned() const
{
    if (m_kind == Kind::Unsigned)
        return m_unsigned;
    if (m_kind == Kind::Value && m_variant.typeId() == QMetaType::ULongLong)
        return m_variant.toULongLong();
    // Every other kind reuses the signed value's bits: -1 gives 18446744073709551615.
    return quint64(toSigned());
}

double FormatArg::toReal() const
{
    switch (m_kind) {
    case Kind::Signed:
        return double(m_signed);
    case Kind::Unsigned:
        return double(m_unsigned);
    case Kind::Real:
        return m_real;
    case Kind::Text:
        return doubleValue(QStringView(m_text));
    case Kind::Value:
        if (isNumericVariant(m_variant))
            return m_variant.toDouble();
        return doubleValue(asJson(m_variant));
    }
    return 0;
}

QString FormatArg::toText() const
{
    switch (m_kind) {
    case Kind::Signed:
        return QString::number(m_signed);
    case Kind::Unsigned:
        return QString::number(m_unsigned);
    case Kind::Real:
        return describeReal(m_real);
    case Kind::Text:
        // A null text prints "(null)", as an absent value does in describe.
        return m_null ? QStringLiteral("(null)") : m_text;
    case Kind::Value:
        return describe(m_variant);
    }
    return {};
}

namespace {

// A width or precision of -1 means none was given; conversion is the final letter.
struct Spec {
    bool left = false, plus = false, space = false, zero = false, alternate = false;
    int width = -1;
    int precision = -1;
    bool wide = false; // l, ll, q, z, j, t: 64-bit unsigned forms
    char conversion = 0;
};

QString pad(const QString &body, const Spec &spec, bool numeric)
{
    // A body as wide as the width or wider is never cut.
    if (spec.width < 0 || body.size() >= spec.width)
        return body;
    const qsizetype fill = spec.width - body.size();
    if (spec.left)
        return body + QString(fill, QLatin1Char(' '));
    // Zeros go only into numbers: "%05d" of -42 gives "-0042", "%#06x" of 255 gives "0x00ff".
    if (spec.zero && numeric) {
        // Zeros go after the sign and any 0x prefix.
        qsizetype at = 0;
        if (!body.isEmpty() &&
            (body[0] == QLatin1Char('-') || body[0] == QLatin1Char('+') || body[0] == QLatin1Char(' ')))
            at = 1;
        if (body.mid(at, 2).compare(QLatin1String("0x"), Qt::CaseInsensitive) == 0)
            at += 2;
        return body.left(at) + QString(fill, QLatin1Char('0')) + body.mid(at);
    }
    return QString(fill, QLatin1Char(' ')) + body;
}

QString signPrefix(bool negative, const Spec &spec)
{
    if (negative)
        return QStringLiteral("-");
    if (spec.plus)
        return QStringLiteral("+");
    if (spec.space)
        return QStringLiteral(" ");
    return {};
}

QString digitsWithPrecision(QString digits, const Spec &spec)
{
    // C's rule: "%.0d" of 0 prints no digits, and "%.3d" of 7 gives "007".
    if (spec.precision == 0 && digits == QLatin1String("0"))
        return {};
    if (spec.precision > digits.size())
        digits.prepend(QString(spec.precision - digits.size(), QLatin1Char('0')));
    return digits;
}

QString formatInteger(const FormatArg &arg, const Spec &spec)
{
    Spec s = spec;
    // A precision turns off the "0" flag, as in C.
    if (s.precision >= 0)
        s.zero = false;
    if (spec.conversion == 'd' || spec.conversion == 'i') {
        const qint64 v = arg.toSigned();
        // Negating in unsigned arithmetic keeps the lowest 64-bit value exact.
        const quint64 magnitude = v < 0 ? quint64(0) - quint64(v) : quint64(v);
        return pad(signPrefix(v < 0, s) + digitsWithPrecision(QString::number(magnitude), s), s, true);
    }
    quint64 v = arg.toUnsigned();
    // Without a length modifier a negative signed value keeps its low 32 bits: "%x" of -1 gives
    // "ffffffff", "%lx" gives "ffffffffffffffff".
    if (!spec.wide && arg.toSigned() < 0 && arg.kind() != FormatArg::Kind::Unsigned)
        v &= 0xffffffffULL;
    const int base = spec.conversion == 'o' ? 8 : (spec.conversion == 'u' ? 10 : 16);
    QString digits = QString::number(v, base);
    if (spec.conversion == 'X')
        digits = digits.toUpper();
    digits = digitsWithPrecision(digits, s);
    // The prefix is left off for zero, and octal gets its leading 0 only when the digits lack one.
    if (spec.alternate && v != 0) {
        if (spec.conversion == 'x')
            digits.prepend(QLatin1String("0x"));
        else if (spec.conversion == 'X')
            digits.prepend(QLatin1String("0X"));
        else if (spec.conversion == 'o' && !digits.startsWith(QLatin1Char('0')))
            digits.prepend(QLatin1Char('0'));
    }
    return pad(digits, s, true);
}

QString formatReal(double v, const Spec &spec)
{
    const char c = spec.conversion;
    const bool upper = c == 'F' || c == 'E' || c == 'G';
    // signbit keeps the sign of -0.0, which prints "-0.000000".
    const bool negative = std::signbit(v);
    const double magnitude = std::fabs(v);
    QString body;
    if (std::isnan(v) || std::isinf(v)) {
        body = std::isnan(v) ? QStringLiteral("nan") : QStringLiteral("inf");
        if (upper)
            body = body.toUpper();
        Spec s = spec;
        s.zero = false;
        // NaN never takes a "-", and a "0" flag pads with blanks here.
        return pad(signPrefix(negative && !std::isnan(v), spec) + body, s, true);
    }
    // Six digits after the point unless a precision is given.
    const int precision = spec.precision < 0 ? 6 : spec.precision;
    char buffer[400];
    std::to_chars_result result;
    switch (c) {
    case 'e':
    case 'E':
        result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                               precision);
        break;
    case 'g':
    case 'G':
        // A %g precision of 0 means 1, as in C.
        result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::general,
                               precision == 0 ? 1 : precision);
        break;
    default:
        result =
            std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, precision);
        break;
    }
    body = QString::fromLatin1(buffer, result.ptr - buffer);
    // "#" forces a decimal point, put before any exponent: "%#.0f" of 3 gives "3.", "%#.0e" of 3
    // gives "3.e+00".
    if (spec.alternate && !body.contains(QLatin1Char('.'))) {
        const qsizetype exponent = body.indexOf(QLatin1Char('e'));
        body.insert(exponent < 0 ? body.size() : exponent, QLatin1Char('.'));
    }
    if (upper)
        body = body.toUpper();
    return pad(signPrefix(negative, spec) + body, spec, true);
}

QString formatText(QString text, const Spec &spec)
{
    // The precision caps the length in UTF-16 units: "%.3@" of "abcdef" gives "abc".
    if (spec.precision >= 0 && text.size() > spec.precision)
        text.truncate(spec.precision);
    return pad(text, spec, false);
}

} // namespace

QString formatList(QStringView format, std::initializer_list<FormatArg> args)
{
    QString out;
    out.reserve(format.size() + 16 * qsizetype(args.size()));
    auto next = args.begin();
    // Each argument the list lacks is this null text, so a "%@" beyond the arguments prints
    // "(null)".
    const FormatArg missing(static_cast<const char *>(nullptr));
    auto take = [&]() -> const FormatArg & { return next != args.end() ? *next++ : missing; };

    const qsizetype n = format.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = format[i];
        // A "%" as the last character is copied as it is.
        if (ch != QLatin1Char('%') || i + 1 >= n) {
            out += ch;
            continue;
        }
        const qsizetype start = i;
        ++i;
        // "%2$@": the argument at that position (from 1), so that a translated pattern may reorder them.
        qsizetype digitsEnd = i;
        int position = 0;
        // The cap stops a long digit run from overflowing position.
        while (digitsEnd < n && format[digitsEnd].isDigit() && format[digitsEnd].unicode() < 128 &&
               position < 10000)
            position = position * 10 + (format[digitsEnd++].unicode() - '0');
        // Digits count as a position only when "$" follows and they are at least 1; otherwise i is
        // not moved and they are read again as the width. Later arguments continue after that
        // position, and one past the end gives the missing argument.
        if (digitsEnd > i && digitsEnd < n && format[digitsEnd] == QLatin1Char('$') && position >= 1) {
            next = position <= int(args.size()) ? args.begin() + (position - 1) : args.end();
            i = digitsEnd + 1;
        }
        Spec spec;
        for (; i < n; ++i) {
            const char f = format[i].toLatin1();
            if (f == '-')
                spec.left = true;
            else if (f == '+')
                spec.plus = true;
            else if (f == ' ')
                spec.space = true;
            else if (f == '0')
                spec.zero = true;
            else if (f == '#')
                spec.alternate = true;
            else
                break;
        }
        if (i < n && format[i] == QLatin1Char('*')) {
            const qint64 w = take().toSigned();
            // A negative width from "*" left-justifies, as in C; the width is capped at 4096.
            spec.left = spec.left || w < 0;
            spec.width = int(qMin<qint64>(qAbs(w), 4096));
            ++i;
        } else {
            while (i < n && format[i].isDigit() && format[i].unicode() < 128)
                spec.width = qMin(4096, qMax(spec.width, 0) * 10 + (format[i++].unicode() - '0'));
        }
        if (i < n && format[i] == QLatin1Char('.')) {
            ++i;
            // A "." without digits means precision 0.
            spec.precision = 0;
            if (i < n && format[i] == QLatin1Char('*')) {
                const qint64 p = take().toSigned();
                // A negative precision from "*" counts as none given.
                spec.precision = p < 0 ? -1 : int(qMin<qint64>(p, 350));
                ++i;
            } else {
                while (i < n && format[i].isDigit() && format[i].unicode() < 128)
                    spec.precision = qMin(350, spec.precision * 10 + (format[i++].unicode() - '0'));
            }
        }
        while (i < n) {
            const char m = format[i].toLatin1();
            // l, q, z, j and t switch to 64-bit unsigned forms; h and L are read and ignored.
            if (m == 'l' || m == 'q' || m == 'z' || m == 'j' || m == 't')
                spec.wide = true;
            else if (m != 'h' && m != 'L')
                break;
            ++i;
        }
        // A specification cut off by the end of the pattern is copied as written: "50%-" gives
        // "50%-".
        if (i >= n) {
            out += format.mid(start);
            break;
        }
        spec.conversion = format[i].toLatin1();
        switch (spec.conversion) {
        case '%':
            out += QLatin1Char('%');
            break;
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X':
        case 'o':
            out += formatInteger(take(), spec);
            break;
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
            out += formatReal(take().toReal(), spec);
            break;
        case 'c':
        case 'C': {
            const FormatArg &arg = take();
            // A text argument gives its first character; any other value gives the UTF-16 code
            // unit of its number.
            const QString text = arg.kind() == FormatArg::Kind::Text
                                     ? arg.toText().left(1)
                                     : QString(QChar(char16_t(arg.toSigned())));
            out += pad(text, spec, false);
            break;
        }
        case 's':
        case 'S':
        case '@':
            out += formatText(take().toText(), spec);
            break;
        default:
            // Not a conversion this formatter knows: keep the text as written.
            out += format.mid(start, i - start + 1);
            break;
        }
    }
    return out;
}

} // namespace pf
