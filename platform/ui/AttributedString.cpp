/*
 * Stores font and color runs over ranges of a string's characters, and answers per-index lookups
 * by scanning the runs in order over a base value.
 */
#include "platform/ui/AttributedString.h"

namespace pf {

void AttributedString::addRun(int start, int length, std::optional<Font> font, std::optional<Color> color)
{
    // Runs are clamped to the string: start 5 with length 10 on an 8-character string becomes 5 to
    // 8, length 3; ranges left empty are dropped.
    const int from = qBound(0, start, this->length());
    const int to = qBound(from, start + length, this->length());
    if (to <= from)
        return;
    m_runs.append(Run{from, to - from, std::move(font), std::move(color)});
}

void AttributedString::addFont(int start, int length, const Font &font)
{
    addRun(start, length, font, std::nullopt);
}

void AttributedString::addColor(int start, int length, const Color &color)
{
    addRun(start, length, std::nullopt, color);
}

Font AttributedString::fontAt(int index, const Font &base) const
{
    Font font = base;
    // The loop keeps the last match, so a later run wins over earlier ones covering the same
    // index.
    for (const Run &run : m_runs) {
        if (run.font && index >= run.start && index < run.start + run.length)
            font = *run.font;
    }
    return font;
}

Color AttributedString::colorAt(int index, const Color &base) const
{
    Color color = base;
    for (const Run &run : m_runs) {
        if (run.color && index >= run.start && index < run.start + run.length)
            color = *run.color;
    }
    return color;
}

} // namespace pf
