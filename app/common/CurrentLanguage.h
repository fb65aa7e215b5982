// The interface language the user chose ("zh-Hans" or "ja"), kept under "currentLanguage", and its
// string table.
#pragma once

#include <QString>

namespace pf {
class LocalizedStrings;
}

class CurrentLanguage {
public:
    // The string table of the current language; none until `initUserLanguage` or `setLanguage` ran.
    static pf::LocalizedStrings *bundle();
    // Without a stored language: "ja" when the system's first language is Japanese, else "zh-Hans".
    static void initUserLanguage();
    static QString getPreferredLanguage();
    // The first of the system's preferred languages (of the default locale).
    static QString getSystemLanguage();
    static void setLanguage(const QString &language);
};
