#include "app/feeoffset/PlanStyle.h"

#include "platform/ui/Screen.h"

namespace PlanStyle {

pf::AttributedString amountWithSmallYuan(const QString &text, qreal yuanSize,
                                         const std::optional<pf::Font> &numberFont,
                                         const std::optional<pf::Color> &numberColor)
{
    pf::AttributedString attributed(text);
    const int last = attributed.length() - 1;
    if (last < 0)
        return attributed;
    if (numberFont)
        attributed.addFont(0, last, *numberFont);
    if (numberColor)
        attributed.addColor(0, last, *numberColor);
    attributed.addFont(last, 1, pf::Font::named(QStringLiteral("Helvetica-BoldOblique"), yuanSize));
    attributed.addColor(last, 1, pf::Color::gray());
    return attributed;
}

pf::AttributedString orangePart(const QString &text, const QString &part, qreal size)
{
    pf::AttributedString attributed(text);
    const int at = part.isEmpty() ? -1 : int(text.indexOf(part));
    if (at >= 0) {
        attributed.addFont(at, int(part.size()), pf::Font::named(QStringLiteral("HelveticaNeue"), size));
        attributed.addColor(at, int(part.size()), orange());
    }
    return attributed;
}

void show(pf::Label *label, const pf::AttributedString &text)
{
    if (!label)
        return;
    if (pf::Screen::systemVersionNumber() >= 6.0f)
        label->setAttributedText(text);
    else
        label->setText(text.string());
}

} // namespace PlanStyle
