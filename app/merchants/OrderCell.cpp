/*
 * Builds the row used by the order list: four transparent labels on the content view of a
 * 320-point-wide row that is kRowHeight tall. The order number and total sit on the top line; the
 * time and state sit on the line below.
 */
#include "app/merchants/OrderCell.h"

#include "app/common/AppStyle.h"
#include "app/views/SelectedBgView.h"
#include "platform/ui/ViewProps.h"

OrderCell::OrderCell() : pf::TableViewCell(Style::Default, kIdentifier)
{
    setFrame(QRectF(0, 0, 320, kRowHeight));
    pf::View *content = contentView();
    m_numLbl = pf::add(content, new pf::Label(QRectF(15, 10, 190, 22)),
                       {.background = pf::Color::clear(), .font = pf::Font::boldSystemFont(15)});
    // The total's label ends at x 305 (205 + 100), the same right edge as the state label (195 +
    // 110), so both right-aligned texts line up.
    m_amountLbl = pf::add(content, new pf::Label(QRectF(205, 10, 100, 22)),
                          {.background = pf::Color::clear(),
                           .textColor = pf::Color::hex("#D02E09"),
                           .font = pf::Font::boldSystemFont(16),
                           .alignment = Qt::AlignRight});
    m_dateLbl = pf::add(content, new pf::Label(QRectF(15, 40, 180, 20)),
                        {.background = pf::Color::clear(),
                         .textColor = AppColor::secondaryText(),
                         .font = pf::Font::systemFont(13)});
    // The label starts with the "状态：" caption and keeps it until a caller sets its text.
    m_statusLbl = pf::add(content, new pf::Label(QRectF(195, 40, 110, 20), QStringLiteral("状态：")),
                          {.background = pf::Color::clear(),
                           .textColor = AppColor::brand(),
                           .font = pf::Font::systemFont(13),
                           .alignment = Qt::AlignRight});
    // The selected background takes the content view's bounds as they are right after setFrame.
    setSelectedBackgroundView(new SelectedBgView(content->bounds()));
}
