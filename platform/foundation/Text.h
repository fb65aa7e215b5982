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

    // Characters as a person sees them (grapheme clusters): an emoji, a letter with its accents or a
    // flag counts once, however many UTF-16 units it takes.
    static qsizetype characterCount(const QString &text);
    // The first `count` characters, never splitting one.
    static QString leftCharacters(const QString &text, qsizetype count);
};

} // namespace pf
