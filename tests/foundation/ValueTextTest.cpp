/*
 * Checks how values become text and how text becomes numbers. Reply JSON values and QVariants
 * share one text form: booleans as 1 and 0, a null as <null>, a missing value as (null), and whole
 * reals without a fraction, so both paths must stay in step. The number readers never fail: they
 * read the longest numeric prefix, clamp to the type's range, and give zero when there is none.
 * The printf-style formatter is checked with the C numeric locale switched to German, so its
 * decimal point must not come from the locale.
 */
#include "platform/foundation/Describe.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NumberPrefix.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>
#include <clocale>
#include <gtest/gtest.h>
#include <limits>

TEST(Describe, ReplyValuesTakeTheirPercentAtTextForm)
{
    // The "big" literal is above 2^53, so parsing must keep it as an integer; as a double it would
    // round to a neighbour.
    const QJsonObject reply = QJsonDocument::fromJson(R"({"text": "A", "int": 12, "real": 3.5,
        "realWhole": 12.0, "big": 9007199254740993, "negative": -7, "yes": true, "no": false,
        "null": null, "third": 0.3333333333333333, "sum": 0.30000000000000004, "huge": 1e300,
        "array": [1, "b"], "object": {"k": null}})")
                                  .object();
    // Reals print with up to 16 significant digits, so the 0.1 + 0.2 sum shows 0.3 while the third
    // keeps all sixteen threes. Arrays and objects print as compact JSON, and a key that is absent
    // gives (null), unlike an explicit null.
    const struct {
        const char *key;
        const char *text;
    } cases[] = {
        {"text", "A"},
        {"int", "12"},
        {"real", "3.5"},
        {"realWhole", "12"},
        {"big", "9007199254740993"},
        {"negative", "-7"},
        {"yes", "1"},
        {"no", "0"},
        {"null", "<null>"},
        {"absent", "(null)"},
        {"third", "0.3333333333333333"},
        {"sum", "0.3"},
        {"huge", "1e+300"},
        {"array", R"([1,"b"])"},
        {"object", R"({"k":null})"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(pf::describe(reply.value(c.key)), QString::fromUtf8(c.text)) << c.key;

    // A real with no fraction counts as integral, and 3.5 does not.
    EXPECT_TRUE(pf::isIntegral(reply.value("big")));
    EXPECT_TRUE(pf::isIntegral(reply.value("realWhole")));
    EXPECT_FALSE(pf::isIntegral(reply.value("real")));
    EXPECT_EQ(reply.value("big").toInteger(), 9007199254740993LL) << "integers stay exact beyond 2^53";
}

TEST(Describe, VariantsMatchTheJsonForms)
{
    // The date is built in a zone eight hours ahead of UTC, and it must be described in UTC.
    const QDateTime date(QDate(2014, 12, 29), QTime(13, 5), QTimeZone("Asia/Shanghai"));
    // An empty variant and a null pointer differ as (null) and <null>, like a missing and a null
    // JSON value. The largest unsigned 64-bit value prints exactly, the float 0.1 prints as 0.1
    // rather than with its widened digits, bytes print as hex grouped by four in angle brackets,
    // and a string list prints as JSON.
    const struct {
        QVariant value;
        const char *text;
    } cases[] = {
        {QVariant(), "(null)"},
        {QVariant::fromValue(nullptr), "<null>"},
        {QVariant(true), "1"},
        {QVariant(qint64(-12)), "-12"},
        {QVariant(quint64(18446744073709551615ULL)), "18446744073709551615"},
        {QVariant(12.0), "12"},
        {QVariant(0.1f), "0.1"},
        {QVariant(QStringLiteral("花园")), "花园"},
        {QVariant(QByteArray("Hello")), "<48656c6c 6f>"},
        {QVariant(date), "2014-12-29 05:05:00 +0000"},
        {QVariant(QStringList{"12", "花园"}), R"(["12","花园"])"},
        {QVariant::fromValue(QJsonValue(QJsonValue::Null)), "<null>"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(pf::describe(c.value), QString::fromUtf8(c.text)) << c.text;
}

TEST(NumberPrefix, ReadsTheLeadingNumberAndNeverFails)
{
    // Each row gives what the int, 64-bit and double readers return for the same text. Leading
    // whitespace and one sign are skipped. The integer readers stop at ".", "e" or any non-digit.
    // The double reader takes a fraction, and takes an exponent only when it is complete, so "2e"
    // gives 2. A sign followed by a space gives zero, integers out of range clamp to the type's
    // limits, and full-width digits are not read.
    const struct {
        const char *text;
        int i;
        qint64 ll;
        double d;
    } cases[] = {
        {" 12x", 12, 12, 12},
        {"abc", 0, 0, 0},
        {"", 0, 0, 0},
        {"\n\t-42 apples", -42, -42, -42},
        {"+7", 7, 7, 7},
        {"3.99", 3, 3, 3.99},
        {"-0.5", 0, 0, -0.5},
        {".5", 0, 0, 0.5},
        {"7.0.3", 7, 7, 7.0},
        {"1e3x", 1, 1, 1000},
        {"2e", 2, 2, 2},
        {"- 5", 0, 0, 0},
        {"99999999999", std::numeric_limits<int>::max(), 99999999999LL, 99999999999.0},
        {"-99999999999", std::numeric_limits<int>::min(), -99999999999LL, -99999999999.0},
        {"99999999999999999999", std::numeric_limits<int>::max(), std::numeric_limits<qint64>::max(), 1e20},
        {"-9223372036854775808", std::numeric_limits<int>::min(), std::numeric_limits<qint64>::min(),
         -9223372036854775808.0},
        {"１２", 0, 0, 0},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(pf::intValue(text), c.i) << c.text;
        EXPECT_EQ(pf::longLongValue(text), c.ll) << c.text;
        EXPECT_DOUBLE_EQ(pf::doubleValue(text), c.d) << c.text;
    }
    // Overflow gives infinity, and a value too small to represent compares equal to zero.
    EXPECT_EQ(pf::doubleValue(QString("1e999")), std::numeric_limits<double>::infinity());
    EXPECT_EQ(pf::doubleValue(QString("-1e-999")), 0.0);
    // The float reader rounds to float, so its result equals the float literal 0.1f.
    EXPECT_EQ(pf::floatValue(QString("0.1")), 0.1f);
    EXPECT_EQ(pf::floatValue(QString("1e50")), std::numeric_limits<float>::infinity());
}

TEST(NumberPrefix, ReplyValuesTruncateTowardZero)
{
    // Reals truncate toward zero, so -1.9 gives -1. Strings go through the same prefix reader,
    // true counts as 1, null as 0, and a real beyond int range clamps to its maximum.
    EXPECT_EQ(pf::intValue(QJsonValue(0.9)), 0);
    EXPECT_EQ(pf::intValue(QJsonValue(-1.9)), -1);
    EXPECT_EQ(pf::intValue(QJsonValue(" 1x")), 1);
    EXPECT_EQ(pf::intValue(QJsonValue(true)), 1);
    EXPECT_EQ(pf::intValue(QJsonValue(QJsonValue::Null)), 0);
    EXPECT_EQ(pf::intValue(QJsonValue(1e12)), std::numeric_limits<int>::max());
    // A 64-bit reply integer above 2^53 comes back exact.
    EXPECT_EQ(pf::longLongValue(QJsonValue(qint64(9007199254740993LL))), 9007199254740993LL);
    EXPECT_DOUBLE_EQ(pf::doubleValue(QJsonValue("3.5元")), 3.5);
}

TEST(Format, PrintfConversionsAlwaysUseADecimalPoint)
{
    // The user's locale must not leak into the decimal point.
    const char *previous = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    // Integer arguments convert to the width the conversion names: %d prints 3000000000 in full,
    // %u and %x of -1 give the 32-bit pattern, and %lx gives the 64-bit one. Rounding works on the
    // binary value, so the tie 0.125 gives 0.12 and the float 2.675 gives 2.67. Arguments that are
    // missing print as 0 or (null), and an unknown conversion or a lone "%" stays literal.
    const struct {
        QString text;
        const char *expected;
    } cases[] = {
        {pf::format("%d %ld %u", 12, qint64(5000000000LL), 7u), "12 5000000000 7"},
        {pf::format("%d", 3000000000LL), "3000000000"},
        {pf::format("%u %x %lx", -1, -1, qint64(-1)), "4294967295 ffffffff ffffffffffffffff"},
        {pf::format("%.2f", 3.456), "3.46"},
        {pf::format("%.2f", 0.125), "0.12"},
        {pf::format("%.2f", 2.675f), "2.67"},
        {pf::format("%.2f", 0.1f + 0.2f), "0.30"},
        {pf::format("%f", 1.5), "1.500000"},
        {pf::format("%0.3f", 2.0), "2.000"},
        {pf::format("%.1f", -0.05), "-0.1"},
        {pf::format("%02X%02X", 10, 255), "0AFF"},
        {pf::format("%5d|%-5d|%05d|%+d", 42, 42, -42, 42), "   42|42   |-0042|+42"},
        {pf::format("%e %g %g", 12345.678, 0.0001, 1e20), "1.234568e+04 0.0001 1e+20"},
        {pf::format("%@_%@", QJsonValue(12), QJsonValue(QJsonValue::Undefined)), "12_(null)"},
        {pf::format("/1.0/region?parentid=%@", QJsonValue(3.5)), "/1.0/region?parentid=3.5"},
        {pf::format("%@ %@ %s", QString("花"), true, "c"), "花 1 c"},
        {pf::format("%d%%", 50), "50%"},
        {pf::format("%d %@"), "0 (null)"},
        {pf::format("%d", QString(" 12x")), "12"},
        {pf::format("%.2f", QJsonValue("3.999")), "4.00"},
        {pf::format("%q is not %"), "%q is not %"},
        {pf::format("%*d|%.*f", 4, 7, 1, 2.25), "   7|2.2"},
        {pf::format("%2$@时%1$@分", 30, 1), "1时30分"},
        {pf::format("%3$d %1$03d %d", 4, 5, 6), "6 004 5"},
        {pf::format("%4$@|%0$d", 1), "(null)|%0$d"},
    };
    // In the rows above, "*" takes the width and the precision from the arguments, and "n$" picks
    // an argument by position. After "%3$d %1$03d", the plain %d takes argument 2, the one after
    // the last used. A position beyond the arguments gives (null), position 0 stays literal, and a
    // string or reply string given to %d or %.2f is read as a number first.
    for (const auto &c : cases)
        EXPECT_EQ(c.text, QString::fromUtf8(c.expected));
    // setlocale returns null when the German locale is not available, and the cases have then run
    // under the unchanged locale.
    if (previous)
        std::setlocale(LC_NUMERIC, previous);
}

TEST(Format, RedactedValuesShowOnlyTheirEnds)
{
    // A redacted value keeps its first two and last two characters around three asterisks.
    EXPECT_EQ(pf::format("token = %@", pf::redacted("1234#abcdefghijk")), "token = 12***jk");
    // The seven-character value shows only the asterisks.
    EXPECT_EQ(pf::format("psw = %@", pf::redacted("secret1")), "psw = ***");
    // %s accepts a redacted value as well as %@.
    EXPECT_EQ(pf::format("id = %s", pf::redacted("11010519491231002X")), "id = 11***2X");
}
