/*
 * Counts and cuts texts by user-visible characters with QTextBoundaryFinder, and matches parts
 * ignoring case.
 */
#include "platform/foundation/Text.h"

#include <QTextBoundaryFinder>

namespace pf {

bool Text::containsIgnoringCase(const QString &text, const QString &part)
{
    return !part.isEmpty() && text.toLower().contains(part.toLower());
}

qsizetype Text::characterCount(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    // Each boundary after the start ends one character, so an empty text counts 0.
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

QString Text::leftCharacters(const QString &text, qsizetype count)
{
    if (count <= 0)
        return QString(QLatin1String(""));
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype seen = 0;
    qsizetype end = 0;
    while (seen < count) {
        const qsizetype next = finder.toNextBoundary();
        // With fewer characters than asked for, the whole text comes back. For "e" plus a
        // combining accent plus "x", asked for 1, the cut falls at 2 and keeps the accent.
        if (next == -1)
            return text;
        end = next;
        ++seen;
    }
    return text.left(end);
}

} // namespace pf
