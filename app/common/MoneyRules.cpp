/*
 * Implements the shared money rules. A discount factor parsed from server text feeds
 * countDiscountFee, which multiplies in single precision, applies the third-decimal cent rule and
 * cuts the result to two decimals with notRounding. The red-packet edit check, cap, re-check, pay
 * name and UnionPay limit each depend only on their arguments. The only shared state is the
 * compiled edit pattern.
 */
#include "app/common/MoneyRules.h"

#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/foundation/Regex.h"

#include <charconv>
#include <cmath>

namespace MoneyRules {

namespace {

// Whether `text` starts (after blanks) with a decimal number: a sign, then a digit or a point and a digit.
bool hasLeadingNumber(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    if (i < text.size() && text.at(i) == u'.')
        ++i;
    return i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9';
}

// The digit of `value` at the decimal place that `scale` (1000, 10000) brings before the point,
// computed from the single-precision product and keeping the sign of `value`, as C's % does.
int decimalDigit(float value, float scale)
{
    const float product = value * scale;
    return int(std::fmod(std::trunc(product), 10.0f));
}

// Adds one unit to a text of decimal digits ("0999" → "1000"); the text has a leading zero to spare.
void incrementDigits(QString &digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] == u'9') {
            digits[i] = u'0';
            continue;
        }
        digits[i] = QChar(digits[i].unicode() + 1);
        return;
    }
}

} // namespace

float discountFactor(const QString &text)
{
    // Checked first so that texts such as "abc" fall to 1 before pf::floatValue reads them. " .5"
    // and "-.5" pass this check, while "." and "+" do not.
    if (!hasLeadingNumber(text))
        return 1.0f;
    const float factor = pf::floatValue(text);
    return std::isfinite(factor) ? factor : 1.0f;
}

float countDiscountFee(float fee, float discount)
{
    // This is an exact float comparison: a factor of 1 hands the fee back uncut, so any extra
    // decimals it has stay.
    if (discount == 1.0f)
        return fee;
    float value = fee * discount;
    pf::log("%f, %f", value, fee);
    // A third decimal of 7 to 9 adds a cent. A 5 adds one only when the fourth decimal is not 0.
    // Any other digit adds nothing, and the cut below drops the rest.
    const int third = decimalDigit(value, 1000.0f);
    bool addCent = third >= 7;
    if (third == 5)
        addCent = decimalDigit(value, 10000.0f) != 0;
    if (addCent)
        value = float(double(value) + 0.01);
    const QString cut = notRounding(value, 2);
    pf::log("%@", cut);
    return pf::floatValue(cut);
}

QString notRounding(float price, int position)
{
    if (!std::isfinite(price))
        return pf::format("%f", price);
    char buffer[64];
    // The shortest fixed text that reads back as the float, so the cut works on its decimal digits
    // and not on the binary value's long expansion.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, price, std::chars_format::fixed);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    const bool negative = text.startsWith(u'-');
    if (negative)
        text.remove(0, 1);
    const qsizetype point = text.indexOf(u'.');
    QString whole = point < 0 ? text : text.left(point);
    QString fraction = point < 0 ? QString() : text.mid(point + 1);
    const int keep = qMax(position, 0);
    const QString dropped = fraction.mid(keep);
    fraction = fraction.left(keep).leftJustified(keep, u'0');
    // Toward negative infinity: a negative value with anything cut away grows by one unit.
    if (negative && dropped.count(u'0') != dropped.size()) {
        // The leading "0" takes a carry. Cutting -9.999 to 2 places gives "0999", which becomes
        // "1000": whole "10", fraction "00", answered as "-10".
        QString digits = u'0' + whole + fraction;
        incrementDigits(digits);
        whole = digits.left(digits.size() - keep);
        fraction = digits.right(keep);
    }
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    QString out = fraction.isEmpty() ? whole : whole + u'.' + fraction;
    // A value that comes out as zero, such as -0.0, is answered without a sign.
    if (negative && out != QStringLiteral("0"))
        out.prepend(u'-');
    return out;
}

bool acceptsRedPacketEdit(const QString &current, int location, int length, const QString &replacement)
{
    // A lone point is accepted before the range is checked, wherever it is inserted.
    if (replacement == QStringLiteral(".") && !current.contains(u'.'))
        return true;
    if (location < 0 || length < 0 || location + length > current.size())
        return false;
    QString edited = current;
    edited.replace(location, length, replacement);
    // An empty text matches, so clearing the field is accepted; "1.234" and "1.2.3" are not.
    static const auto pattern = pf::Regex::compile(QStringLiteral("^(\\d*[.]?)(\\d{0,2})?$"));
    return pattern && pattern->matchesWhole(edited);
}

RedPacketCap capRedPacket(float entry, float balance, float sum)
{
    RedPacketCap cap;
    // With balance 50, sum 30 and entry 40, the field becomes "30.00" and the channels hide. With
    // balance 20, sum 30 and entry 25, the field becomes "20.00" and the channels stay.
    if (balance > sum) {
        if (entry >= sum && entry > 0) {
            cap.fieldText = twoDecimals(sum);
            cap.hideChannels = true;
        }
    } else if (entry >= balance) {
        cap.fieldText = twoDecimals(balance);
    }
    return cap;
}

bool refusesOnRecheck(const QString &verify, bool isSwitch, float redPacket)
{
    // Only the exact text "off" refuses.
    return verify == QStringLiteral("off") && isSwitch && redPacket > 0;
}

QString payName(bool coveredByRedPackets, const QString &channelName)
{
    return coveredByRedPackets ? kRedPacketPayName : channelName;
}

bool exceedsUnionPayLimit(float amount, const QString &channelCode)
{
    // Exactly 500 passes.
    return amount > 500.0f && channelCode == kUnionPayCode;
}

QString twoDecimals(float amount)
{
    return pf::format("%.2f", amount);
}

} // namespace MoneyRules
