/*
 * Lays out one payment-detail row as a left name label and a right-aligned amount label. Their
 * text, colours and the row background are set together by `setStrNum`, which reads the heading
 * flag and name stored before it is called.
 */
#include "app/propertyfee/PayLogCell.h"

#include "platform/ui/Label.h"
#include "platform/ui/ViewProps.h"

PayLogCell::PayLogCell() : pf::TableViewCell(Style::Default, kIdentifier)
{
    setSelectionStyle(SelectionStyle::None);
    m_lblName = pf::add(contentView(), new pf::Label(QRectF(15, 10, 150, 20)),
                        {.background = pf::Color::clear(), .font = pf::Font::systemFont(14)});
    m_lblNum = pf::add(
        contentView(), new pf::Label(QRectF(165, 10, 130, 20)),
        {.background = pf::Color::clear(), .font = pf::Font::systemFont(14), .alignment = Qt::AlignRight});
}

// Heading rows get a light grey background and the bare amount in black. Item rows get a clear
// background, "元" after the amount and grey text, so "12.50" shows as "12.50元".
void PayLogCell::setStrNum(const QString &num)
{
    m_strNum = num;
    // The name is only pushed to its label here, so a `setStrName` after this call leaves the old
    // name showing.
    m_lblName->setText(m_strName);
    if (m_isFirst) {
        contentView()->setBackgroundColor(pf::Color::lightGray());
        m_lblNum->setText(num);
    } else {
        contentView()->setBackgroundColor(pf::Color::clear());
        m_lblNum->setText(num + QStringLiteral("元"));
    }
    const pf::Color color = m_isFirst ? pf::Color::black() : pf::Color::gray();
    m_lblName->setTextColor(color);
    m_lblNum->setTextColor(color);
}
