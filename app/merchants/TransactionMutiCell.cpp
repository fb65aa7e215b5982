/*
 * Builds a 35-point row that cannot be selected, holding two title and value label pairs: the left
 * pair at x 10 and 76, the right pair at x 165 and 231, each label 21 points high at y 7.
 */
#include "app/merchants/TransactionMutiCell.h"

#include "app/common/AppStyle.h"
#include "platform/ui/ViewProps.h"

TransactionMutiCell::TransactionMutiCell() : pf::TableViewCell(Style::Default, kIdentifier)
{
    setFrame(QRectF(0, 0, 320, 35));
    setSelectionStyle(SelectionStyle::None);
    // Titles use the secondary text colour; values keep the label's default colour. Both use the
    // 15-point system font on a clear background.
    const auto title = [this](const QRectF &frame) {
        return pf::add(contentView(), new pf::Label(frame),
                       {.background = pf::Color::clear(),
                        .textColor = AppColor::secondaryText(),
                        .font = pf::Font::systemFont(15)});
    };
    const auto value = [this](const QRectF &frame) {
        return pf::add(contentView(), new pf::Label(frame),
                       {.background = pf::Color::clear(), .font = pf::Font::systemFont(15)});
    };
    m_lNameLbl = title(QRectF(10, 7, 64, 21));
    m_lContentLbl = value(QRectF(76, 7, 84, 21));
    m_rNameLbl = title(QRectF(165, 7, 64, 21));
    m_rContentLbl = value(QRectF(231, 7, 84, 21));
}
