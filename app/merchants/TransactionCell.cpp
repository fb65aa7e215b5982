/*
 * Builds the two-label transaction row and lays it out. resetLayout restores a one-line value 195
 * points wide. A reused cell needs this after fitContent has widened the value to 205 points and
 * let it wrap to its fitted height.
 */
#include "app/merchants/TransactionCell.h"

#include "app/common/AppStyle.h"
#include "platform/ui/ViewProps.h"

TransactionCell::TransactionCell() : pf::TableViewCell(Style::Default, kIdentifier)
{
    setFrame(QRectF(0, 0, 320, 35));
    setSelectionStyle(SelectionStyle::None);
    m_nameLbl = pf::add(contentView(), new pf::Label,
                        {.background = pf::Color::clear(),
                         .textColor = AppColor::secondaryText(),
                         .font = pf::Font::systemFont(15)});
    m_contentLbl = pf::add(contentView(), new pf::Label,
                           {.background = pf::Color::clear(), .font = pf::Font::systemFont(15)});
    resetLayout();
}

void TransactionCell::resetLayout()
{
    m_nameLbl->setFrame(QRectF(10, 7, 100, 21));
    m_contentLbl->setFrame(QRectF(kValueX, 7, kValueWidth - 10, 21));
    m_contentLbl->setNumberOfLines(1);
}

qreal TransactionCell::fitContent(const QString &value)
{
    m_contentLbl->setNumberOfLines(0);
    m_contentLbl->setText(value);
    const qreal fitted = m_contentLbl->sizeThatFits(QSizeF(kValueWidth, 0)).height();
    // The height never falls below one 21-point line: a fitted 16 stays 21, and a fitted 60 gives
    // 60.
    const qreal height = fitted > 21 ? fitted : 21;
    m_contentLbl->setFrame(QRectF(kValueX, 7, kValueWidth, height));
    return height;
}
