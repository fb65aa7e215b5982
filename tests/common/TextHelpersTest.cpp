/*
 * Pins the app's small text and value helpers to exact results for fixed inputs. They cover
 * emptiness of reply values, reply values read as text and entries read by kind. They also cover
 * phone, email, identity-card and image-name checks, digit counts and shown versions, and search
 * text split into keywords, members and topics. The rest are gender names and values, amounts in
 * capital characters, hex colours and widened button touch areas.
 */
#include "app/common/DictionaryAccessors.h"
#include "app/common/ISNull.h"
#include "app/common/MoneyConvert.h"
#include "app/common/ReplyText.h"
#include "app/common/StringHelper.h"
#include "app/common/StringSex.h"
#include "app/common/Utility.h"
#include "platform/ui/Button.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

TEST(ISNullTest, OnlyVisibleTextAndNonEmptyContainersCount)
{
    const QJsonObject reply =
        QJsonDocument::fromJson(R"({"zero":0,"five":5,"yes":true,"null":null,"blank":" \n\t",
        "text":"0","list":[1],"empty":[],"map":{"a":1},"none":{}})")
            .object();
    // Numbers and booleans count as nil, as null, blank text and empty containers do; an absent
    // key gives an undefined value, which counts too.
    for (const char *empty : {"zero", "five", "yes", "null", "blank", "empty", "none", "absent"})
        EXPECT_TRUE(ISNull::isNilOfSender(reply.value(empty))) << empty;
    for (const char *full : {"text", "list", "map"})
        EXPECT_FALSE(ISNull::isNilOfSender(reply.value(full))) << full;
    // A null QString and a QVariant holding a number are nil as well; only the QVariant of
    // non-empty text is not.
    EXPECT_TRUE(ISNull::isNilOfSender(QString()));
    EXPECT_TRUE(ISNull::isNilOfSender(QVariant(3)));
    EXPECT_FALSE(ISNull::isNilOfSender(QVariant(QStringLiteral("x"))));
}

// A reply value read as text: the "%@" form, a missing value as no text (left out of a form) or as the
// empty text (sent), and, for readers of single values, arrays and objects as missing too.
TEST(ReplyTextTest, TheFormatRuleWithMissingValuesAsNoTextOrAsEmpty)
{
    const QJsonObject reply =
        QJsonDocument::fromJson(R"({"int":12,"real":3.5,"whole":12.0,"yes":true,"text":" a ","null":null,
        "list":[1,"b"],"map":{"k":1}})")
            .object();
    struct Case {
        const char *key;
        const char *text;   // null: no text
        const char *scalar; // with arrays and objects as missing
    };
    // The whole real 12.0 is expected as "12" and true as "1".
    const Case cases[] = {
        {"int", "12", "12"},
        {"real", "3.5", "3.5"},
        {"whole", "12", "12"},
        {"yes", "1", "1"},
        {"text", " a ", " a "},
        {"null", nullptr, nullptr},
        {"absent", nullptr, nullptr},
        {"list", R"([1,"b"])", nullptr},
        {"map", R"({"k":1})", nullptr},
    };
    using RT = ReplyText;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        const QString text = RT::of(reply, c.key);
        // QString equality treats null and empty text as equal, so only these isNull checks tell
        // missing from empty.
        EXPECT_EQ(text.isNull(), c.text == nullptr);
        EXPECT_EQ(text, QString::fromUtf8(c.text));
        const QString sent = RT::of(reply, c.key, RT::Missing::Empty);
        EXPECT_FALSE(sent.isNull());
        EXPECT_EQ(sent, QString::fromUtf8(c.text));
        // With containers as missing, the list and the map give null text just as the null and
        // absent entries do.
        const QString scalar = RT::of(reply, c.key, RT::Missing::Null, RT::Containers::Missing);
        EXPECT_EQ(scalar.isNull(), c.scalar == nullptr);
        EXPECT_EQ(scalar, QString::fromUtf8(c.scalar));
        // optional has a value exactly where the default reading gives text, containers included.
        EXPECT_EQ(RT::optional(reply.value(c.key)).has_value(), c.text != nullptr);
    }
}

TEST(DictionaryAccessorsTest, EntriesOnlyOfTheirOwnKind)
{
    const QJsonObject reply =
        QJsonDocument::fromJson(R"({"n":3,"t":"3","b":false,"o":{},"a":[],"z":null})").object();
    // A boolean is read as a number but the text "3" is not; null is no string, and an object is
    // no array.
    EXPECT_TRUE(numberForKey(reply, "t").isUndefined());
    EXPECT_TRUE(stringForKey(reply, "n").isUndefined());
    EXPECT_EQ(numberForKey(reply, "n"), QJsonValue(3));
    EXPECT_EQ(numberForKey(reply, "b"), QJsonValue(false));
    EXPECT_TRUE(dictionaryForKey(reply, "o").isObject());
    EXPECT_TRUE(arrayForKey(reply, "a").isArray());
    EXPECT_TRUE(stringForKey(reply, "z").isUndefined());
    EXPECT_TRUE(arrayForKey(reply, "o").isUndefined());
}

TEST(StringHelperTest, MobileNumbers)
{
    // The prefixes 138, 150 and 180 pass while 154 and 170 fail, and both 10 and 12 characters
    // fail.
    const std::pair<QString, bool> cases[] = {
        {"13812345678", true},   {"15012345678", true},
        {"15412345678", false},  {"18012345678", true},
        {"17012345678", false},  {"1381234567", false},
        {"138123456789", false}, {"１３８１２３４５６７８", false},
        {"13８12345678", false}, {"1381234567８", true}, // any decimal digit counts after the prefix
    };
    for (const auto &[text, valid] : cases)
        EXPECT_EQ(StringHelper::isMobileNumber(text), valid) << text.toStdString();
    // Eleven digits keep their first three and last four around four stars; four characters or
    // fewer come back unchanged, while "12345" becomes "****5".
    EXPECT_EQ(StringHelper::handleMobile("13812345678"), "138****5678");
    EXPECT_EQ(StringHelper::handleMobile("1234"), "1234");
    EXPECT_EQ(StringHelper::handleMobile("12345"), "****5");
}

TEST(StringHelperTest, OtherValidations)
{
    EXPECT_TRUE(StringHelper::isEmail("a.b@c.com"));
    EXPECT_FALSE(StringHelper::isEmail("a@b"));
    EXPECT_TRUE(StringHelper::validateIdentityCard("44010619900101123X"));
    EXPECT_FALSE(StringHelper::validateIdentityCard("4401061990010112"));
    EXPECT_TRUE(StringHelper::complyWithTheRulesOfImage("a/b/photo.JPEG"));
    EXPECT_FALSE(StringHelper::complyWithTheRulesOfImage("photo.gif"));
    // Empty but non-null text counts as numeric, and so do inner and trailing blanks.
    for (const char *numeric : {"123", "", "1 2", "12 \n"})
        EXPECT_TRUE(StringHelper::isNumText(numeric)) << numeric;
    EXPECT_FALSE(StringHelper::isNumText("1a2"));
    EXPECT_FALSE(StringHelper::isNumText(" 12 ")); // blanks outside the digits stay
    // Unlike the empty text above, the null text is not numeric.
    EXPECT_FALSE(StringHelper::isNumText(QString()));
}

TEST(StringHelperTest, NumbersAndVersions)
{
    // Surrounding blanks and the minus sign are not counted, and "0" has one digit.
    EXPECT_EQ(StringHelper::judgePositiveIntegerNumberOfDigits(" 0 "), 1);
    EXPECT_EQ(StringHelper::judgePositiveIntegerNumberOfDigits("1200"), 4);
    EXPECT_EQ(StringHelper::judgePositiveIntegerNumberOfDigits("-35"), 2);
    // In these pairs a dotted version whose leading number is above 2 loses 2 from it, as 3.1.2
    // gives 1.1.2 and 12.0.1 gives 10.0.1. "2.5" and the undotted "10" come back as given.
    const std::pair<QString, QString> versions[] = {
        {"3.1.2", "1.1.2"}, {"2.5", "2.5"}, {"5.0", "3.0"}, {"10", "10"}, {"12.0.1", "10.0.1"}};
    for (const auto &[version, shown] : versions)
        EXPECT_EQ(StringHelper::handleVersionName(version), shown);
}

TEST(StringHelperTest, TextOperations)
{
    EXPECT_EQ(StringHelper::indexOf("abcabc", "bc", 2), 6);
    EXPECT_EQ(StringHelper::indexOf("abcabc", "x", 0), -1);
    // Start and end are indices with the end left out: characters 1 and 2 of "abcdef".
    EXPECT_EQ(StringHelper::substringFrom("abcdef", 1, 3), "bc");
    EXPECT_TRUE(StringHelper::containsString("Why?", "?"));
    // The match ignores case.
    EXPECT_TRUE(StringHelper::containsString("ABC", "bC"));
    EXPECT_TRUE(StringHelper::startsWith("abc", "ab"));
    EXPECT_FALSE(StringHelper::startsWith("a", "ab"));
    // Space, "&", "/" and each UTF-8 byte of "é" are percent-encoded, and the digests are
    // lowercase hex.
    EXPECT_EQ(StringHelper::urlEncode("a b&c/é"), "a%20b%26c%2F%C3%A9");
    EXPECT_EQ(StringHelper::sha1("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // The result is the upper-case pinyin initial of the first character, and a Latin first letter
    // is upper-cased.
    EXPECT_EQ(StringHelper::pickUpPinYingName("张三"), "Z");
    EXPECT_EQ(StringHelper::pickUpPinYingName("anna"), "A");
    EXPECT_EQ(StringHelper::pickUpPinYingName(""), "");
}

TEST(StringHelperTest, SplitsKeywordsMembersAndTopics)
{
    const auto split = [](const QString &text) { return StringHelper::separatedByJinAndAnte(text); };
    const auto list = [](std::initializer_list<const char *> items) {
        QJsonArray array;
        for (const char *item : items)
            array.append(QString::fromUtf8(item));
        return QJsonValue(array);
    };
    // Text after "@" is a member, and text after "#" is a topic only when a closing "#" follows.
    // The unclosed "#c" thus counts as a keyword beside "a".
    EXPECT_EQ(split("a@b#c"),
              (QJsonObject{{"keyword", list({"a", "c"})}, {"member", list({"b"})}, {"topic", list({})}}));
    EXPECT_EQ(split("a@b#c#"),
              (QJsonObject{{"keyword", list({"a"})}, {"member", list({"b"})}, {"topic", list({"c"})}}));
    // The repeated member "x" appears once.
    EXPECT_EQ(split("@x @x#t#t#"),
              (QJsonObject{{"keyword", list({})}, {"member", list({"x"})}, {"topic", list({"t"})}}));
    EXPECT_EQ(split("  "), (QJsonObject{{"keyword", list({})}, {"member", list({})}, {"topic", list({})}}));
}

TEST(StringSexTest, GenderNamesAndValues)
{
    // Names are trimmed before matching, but text that names nothing comes back untrimmed.
    EXPECT_EQ(StringSex::tranformNameToValue(" 男 "), "1");
    EXPECT_EQ(StringSex::tranformNameToValue("女"), "2");
    EXPECT_EQ(StringSex::tranformNameToValue("  "), "  ");
    EXPECT_EQ(StringSex::tranformValueToName("2"), "女");
    EXPECT_EQ(StringSex::tranformValueToName("1"), "男");
    EXPECT_EQ(StringSex::tranformValueToName(""), "");
}

TEST(MoneyConvertTest, CapitalAmounts)
{
    // Amounts are spelled to the fen, with every lower place named even when zero. Amounts under
    // one yuan use 元 and the others 圆. 0.004 rounds to nothing, 10.995 is expected as eleven yuan,
    // and the text "20.1元" is read without its 元.
    const std::pair<QVariant, QString> cases[] = {
        {1234.56, "壹仟贰佰叁拾肆圆伍角陆分"},
        {100, "壹佰零拾零圆零角零分"},
        {0.5, "零元伍角零分"},
        {0.004, "零元零角零分"},
        {10.995, "壹拾壹圆零角零分"},
        {QStringLiteral("20.1元"), "贰拾零圆壹角零分"},
        {-3, "负叁圆零角零分"},
        {1.5e19, "壹仟伍佰零拾零亿零仟零佰零拾零万零仟零佰零拾零亿零仟零佰零拾零万零仟零佰零拾零圆零角零分"},
        // Amounts of 2^64 yuan and more cannot be spelled: the empty text.
        {2e19, ""},
        {9.9e19, ""},
        {1e25, ""},
        {-2e19, ""},
        {QStringLiteral("1e25"), ""},
    };
    for (const auto &[amount, capital] : cases)
        EXPECT_EQ(MoneyConvert::convertToCapitalMoney(amount), capital) << amount.toString().toStdString();
}

TEST(UtilityTest, ColoursFromHexText)
{
    // Six hex digits give an opaque colour after a "#" or "0X" prefix and trimmed blanks. Eight
    // digits put alpha first, so "#99000000" has alpha 0x99/255 = 0.6 and red 0.
    const pf::Color red = pf::Color::rgba(1, 0, 0, 1);
    EXPECT_EQ(Utility::colorWithHexString("#FF0000"), red);
    EXPECT_EQ(Utility::colorWithHexString(" ff0000\n"), red);
    EXPECT_EQ(Utility::colorWithHexString("0Xff0000"), red);
    const pf::Color translucent = Utility::colorWithHexString("#99000000");
    EXPECT_FLOAT_EQ(translucent.alpha(), float(0x99 / 255.0));
    EXPECT_FLOAT_EQ(translucent.red(), 0);
    EXPECT_FLOAT_EQ(Utility::colorWithHexString("#f6f6f6").green(), float(0xf6 / 255.0));
    // Only ASCII hexadecimal pairs count: full-width or other Unicode digits give the default.
    for (const char *fallback : {"#FFF", "99000000", "#GG0000", "", "#-10000", "#FF００００", "#FF٠٠٠٠"})
        EXPECT_EQ(Utility::colorWithHexString(QString::fromUtf8(fallback)), pf::Color::lightGray())
            << fallback;
    EXPECT_EQ(Utility::md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(UtilityTest, TouchAreaGrowsAroundTheButtonsCentre)
{
    // The frame's centre is (110, 205). Widening to 44 by 30 around it gives x = 110 − 22 = 88 and
    // y = 205 − 15 = 190.
    pf::Button button(QRectF(100, 200, 20, 10));
    Utility::resizeTouchableAreaForButton(&button, 44, 30);
    EXPECT_EQ(button.frame(), QRectF(88, 190, 44, 30));
    Utility::resizeTouchableAreaForButton(nullptr, 44, 30); // nothing to resize
}
