// Text with runs of font and colour over UTF-16 ranges, and a spacing added between its lines. A label
// given one draws each run in its own font and colour; characters outside every run take the label's own.
#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

#include <QList>
#include <QString>
#include <optional>

namespace pf {

class AttributedString {
public:
    struct Run {
        int start = 0;
        int length = 0;
        std::optional<Font> font;
        std::optional<Color> color;
        bool operator==(const Run &other) const = default;
    };

    AttributedString() = default;
    explicit AttributedString(const QString &text) : m_text(text) {}

    const QString &string() const { return m_text; }
    int length() const { return int(m_text.size()); }

    // Ranges are cut to the text; an empty range adds nothing. A later run wins where runs overlap.
    void addFont(int start, int length, const Font &font);
    void addColor(int start, int length, const Color &color);
    const QList<Run> &runs() const { return m_runs; }

    // Points added between two lines (not above the first or below the last).
    qreal lineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(qreal spacing) { m_lineSpacing = spacing; }

    // The font and colour at a UTF-16 index, `base` where no run sets one.
    Font fontAt(int index, const Font &base) const;
    Color colorAt(int index, const Color &base) const;

    bool operator==(const AttributedString &other) const = default;

private:
    void addRun(int start, int length, std::optional<Font> font, std::optional<Color> color);

    QString m_text;
    QList<Run> m_runs;
    qreal m_lineSpacing = 0;
};

} // namespace pf
