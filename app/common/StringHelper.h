// Text operations the whole app uses (trimming, masking, validation, search-text splitting, version names).
// Each takes the text it works on as its first argument; a null QString stands for a missing text.
#pragma once

#include <QJsonObject>
#include <QString>

class StringHelper {
public:
    static QString substringFrom(const QString &text, int start, int end);
    // The index just after the first match of `find` at or after `start`, or -1.
    static int indexOf(const QString &text, const QString &find, int start);
    static QString trim(const QString &text);
    static bool startsWith(const QString &text, const QString &prefix);
    static bool containsString(const QString &text, const QString &find);
    static QString urlEncode(const QString &text);
    static QString sha1(const QString &text);
    static bool isEmail(const QString &text);
    static bool isMobileNumber(const QString &text);
    static bool validateIdentityCard(const QString &text);
    // {"topic": [...], "member": [...], "keyword": [...]} of a search text where "@" marks members and "#"
    // marks topics.
    static QJsonObject separatedByJinAndAnte(const QString &text);
    static QString handleMobile(const QString &text);
    static QString pickUpPinYingName(const QString &text);
    static bool isNumText(const QString &text);
    static bool complyWithTheRulesOfImage(const QString &text);
    static int judgePositiveIntegerNumberOfDigits(const QString &text);
    static QString handleVersionName(const QString &text);
};
