/*
 * Builds a 320×44 cell whose single label, inset 12 at each side, wraps over as many lines as it
 * needs.
 */
#include "app/merchants/Cell5.h"

#include "platform/ui/ViewProps.h"

Cell5::Cell5() : pf::TableViewCell(Style::Default, kIdentifier)
{
    setFrame(QRectF(0, 0, 320, 44));
    m_lblContent = pf::add(contentView(), new pf::Label(QRectF(12, 4, 296, 36)),
                           {.background = pf::Color::clear(), .font = pf::Font::systemFont(14)});
    m_lblContent->setNumberOfLines(0);
}
