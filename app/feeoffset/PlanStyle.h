// Colours, images and the amount text the plan screens share.
#pragma once

#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

#include <QString>
#include <optional>

namespace PlanStyle {

inline pf::Color orange()
{
    return pf::Color::rgb255(255, 102, 0);
}
inline pf::Color background()
{
    return pf::Color::hex(QStringLiteral("#f6f6f6"));
}
inline pf::Color band()
{
    return pf::Color::hex(QStringLiteral("#dcdcdc"));
}

// "<amount>元" with the final "元" grey in "Helvetica-BoldOblique" at `yuanSize`; the number takes
// `numberFont` and `numberColor` when given, else the label's own.
pf::AttributedString amountWithSmallYuan(const QString &text, qreal yuanSize,
                                         const std::optional<pf::Font> &numberFont = std::nullopt,
                                         const std::optional<pf::Color> &numberColor = std::nullopt);

// `text` with the range of `part` (its first occurrence) in orange "HelveticaNeue" at `size`.
pf::AttributedString orangePart(const QString &text, const QString &part, qreal size);

// The notice of an empty list: a container at `top` under the title bar, full width, holding the orange
// text on a grey band 75 points high and a line under it.
pf::View *addNotice(pf::View *parent, qreal top, const QString &text);

// Shows `text` in `label`: attributed on system 6.0 and later, its plain text before.
void show(pf::Label *label, const pf::AttributedString &text);

} // namespace PlanStyle
