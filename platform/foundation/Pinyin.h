// Pinyin initials of Chinese characters, for grouping names by letter.
#pragma once

#include <QString>

namespace pf {

class Pinyin {
public:
    // For an ideograph from U+4E00 to U+9FA6: the lower-case first letter of its Mandarin reading ('#'
    // for the few that have none). For any other code unit: its low byte.
    static char initial(char16_t unit);
    // The initial of the text's first code unit in upper case, as a one-letter text; empty for an empty
    // text (or a code unit whose low byte is zero).
    static QString firstInitial(const QString &text);
};

} // namespace pf
