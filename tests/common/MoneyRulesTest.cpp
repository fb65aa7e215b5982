/*
 * Table tests for the money rules: discounts computed in single precision and cut to cents,
 * truncation toward negative infinity from a float's shortest text, keystroke checks for a
 * two-decimal amount field, capping an entry by sum and balance, pay-name and per-channel limit
 * checks, and exact decimal sums printed through a printf-style format.
 */
#include "app/common/MoneyRules.h"

#include "app/common/AmountFormatter.h"

#include <gtest/gtest.h>

namespace {

// The factor is text; discountFactor reads it and countDiscountFee applies it to the fee.
struct DiscountCase {
    float fee;
    const char *factor;
    float expected;
};

TEST(MoneyRules, DiscountKeepsTheSinglePrecisionCentRule)
{
    // The row comments trace the third and fourth decimals of fee × factor as a float holds them.
    // For example, 10.70 × 0.98 = 10.486, whose third decimal 6 adds no cent, so it is cut to
    // 10.48. The 4.20 and 0.65 rows give different results when worked out in exact decimal.
    const DiscountCase cases[] = {
        {10.70f, "0.98", 10.48f}, // third decimal 6: no cent
        {10.15f, "0.98", 9.95f},  // 7: a cent, then the cut
        {10.25f, "0.98", 10.04f}, // 5 with fourth decimal 0: no cent
        {1.23f, "0.98", 1.21f},   // 5 with fourth decimal 4: a cent
        {10.28f, "0.98", 10.07f}, // 4
        {100.0f, "0.98", 98.0f},
        {55.50f, "0.98", 54.39f}, // held as 54.389999…: the shortest text keeps 54.39
        {4.20f, "0.98", 4.12f},  // 4115.9995 in single precision: d 5, e 9, a cent (decimal 4.116 keeps 4.11)
        {0.65f, "0.98", 0.63f},  // 636.9999 in single precision (decimal 0.637 gives 0.64)
        {12.345f, "1", 12.345f}, // factor 1: not cut
        {12.345f, "", 12.345f},  // no factor: no discount
        {12.345f, "abc", 12.345f}, // unreadable factor: no discount
        {20.0f, "0.5元", 10.0f},   // the leading number counts
    };
    for (const DiscountCase &c : cases) {
        const float result = MoneyRules::countDiscountFee(c.fee, MoneyRules::discountFactor(c.factor));
        EXPECT_EQ(result, c.expected) << c.fee << " × \"" << c.factor << "\"";
    }
}

TEST(MoneyRules, CutGoesTowardNegativeInfinityFromTheShortestText)
{
    // Traced: -1.234 is cut toward negative infinity to -1.24. Trailing zeros are not printed, so
    // -1.2 stays "-1.2" and 98.0 prints as "98". 0.004 becomes "0", and 1e7 is printed without an
    // exponent.
    const std::pair<float, const char *> cases[] = {
        {54.389999f, "54.39"}, {10.486f, "10.48"}, {98.0f, "98"}, {0.5f, "0.5"},
        {-1.234f, "-1.24"},    {-1.2f, "-1.2"},    {0.004f, "0"}, {1e7f, "10000000"},
    };
    for (const auto &[price, expected] : cases)
        EXPECT_EQ(MoneyRules::notRounding(price, 2), QString::fromUtf8(expected)) << price;
}

TEST(MoneyRules, RedPacketFieldAcceptsTwoDecimalsAndALonePoint)
{
    // location and length give the range of current that replacement takes over, the way a text
    // field reports a change.
    struct Edit {
        const char *current;
        int location;
        int length;
        const char *replacement;
        bool accepted;
    };
    // Traced: "12" + ".3" gives 12.3, which is accepted; a third decimal or a second point is
    // refused. A point inserted into "1234" at position 0 or 1 is accepted, and a letter is
    // refused.
    const Edit edits[] = {
        {"12", 2, 0, ".3", true},  {"12", 2, 0, ".", true},     {"", 0, 0, ".5", true},
        {"5", 0, 1, "", true},     {"12.34", 5, 0, "5", false}, {"1.2", 3, 0, ".3", false},
        {"1234", 1, 0, ".", true}, {"1234", 0, 0, ".", true},   {"12.3", 4, 0, ".", false},
        {"12", 2, 0, "a", false},
    };
    for (const Edit &e : edits)
        EXPECT_EQ(MoneyRules::acceptsRedPacketEdit(e.current, e.location, e.length, e.replacement),
                  e.accepted)
            << e.current << " + " << e.replacement;
}

TEST(MoneyRules, CapTakesTheSmallerOfSumAndBalance)
{
    // field is the text the entry is set to, and hidden says whether the pay channels are hidden.
    struct Cap {
        float balance, sum, entry;
        const char *field; // null: unchanged
        bool hidden;
    };
    // Traced: with balance 50, sum 30 and entry 40, the entry becomes "30.00" and the channels
    // hide. With balance 20 and sum 30, the entry 25 becomes "20.00" and the channels stay. An
    // entry below both bounds, or an entry of 0, is left unchanged.
    const Cap caps[] = {
        {50, 30, 40, "30.00", true},  {20, 30, 25, "20.00", false}, {30, 30, 30, "30.00", false},
        {50, 30, 10, nullptr, false}, {50, 0, 0, nullptr, false},
    };
    for (const Cap &c : caps) {
        const MoneyRules::RedPacketCap cap = MoneyRules::capRedPacket(c.entry, c.balance, c.sum);
        EXPECT_EQ(cap.fieldText.has_value(), c.field != nullptr)
            << c.balance << "/" << c.sum << "/" << c.entry;
        if (c.field && cap.fieldText) {
            EXPECT_EQ(*cap.fieldText, QString::fromLatin1(c.field));
        }
        EXPECT_EQ(cap.hideChannels, c.hidden);
    }
}

TEST(MoneyRules, RecheckPayNameAndUnionPayLimit)
{
    // Refuses only when the flag reads "off", the condition is true and the entry is above zero.
    EXPECT_TRUE(MoneyRules::refusesOnRecheck("off", true, 5));
    EXPECT_FALSE(MoneyRules::refusesOnRecheck("off", true, 0)); // an entry of 0 goes on
    EXPECT_FALSE(MoneyRules::refusesOnRecheck("", true, 5));
    EXPECT_FALSE(MoneyRules::refusesOnRecheck("off", false, 5));
    // When true, the fixed red-packet name replaces the channel's name.
    EXPECT_EQ(MoneyRules::payName(true, "银联手机"), "红包支付");
    EXPECT_EQ(MoneyRules::payName(false, "银联手机"), "银联手机");

    // Exactly 500.00 passes and 500.01 does not, for that channel only; another channel at 900 is
    // not limited.
    EXPECT_FALSE(MoneyRules::exceedsUnionPayLimit(500.00f, "unionpay"));
    EXPECT_TRUE(MoneyRules::exceedsUnionPayLimit(500.01f, "unionpay"));
    EXPECT_FALSE(MoneyRules::exceedsUnionPayLimit(900.0f, "tenpayWap"));
}

TEST(AmountFormatter, PrintsServerAmountsFromTheirExactText)
{
    // The amounts are summed and the sum is printed through format.
    struct Case {
        const char *format;
        QStringList amounts;
        const char *expected;
    };
    // Halfway rows round the way the float of the decimal text would, so 2.675 prints 2.67.
    // Unreadable text counts as 0, a leading number followed by other text counts, and in "%d%%"
    // only the "%%" collapses.
    const Case cases[] = {
        {"%.2f", {"1234567.89"}, "1234567.89"}, // the float 1234567.875 prints …88
        {"%.2f", {"99999.99", "0.01"}, "100000.00"},
        {"%.2f", {"2.675"}, "2.67"},      // exactly halfway: the float's digit (2.67499995)
        {"%.2f", {"1.005"}, "1.00"},      // likewise (1.00499999)
        {"%.2f", {"0.125"}, "0.12"},      // and where the float holds the half exactly
        {"%.1f", {"0.25"}, "0.2"},        // halfway again
        {"%.0f", {"2.5"}, "2"},           // and with no decimals
        {"%.2f", {"0.1", "0.2"}, "0.30"}, // sums are exact
        {"%.2f", {"100.5", "20.25"}, "120.75"},
        {"预缴费余额 ：%0.2f元", {"12.5"}, "预缴费余额 ：12.50元"},
        {"%0.2f", {""}, "0.00"},
        {"%.2f", {"abc"}, "0.00"},
        {"%.2f", {"-3.456"}, "-3.46"},
        {"%.2f", {"10", "-2.5"}, "7.50"},
        {"%.2f", {"1e2"}, "100.00"},
        {"%.1f", {"12.34元"}, "12.3"},
        {"%.2f", {"inf"}, "0.00"}, // read as the float reading reads it
        {"%.2f", {"0x10"}, "0.00"},
        {"%d%%", {"5"}, "%d%"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AmountFormatter::formatSum(QString::fromUtf8(c.format), c.amounts),
                  QString::fromUtf8(c.expected))
            << c.format << " " << c.amounts.join(',').toStdString();
}

} // namespace
