/*
 * Gathers small text helpers: substrings and searching, regular-expression checks, masking, pinyin
 * initials, digit counts and version rewriting. Most of them pass straight to the platform's text,
 * digest, encoding and regex routines.
 */
#include "app/common/StringHelper.h"

#include "platform/foundation/Digest.h"
#include "platform/foundation/Encoding.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/foundation/Pinyin.h"
#include "platform/foundation/Regex.h"
#include "platform/foundation/Text.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

namespace {

// Keeps only the first occurrence, so each name appears once in its list.
void appendOnce(QStringList &list, const QString &value)
{
    if (!list.contains(value))
        list.append(value);
}

} // namespace

QString StringHelper::substringFrom(const QString &text, int start, int end)
{
    // end is exclusive: ("abcdef", 1, 4) gives "bcd".
    return text.mid(start, end - start);
}

int StringHelper::indexOf(const QString &text, const QString &find, int start)
{
    // Returns the index just past the match, not its start: finding "lo" in "hello" from 0 gives
    // 5. A start outside 0 to size gives -1.
    if (start < 0 || start > text.size())
        return -1;
    const qsizetype at = text.indexOf(find, start);
    return at < 0 ? -1 : int(at + find.size());
}

QString StringHelper::trim(const QString &text)
{
    return text.trimmed();
}

bool StringHelper::startsWith(const QString &text, const QString &prefix)
{
    return text.size() >= prefix.size() && text.startsWith(prefix);
}

bool StringHelper::containsString(const QString &text, const QString &find)
{
    return pf::Text::containsIgnoringCase(text, find);
}

QString StringHelper::urlEncode(const QString &text)
{
    return pf::Encoding::percentEncode(text);
}

QString StringHelper::sha1(const QString &text)
{
    return pf::Digest::sha1Hex(text);
}

bool StringHelper::isEmail(const QString &text)
{
    return pf::Regex::matchesWhole(text, QStringLiteral("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}"));
}

bool StringHelper::isMobileNumber(const QString &text)
{
    // Accepts 11-digit numbers beginning with 13, with 15 except 154, or with 18, such as
    // "13812345678".
    return pf::Regex::matchesWhole(text, QStringLiteral("^((13[0-9])|(15[^4,\\D])|(18[0,0-9]))\\d{8}$"));
}

bool StringHelper::validateIdentityCard(const QString &text)
{
    // Accepts 15 or 18 characters, 14 or 17 digits and then a digit or an x in either case; no
    // check digit is computed.
    return pf::Regex::matchesWhole(text, QStringLiteral("^(\\d{14}|\\d{17})(\\d|[xX])$"));
}

QJsonObject StringHelper::separatedByJinAndAnte(const QString &text)
{
    QStringList keyword, member, topic;
    if (!text.trimmed().isEmpty()) {
        QString compact = text;
        // All spaces are dropped before splitting, so "@a b" gives the member "ab".
        compact.remove(QLatin1Char(' '));
        const bool startsWithMarker =
            compact.startsWith(QLatin1Char('@')) || compact.startsWith(QLatin1Char('#'));
        const bool endsWithHash = compact.endsWith(QLatin1Char('#'));
        const QStringList pieces = compact.split(QLatin1Char('@'), Qt::SkipEmptyParts);
        for (int i = 0; i < pieces.size(); ++i) {
            const QStringList parts = pieces[i].split(QLatin1Char('#'));
            // The text before each piece's first "#" is a member, except in the first piece of a
            // text that starts with neither "@" nor "#", where it is a keyword.
            appendOnce(startsWithMarker || i > 0 ? member : keyword, parts.first());
            for (int j = 1; j < parts.size(); ++j) {
                const bool lastOfAll = i == pieces.size() - 1 && j == parts.size() - 1;
                // Later "#" parts are topics, but the last part of the whole text is a keyword
                // unless the text ends with "#": "hi@bob#tag#" gives keyword hi, member bob, topic
                // tag.
                appendOnce(lastOfAll && !endsWithHash ? keyword : topic, parts[j]);
            }
        }
        // Empty names from adjacent or trailing markers are removed only here, after appendOnce
        // may have added one.
        keyword.removeAll(QString());
        member.removeAll(QString());
        topic.removeAll(QString());
    }
    // A blank text reaches here with three empty arrays.
    const QJsonObject result{{QStringLiteral("topic"), QJsonArray::fromStringList(topic)},
                             {QStringLiteral("member"), QJsonArray::fromStringList(member)},
                             {QStringLiteral("keyword"), QJsonArray::fromStringList(keyword)}};
    pf::log("dic = %@", QString::fromUtf8(QJsonDocument(result).toJson(QJsonDocument::Compact)));
    return result;
}

QString StringHelper::handleMobile(const QString &text)
{
    if (text.size() < 5)
        return text;
    QString masked = text;
    // Masks 4 characters near the middle: for "13812345678" the mask starts at (11 − 4) / 2 = 3,
    // giving "138****5678".
    return masked.replace((text.size() - 4) / 2, 4, QStringLiteral("****"));
}

QString StringHelper::pickUpPinYingName(const QString &text)
{
    return pf::Pinyin::firstInitial(text);
}

bool StringHelper::isNumText(const QString &text)
{
    if (text.isNull())
        return false;
    // Strips the leading and trailing runs of digits and answers whether what remains is blank.
    // "123" and "12 34" are true, and so is an empty non-null text, while "1a2" is false.
    qsizetype start = 0, end = text.size();
    while (start < end && text.at(start).isDigit())
        ++start;
    while (end > start && text.at(end - 1).isDigit())
        --end;
    return text.mid(start, end - start).trimmed().isEmpty();
}

bool StringHelper::complyWithTheRulesOfImage(const QString &text)
{
    // Only the text after the last dot counts, in any case: "a.PNG" passes, "a.png.txt" fails.
    const QString extension = QFileInfo(text).suffix().toLower();
    return extension == QLatin1String("jpg") || extension == QLatin1String("jpeg") ||
           extension == QLatin1String("png");
}

int StringHelper::judgePositiveIntegerNumberOfDigits(const QString &text)
{
    qint64 value = pf::intValue(text.trimmed());
    // The sign is dropped and the digits are counted by repeated division by 10: 0 gives 1, and
    // -123 gives 3.
    value = value < 0 ? -value : value;
    int digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

QString StringHelper::handleVersionName(const QString &text)
{
    if (!text.contains(QLatin1Char('.')))
        return text;
    QStringList parts = text.split(QLatin1Char('.'));
    const int major = pf::intValue(parts.first());
    // Only the first component changes: a major of 3 or more loses 2, so "5.1.0" becomes "3.1.0"
    // while "2.4" stays as it is.
    parts[0] = QString::number(major < 3 ? major : major - 2);
    return parts.join(QLatin1Char('.'));
}
