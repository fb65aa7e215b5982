// Text comparisons the app's helpers share.
#pragma once

#include <QString>

namespace pf {

class Text {
public:
    // Without blanks and line ends (tab, Unicode spaces, LF, VT, FF, CR, U+0085, U+2028, U+2029) at
    // either end.
    static QString trimmed(const QString &text) { return text.trimmed(); }
    // Whether the lower-case form of `text` holds the lower-case form of `part`. An empty `part` is
    // never found.
    static bool containsIgnoringCase(const QString &text, const QString &part);
};

} // namespace pf
