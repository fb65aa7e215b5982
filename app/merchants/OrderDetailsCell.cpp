/*
 * Builds an item row from a wrapping 200-point title and a right-aligned 85-point side label.
 * setItem sizes the title to its text and returns the row height for that text.
 */
#include "app/merchants/OrderDetailsCell.h"

#include "platform/ui/ViewProps.h"

OrderDetailsCell::OrderDetailsCell() : pf::TableViewCell(Style::Default, kIdentifier)
{
    setFrame(QRectF(0, 0, 320, 35));
    setSelectionStyle(SelectionStyle::None);
    m_lblTitle = pf::add(contentView(), new pf::Label(QRectF(15, 7, 200, 21)),
                         {.background = pf::Color::clear(), .font = pf::Font::systemFont(14)});
    m_lblTitle->setNumberOfLines(0);
    m_lblSub = pf::add(
        contentView(), new pf::Label(QRectF(220, 7, 85, 21)),
        {.background = pf::Color::clear(), .font = pf::Font::systemFont(15), .alignment = Qt::AlignRight});
}

// For example, a title that fits to 42 points gets a 42-point frame and a row of 56. A one-line
// title measuring 18 keeps the 21-point frame and gets a row of 35.
qreal OrderDetailsCell::setItem(const QString &title, const QString &sub)
{
    m_lblTitle->setText(title);
    const qreal fitted = m_lblTitle->sizeThatFits(QSizeF(200, 0)).height();
    // The title never gets shorter than its 21-point starting frame.
    const qreal height = fitted > 21 ? fitted : 21;
    m_lblTitle->setFrame(QRectF(15, 7, 200, height));
    m_lblSub->setText(sub);
    return height > 21 ? height + 14 : 35;
}
