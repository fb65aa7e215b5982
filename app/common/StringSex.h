// Gender names and the values the server stores for them: "男" is "1", anything else "2".
#pragma once

#include <QString>

class StringSex {
public:
    static QString tranformNameToValue(const QString &text);
    static QString tranformValueToName(const QString &text);
};
