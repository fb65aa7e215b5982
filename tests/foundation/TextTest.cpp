/*
 * Checks the foundation text helpers through their public calls: case-insensitive search and
 * Unicode trimming, percent encoding and decoding, Base64 and hex, whole-text regular expressions,
 * pinyin initials, hex digests, a shared seeded random source, and counting or cutting text by the
 * characters a reader sees. Each test feeds literal inputs and compares them with fixed expected
 * strings, so any change in a helper's output form shows up as a mismatch. The random source is a
 * shared instance, so its seeding in one test reaches every later user of it.
 */
#include "platform/foundation/Text.h"

#include "platform/foundation/Digest.h"
#include "platform/foundation/Encoding.h"
#include "platform/foundation/Pinyin.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/Regex.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

using pf::Digest;
using pf::Encoding;
using pf::Pinyin;
using pf::Regex;
using pf::Text;

TEST(Text, ContainsIgnoresCaseOnBothSides)
{
    // Case folding applies to the needle as well as the text, so "wORLD" matches "World".
    EXPECT_TRUE(Text::containsIgnoringCase("Hello World", "wORLD"));
    EXPECT_TRUE(Text::containsIgnoringCase("where?", "?"));
    // Letters outside ASCII fold too, so the upper-case umlaut text contains its lower-case
    // prefix.
    EXPECT_TRUE(Text::containsIgnoringCase(QString::fromUtf8("ÄRGER"), QString::fromUtf8("ärg")));
    // A needle longer than the text is never found.
    EXPECT_FALSE(Text::containsIgnoringCase("abc", "abcd"));
    // An empty needle is reported as not contained.
    EXPECT_FALSE(Text::containsIgnoringCase("abc", ""));
    // Trimming strips Unicode whitespace as well as ASCII: the line separator, ideographic space
    // and next-line character at the ends go along with tab, CR and LF, while the inner space
    // stays.
    EXPECT_EQ(Text::trimmed(QString::fromUtf8("\u2028\t a b \r\n\u3000\u0085")), QString("a b"));
}

TEST(Encoding, PercentEncodesUtf8LeavingOnlyUnreservedCharacters)
{
    // Only letters, digits and "-", ".", "_" and "~" pass through. The space becomes %20 rather
    // than "+", and the CJK character becomes its three UTF-8 bytes in upper-case hex.
    EXPECT_EQ(Encoding::percentEncode(QString::fromUtf8("a b+c/中~-._")),
              QString("a%20b%2Bc%2F%E4%B8%AD~-._"));
    // With no extra characters allowed, every reserved delimiter is escaped, and so is "%" itself.
    EXPECT_EQ(Encoding::percentEncode("!*'();:@&=+$,/?%#[]"),
              QString("%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D"));
    // The second argument lists characters that are kept as they are, here the path and query
    // separators, so only the value is escaped.
    EXPECT_EQ(Encoding::percentEncode(QString::fromUtf8("/1.0/unit?a=中"), "/?="),
              QString("/1.0/unit?a=%E4%B8%AD"));
}

TEST(Encoding, PercentDecodesUtf8AndRefusesWhatIsNot)
{
    // By default "+" stays a plus.
    EXPECT_EQ(Encoding::percentDecode("a%20b+c"), QString("a b+c"));
    // With the flag set, a literal "+" decodes to a space, as in form data.
    EXPECT_EQ(Encoding::percentDecode("a%20b+c", true), QString("a b c"));
    // Lower-case hex digits are accepted.
    EXPECT_EQ(Encoding::percentDecode("%e4%b8%ad"), QString::fromUtf8("中"));
    // An escaped plus stays a plus even with the flag on, because the flag acts only on a literal
    // "+".
    EXPECT_EQ(Encoding::percentDecode("%2B", true), QString("+"));
    // Each of these yields no value: a non-hex escape, "%" at the end, a one-digit escape, a
    // cut-off UTF-8 sequence, and a byte that is not valid UTF-8.
    for (const char *bad : {"%zz", "50%", "%4", "%E4%B8", "%FF"})
        EXPECT_FALSE(Encoding::percentDecode(bad)) << bad;
}

TEST(Encoding, Base64AndHex)
{
    // The length is given explicitly so that the leading zero byte stays in the array.
    const QByteArray bytes("\x00\xffphoto", 7);
    EXPECT_EQ(Encoding::base64(bytes), QString("AP9waG90bw=="));
    EXPECT_EQ(Encoding::fromBase64("AP9waG90bw=="), bytes);
    // A character outside the Base64 alphabet makes decoding fail instead of being skipped.
    EXPECT_FALSE(Encoding::fromBase64("AP9w$G90"));
    // Hex output is lower case, two digits per byte, with no separators.
    EXPECT_EQ(Encoding::hex(bytes), QString("00ff70686f746f"));
}

TEST(Regex, MatchesTheWholeTextWithUnicodeDigits)
{
    const auto mobile = Regex::compile(R"(^((13[0-9])|(15[^4,\D])|(18[0,0-9]))\d{8}$)");
    // ASSERT stops the test here if compiling fails, because the loop below dereferences the
    // result.
    ASSERT_TRUE(mobile);
    struct Case {
        const char *text;
        bool matches;
    };
    // The cases cover each allowed prefix, a third digit that is not allowed after 15 and after 1,
    // one digit too few, and a trailing newline, which a whole-text match must not accept before
    // "$".
    const Case cases[] = {
        {"13800138000", true},
        {"15900138000", true},
        {"15400138000", false},
        {"17000138000", false},
        {"1380013800", false},
        {"13800138000\n", false},
        {"138００１３８０００", true},     // full-width digits are digits
        {"１３８００１３８０００", false}, // but not the literal "13"
    };
    for (const Case &c : cases)
        EXPECT_EQ(mobile->matchesWhole(QString::fromUtf8(c.text)), c.matches) << c.text;

    // This pattern has no anchors, so matchesWhole itself must require the match to span the
    // entire text, and the trailing space in the next case makes it fail.
    const QString email = R"([A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,4})";
    EXPECT_TRUE(Regex::matchesWhole("li.lei@example.com", email));
    EXPECT_FALSE(Regex::matchesWhole("li.lei@example.com ", email));
    // A run of 14 or 17 digits, then a final digit or x in either case.
    EXPECT_TRUE(Regex::matchesWhole("44010619900101123x", R"(^(\d{14}|\d{17})(\d|[xX])$)"));
}

TEST(Regex, ReportsPatternsItCannotCompile)
{
    QString error;
    // The unbalanced parenthesis fails to compile, and the error text is filled in through the
    // out-parameter.
    EXPECT_FALSE(Regex::compile("(13[0-9]", &error));
    EXPECT_FALSE(error.isEmpty());
    // The static helper reports no match, rather than failing, when its pattern cannot compile.
    EXPECT_FALSE(Regex::matchesWhole("(13", "(13[0-9]"));
}

TEST(Pinyin, GivesTheInitialOfTheFirstCharacter)
{
    struct Case {
        const char *name;
        const char *initial;
    };
    // Only the first character's initial is given. Latin letters come back upper case, a leading
    // digit is returned as it is, and empty text gives empty text.
    const Case cases[] = {{"张三", "Z"}, {"中", "Z"},   {"李雷", "L"}, {"阿", "A"},
                          {"谢", "X"},   {"anna", "A"}, {"7号", "7"},  {"", ""}};
    for (const Case &c : cases)
        EXPECT_EQ(Pinyin::firstInitial(QString::fromUtf8(c.name)), QString(c.initial)) << c.name;

    // The single-character form returns lower case, unlike firstInitial.
    EXPECT_EQ(Pinyin::initial(u'张'), 'z');
    EXPECT_EQ(Pinyin::initial(0x9FA6), '#'); // the last ideograph has no Mandarin reading
    // Outside the ideograph range a code unit gives its low byte.
    EXPECT_EQ(Pinyin::initial(0x3041), '\x41');
}

TEST(Pinyin, IsSafeFromSeveralThreads)
{
    // Each thread writes only its own slot of results, so the vector needs no lock, and joining
    // every thread before checking makes their writes visible.
    std::vector<std::thread> threads;
    std::vector<QString> results(4);
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&results, i] { results[i] = Pinyin::firstInitial(QString::fromUtf8("李")); });
    for (auto &thread : threads)
        thread.join();
    for (const QString &result : results)
        EXPECT_EQ(result, QString("L"));
}

TEST(Digest, HexDigestsInTheirFixedForms)
{
    // The digest of empty input fixes the lower-case, 32-digit form.
    EXPECT_EQ(Digest::md5Hex(""), QString("d41d8cd98f00b204e9800998ecf8427e"));
    // The request signature of a known path, key and secret.
    EXPECT_EQ(Digest::md5Hex("/1.0/customer?key=123456&ts=1400000000&ve=1.0.0&secret=abcdEFGH12345678"),
              QString("c6463b5f340dc2fb29a3b083c6d80143"));
    // Only the bytes before a zero byte count.
    EXPECT_EQ(Digest::md5Hex(QString::fromUtf8("abc\0def", 7)), QString("900150983cd24fb0d6963f7d28e17f72"));
    EXPECT_EQ(Digest::sha1Hex("abc"), QString("a9993e364706816aba3e25717850c26c9cd0d89d"));
    EXPECT_EQ(Digest::sha256Hex("abc"),
              QString("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    // The grouped form is upper case, with its 64 hex digits split into groups of
    // 8-4-4-4-12-12-4-4-4-8 by dashes.
    EXPECT_EQ(Digest::sha256Grouped("abc"),
              QString("BA7816BF-8F01-CFEA-4141-40DE5DAE2223-B00361A39617-7A9C-B410-FF61-F20015AD"));
}

TEST(Random, RepeatsItsSequenceWhenSeeded)
{
    // The instance is shared, so the seed set here carries over to any later use in the same
    // process.
    pf::Random &random = pf::Random::shared();
    random.seed(42);
    const quint32 first[] = {random.next(), random.next(), random.bounded(10)};
    random.seed(42);
    // Seeding again with the same value replays the same draws, the bounded one included.
    const quint32 again[] = {random.next(), random.next(), random.bounded(10)};
    EXPECT_TRUE(std::equal(std::begin(first), std::end(first), std::begin(again)));
    EXPECT_LT(first[2], 10u);
    // A bound of zero gives zero rather than failing.
    EXPECT_EQ(random.bounded(0), 0u);
    // Leaves the shared generator off the fixed seed for whatever uses it next.
    random.reseedFromSystem();
}

TEST(Text, CountsAndCutsCharactersAsAPersonSeesThem)
{
    struct Case {
        QString text;
        qsizetype count;
        qsizetype keep;
        QString kept;
    };
    // Each case gives the text, its character count, how many characters to keep, and what
    // remains. The emoji counts as one character although it takes two UTF-16 units, so keeping 10
    // of "1391234567😀" drops it whole instead of splitting the pair.
    const Case cases[] = {
        {"13912345678", 11, 4, "1391"},
        {"1391234567😀", 11, 11, "1391234567😀"},
        {"1391234567😀", 11, 10, "1391234567"},
        {"12😀34", 5, 3, "12😀"},
        {"e\u0301t\u00e9", 3, 1, "e\u0301"}, // a letter with a combining accent is one
        {"🇨🇳12", 3, 1, "🇨🇳"},                // so is a flag
        {"", 0, 4, ""},
    };
    for (const Case &c : cases) {
        // Labels any failure in this iteration with the text under test.
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(Text::characterCount(c.text), c.count);
        EXPECT_EQ(Text::leftCharacters(c.text, c.keep), c.kept);
    }
}
