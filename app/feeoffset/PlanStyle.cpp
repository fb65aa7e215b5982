/*
 * Builds the styled texts and the empty-list notice that the plan screens share. Attributed texts
 * are built here, and `show` decides whether a label gets that styling or only its plain string,
 * by system version. The notice is a full-width container that the caller places under the title
 * bar.
 */
#include "app/feeoffset/PlanStyle.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

namespace PlanStyle {

pf::AttributedString amountWithSmallYuan(const QString &text, qreal yuanSize,
                                         const std::optional<pf::Font> &numberFont,
                                         const std::optional<pf::Color> &numberColor)
{
    pf::AttributedString attributed(text);
    // The final character is taken to be "元", and everything before it is the number.
    const int last = attributed.length() - 1;
    // An empty text has no "元" to style, so it comes back unstyled.
    if (last < 0)
        return attributed;
    // The number range starts at 0 and is `last` units long. For "12.00元" (six units) that is
    // units 0 to 4, and "元" is unit 5.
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
    // An empty `part`, or one not found in `text`, leaves the text unstyled.
    const int at = part.isEmpty() ? -1 : int(text.indexOf(part));
    if (at >= 0) {
        attributed.addFont(at, int(part.size()), pf::Font::named(QStringLiteral("HelveticaNeue"), size));
        attributed.addColor(at, int(part.size()), orange());
    }
    return attributed;
}

pf::View *addNotice(pf::View *parent, qreal top, const QString &text)
{
    const QRectF screen = pf::Screen::bounds();
    // The container's height is the screen height minus the 64-point title area.
    auto *notice = pf::add(parent, new pf::View(QRectF(0, top, screen.width(), screen.height() - 64)),
                           {.background = pf::Color::clear()});
    pf::add(notice, new pf::Label(QRectF(0, 0, screen.width(), 75), text),
            {.background = band(),
             .textColor = orange(),
             .font = pf::Font::systemFont(14),
             .alignment = Qt::AlignHCenter});
    pf::add(notice, new pf::ImageView(QRectF(0, 75, screen.width(), 1)))
        ->setImage(pf::Image::named(QStringLiteral("line3.png")));
    return notice;
}

void show(pf::Label *label, const pf::AttributedString &text)
{
    if (!label)
        return;
    // Before system 6.0 the label only gets the plain string, so the fonts and colours are lost.
    if (pf::Screen::systemVersionNumber() >= 6.0f)
        label->setAttributedText(text);
    else
        label->setText(text.string());
}

} // namespace PlanStyle
