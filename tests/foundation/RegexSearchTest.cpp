/*
 * Checks pf::Regex. A compiled pattern's firstMatch returns the leftmost match anywhere in the
 * text, or nullopt, and matching is case sensitive. The static firstMatch compiles and searches in
 * one call and returns nullopt when the pattern does not compile.
 */
#include "platform/foundation/Regex.h"

#include <gtest/gtest.h>

using pf::Regex;

TEST(RegexSearch, FindsTheFirstMatchAnywhereInTheText)
{
    // Every case below runs against this one compiled pattern.
    const auto code = Regex::compile(R"(<respCode>\d*</respCode>)");
    ASSERT_TRUE(code);
    const struct {
        QString text;
        std::optional<QString> found;
    } cases[] = {
        {"<r><respCode>0000</respCode></r>", "<respCode>0000</respCode>"},
        {"<respCode>0001</respCode><respCode>0000</respCode>", "<respCode>0001</respCode>"}, // first only
        {"<respCode></respCode>", "<respCode></respCode>"},
        {"<RespCode>0000</RespCode>", std::nullopt}, // case counts
        {"<respCode>00x0</respCode>", std::nullopt},
        {"", std::nullopt},
        {"中文<respCode>１２</respCode>", "<respCode>１２</respCode>"}, // ICU digits, UTF-16 positions
    };
    for (const auto &c : cases)
        EXPECT_EQ(code->firstMatch(c.text), c.found) << c.text.toStdString();
    EXPECT_EQ(Regex::firstMatch("ab12cd", "[0-9]+"), "12");
    EXPECT_EQ(Regex::firstMatch("ab", "("), std::nullopt); // a pattern that does not compile
}
