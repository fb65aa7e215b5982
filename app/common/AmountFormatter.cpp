/*
 * Parses each amount's leading number into an exact Decimal, adds the amounts digit by digit, and
 * prints the sum rounded to each conversion's precision. If any amount has a form that only the
 * float reading knows, the whole sum falls back to float addition and float printing. An exact tie
 * at the rounding digit is also handed to float printing.
 */
#include "app/common/AmountFormatter.h"

#include "platform/foundation/Format.h"
#include "platform/foundation/NumberPrefix.h"

#include <optional>

namespace {

// A decimal number held exactly: the digits of its magnitude and how many of them are decimals.
struct Decimal {
    bool negative = false;
    // The magnitude's digits, written without a point and possibly with leading zeros; scale
    // counts how many trailing digits are decimals, so "1.50" is "150" at scale 2.
    QString digits = QStringLiteral("0");
    int scale = 0;

    bool isZero() const { return digits.count(u'0') == digits.size(); }
    QString text() const
    {
        QString trimmed = digits;
        while (trimmed.size() > 1 && trimmed.startsWith(u'0'))
            trimmed.remove(0, 1);
        // Padding to scale + 1 keeps at least one integer digit: "5" at scale 2 becomes "005",
        // printed as "0.05".
        QString padded = trimmed.rightJustified(scale + 1, u'0');
        QString out = scale == 0 ? padded : padded.left(padded.size() - scale) + u'.' + padded.right(scale);
        return negative ? u'-' + out : out;
    }
    void rescale(int newScale)
    {
        // This only ever widens: both callers pass a scale no smaller than the current one, and
        // appending zeros keeps the value.
        digits += QString(newScale - scale, u'0');
        scale = newScale;
    }
};

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The leading decimal number of `text`, or none when the text holds a form only the float reading
// knows (hexadecimal, "inf", "nan") or an exponent too large to be an amount.
std::optional<Decimal> leadingDecimal(const QString &text)
{
    Decimal number;
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
        number.negative = text.at(i++) == u'-';
    if (text.mid(i, 2).compare(QStringLiteral("0x"), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    QString digits;
    int scale = 0;
    while (i < text.size() && isDigit(text.at(i)))
        digits += text.at(i++);
    if (i < text.size() && text.at(i) == u'.') {
        ++i;
        while (i < text.size() && isDigit(text.at(i))) {
            digits += text.at(i++);
            ++scale;
        }
    }
    if (digits.isEmpty()) {
        // With no digits, the text counts as zero only if the float reading agrees. A non-zero or
        // NaN float (x != x holds only for NaN) means a form this parser does not handle.
        if (pf::floatValue(text) != 0.0f || pf::floatValue(text) != pf::floatValue(text))
            return std::nullopt;
        return Decimal{};
    }
    if (i < text.size() && (text.at(i) == u'e' || text.at(i) == u'E')) {
        qsizetype j = i + 1;
        bool expNegative = false;
        if (j < text.size() && (text.at(j) == u'+' || text.at(j) == u'-'))
            expNegative = text.at(j++) == u'-';
        QString exponent;
        while (j < text.size() && isDigit(text.at(j)))
            exponent += text.at(j++);
        if (!exponent.isEmpty()) {
            // An exponent of more than two digits is refused; an "e" with no digits after it
            // leaves the number as already read.
            if (exponent.size() > 2)
                return std::nullopt;
            const int shift = exponent.toInt();
            // For example, "1.5e3" gives digits "15" with scale 1 − 3 = −2, and the negative scale
            // below turns that into "1500" at scale 0.
            scale += expNegative ? shift : -shift;
        }
    }
    if (scale < 0) {
        digits += QString(-scale, u'0');
        scale = 0;
    }
    number.digits = digits;
    number.scale = scale;
    // A zero such as "-0.00" loses its sign.
    if (number.isZero())
        number.negative = false;
    return number;
}

// Compares two magnitudes of the same scale.
int compareDigits(QString a, QString b)
{
    const qsizetype width = qMax(a.size(), b.size());
    a = a.rightJustified(width, u'0');
    b = b.rightJustified(width, u'0');
    return a < b ? -1 : (a > b ? 1 : 0);
}

QString addDigits(const QString &a, const QString &b)
{
    QString out;
    int carry = 0;
    // The loop runs one step past the longer operand while a carry remains, so "95" + "7" gives
    // "102".
    for (qsizetype i = 0; i < qMax(a.size(), b.size()) || carry; ++i) {
        const int da = i < a.size() ? a.at(a.size() - 1 - i).unicode() - '0' : 0;
        const int db = i < b.size() ? b.at(b.size() - 1 - i).unicode() - '0' : 0;
        const int sum = da + db + carry;
        out.prepend(QChar(u'0' + sum % 10));
        carry = sum / 10;
    }
    return out;
}

// a − b for magnitudes with a ≥ b.
QString subtractDigits(const QString &a, const QString &b)
{
    QString out;
    int borrow = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        int d = a.at(a.size() - 1 - i).unicode() - '0' - borrow;
        d -= i < b.size() ? b.at(b.size() - 1 - i).unicode() - '0' : 0;
        borrow = d < 0 ? 1 : 0;
        // The result keeps the width of a, leading zeros included.
        out.prepend(QChar(u'0' + (d + 10) % 10));
    }
    return out;
}

Decimal add(Decimal a, Decimal b)
{
    const int scale = qMax(a.scale, b.scale);
    a.rescale(scale);
    b.rescale(scale);
    Decimal sum;
    sum.scale = scale;
    if (a.negative == b.negative) {
        sum.digits = addDigits(a.digits, b.digits);
        sum.negative = a.negative;
    } else if (compareDigits(a.digits, b.digits) >= 0) {
        // When the signs differ, the smaller magnitude is taken from the larger and the result
        // gets the larger one's sign. For −1.5 + 0.25, the rescale gives "150" and "025", and the
        // result is −1.25.
        sum.digits = subtractDigits(a.digits, b.digits);
        sum.negative = a.negative;
    } else {
        sum.digits = subtractDigits(b.digits, a.digits);
        sum.negative = b.negative;
    }
    if (sum.isZero())
        sum.negative = false;
    return sum;
}

// `value` printed with `places` decimals, rounded to nearest; a tie is printed as the float prints it.
QString printDecimal(Decimal value, int places)
{
    if (value.scale <= places) {
        value.rescale(places);
    } else {
        const int cut = value.scale - places;
        const QString rest = value.digits.right(cut);
        const QString half = u'5' + QString(cut - 1, u'0');
        // The cut digits are compared with half of the last kept place. For 2.675 at two places,
        // the cut "5" equals "5", a tie handed to the float. For 1.006, the cut "6" is above half,
        // so "100" becomes "101", which is 1.01.
        const int side = compareDigits(rest, half);
        if (side == 0)
            return pf::format(QStringLiteral("%.*f"), places, pf::floatValue(value.text()));
        value.digits.chop(cut);
        // When every digit is cut, as with ".5" at zero places, "0" is left to round from.
        if (value.digits.isEmpty())
            value.digits = QStringLiteral("0");
        value.scale = places;
        // The carry may add a digit: 9.996 at two places becomes "1000", printed as 10.00.
        if (side > 0)
            value.digits = addDigits(value.digits, QStringLiteral("1"));
    }
    return value.text();
}

// The format with every "%.Nf" / "%0.Nf" replaced by `print(N)`.
template <typename Print> QString fillFormat(const QString &format, Print print)
{
    QString out;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format.at(i) != u'%') {
            out += format.at(i);
            continue;
        }
        if (format.mid(i + 1, 1) == QStringLiteral("%")) {
            out += u'%';
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        if (format.mid(j, 1) == QStringLiteral("0"))
            ++j;
        if (format.mid(j, 1) == QStringLiteral(".")) {
            ++j;
            QString precision;
            while (j < format.size() && isDigit(format.at(j)))
                precision += format.at(j++);
            if (!precision.isEmpty() && format.mid(j, 1) == QStringLiteral("f")) {
                out += print(precision.toInt());
                i = j;
                continue;
            }
        }
        // Any other "%" is copied as is and scanning resumes after it, so the rest of that
        // conversion is copied literally too.
        out += format.at(i);
    }
    return out;
}

} // namespace

QString AmountFormatter::format(const QString &format, const QString &amount)
{
    return formatSum(format, {amount});
}

QString AmountFormatter::formatSum(const QString &format, const QStringList &amounts)
{
    Decimal sum;
    float floatSum = 0;
    bool exact = true;
    for (const QString &amount : amounts) {
        const std::optional<Decimal> value = leadingDecimal(amount);
        // One unparsed amount makes the whole sum inexact, and the float sum, kept in step
        // throughout, is printed instead.
        exact = exact && value.has_value();
        if (value)
            sum = add(sum, *value);
        floatSum += pf::floatValue(amount);
    }
    // Every conversion in the format prints the same sum, each at its own precision; an empty list
    // prints zero.
    return fillFormat(format, [&](int places) {
        return exact ? printDecimal(sum, places) : pf::format(QStringLiteral("%.*f"), places, floatSum);
    });
}
