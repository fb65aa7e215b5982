// Measures text for labels and layouts. Every measurement in the view layer goes through the shared
// measurer, so a test can put fixed metrics in its place.
#pragma once

#include "platform/ui/Font.h"

#include <QSizeF>
#include <QString>
#include <memory>

namespace pf {

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;

    // The size of `text` laid out within `limit` (a zero or negative extent means unlimited): word-wrapped
    // at the limit's width when `wrap` is set, and cut to `maxLines` lines when that is above 0. The
    // answer never exceeds the limit.
    virtual QSizeF measure(const QString &text, const Font &font, QSizeF limit, bool wrap = true,
                           int maxLines = 0) const;

    // Single-line width of `text`.
    qreal width(const QString &text, const Font &font) const;
    // Height of `text` word-wrapped at `width`.
    qreal heightForWidth(const QString &text, const Font &font, qreal width) const;

    static const TextMeasurer &shared();
    // Installs another measurer (tests); null restores the font-metrics one.
    static void setShared(std::unique_ptr<TextMeasurer> measurer);
};

} // namespace pf
