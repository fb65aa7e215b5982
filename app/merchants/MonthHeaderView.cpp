/*
 * Builds the tappable month band for the month-grouped lists: a full-width label inside a view
 * that runs the given action on a tap.
 */
#include "app/merchants/MonthHeaderView.h"

#include "platform/ui/Label.h"
#include "platform/ui/ViewProps.h"

namespace monthheader {

pf::View *make(const QString &text, qreal fontSize, std::function<void()> tapped)
{
    auto *header = new pf::View(QRectF(0, 0, 320, 25));
    // The label ignores touches, so a tap anywhere on the band reaches the band's own tap action.
    pf::add(header, new pf::Label(QRectF(0, 0, 320, 25), text),
            {.background = pf::Color::hex(QStringLiteral("#DCEEEF")),
             .textColor = pf::Color::darkGray(),
             .font = pf::Font::systemFont(fontSize),
             .alignment = Qt::AlignCenter,
             .interaction = false});
    header->addTapAction(std::move(tapped));
    return header;
}

} // namespace monthheader
