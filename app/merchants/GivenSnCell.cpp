/*
 * Builds the giveable-code row: code text and validity in two stacked labels, with a round tick at
 * the right.
 */
#include "app/merchants/GivenSnCell.h"

#include "app/common/AppStyle.h"
#include "platform/ui/ViewProps.h"

GivenSnCell::GivenSnCell() : pf::TableViewCell(Style::Default, kIdentifier)
{
    setFrame(QRectF(0, 0, 320, kRowHeight));
    setSelectionStyle(SelectionStyle::None);
    pf::View *content = contentView();
    m_snLbl = pf::add(content, new pf::Label(QRectF(15, 10, 240, 22)),
                      {.background = pf::Color::clear(), .font = pf::Font::boldSystemFont(15)});
    m_dateLbl = pf::add(content, new pf::Label(QRectF(15, 36, 240, 18)),
                        {.background = pf::Color::clear(),
                         .textColor = AppColor::secondaryText(),
                         .font = pf::Font::systemFont(12)});
    // A 30 by 30 button with corner radius 15 draws as a circle.
    m_checkBtn = pf::add(content, new pf::Button(QRectF(270, 17, 30, 30)),
                         {.background = pf::Color::whiteColor(),
                          .textColor = AppColor::brand(),
                          .font = pf::Font::boldSystemFont(18),
                          .cornerRadius = 15,
                          .borderWidth = 1,
                          .borderColor = AppColor::checkBorder()});
    // The mark shows only in the `Selected` state; the controller sets that state from the record.
    m_checkBtn->setTitle(QStringLiteral("✓"), pf::Control::Selected);
    m_checkBtn->setTitle(QString(), pf::Control::Normal);
    // The button takes no touches of its own, and ticking goes through the controller's row
    // selection.
    m_checkBtn->setUserInteractionEnabled(false);
}
