/*
 * Lays out a row of a card's message list, 320 wide and one row height tall. The top line holds
 * the kind's icon and name, with the date set to the right. Below it are the message text and a
 * join button to the right of the text. The cell only builds and exposes these subviews; whoever
 * shows the row fills them.
 */
#include "app/merchants/CardMsgCell.h"

#include "app/common/AppStyle.h"
#include "app/views/SelectedBgView.h"
#include "platform/ui/ViewProps.h"

CardMsgCell::CardMsgCell() : pf::TableViewCell(Style::Default, kIdentifier)
{
    setFrame(QRectF(0, 0, 320, kRowHeight));
    pf::View *content = contentView();
    m_IVKind = pf::add(content, new pf::ImageView(QRectF(10, 6, 22, 22)));
    m_lblKind = pf::add(content, new pf::Label(QRectF(38, 6, 120, 22)),
                        {.background = pf::Color::clear(), .font = pf::Font::boldSystemFont(14)});
    m_lblDate = pf::add(content, new pf::Label(QRectF(190, 6, 118, 22)),
                        {.background = pf::Color::clear(),
                         .textColor = AppColor::secondaryText(),
                         .font = pf::Font::systemFont(12),
                         .alignment = Qt::AlignRight});
    m_lblContent = pf::add(content, new pf::Label(QRectF(10, 34, 230, 22)),
                           {.background = pf::Color::clear(),
                            .textColor = AppColor::secondaryText(),
                            .font = pf::Font::systemFont(13)});
    // The join button starts hidden, so a row shows it only when its filler turns it on.
    m_btnIsJoin = pf::add(content, new pf::Button(QRectF(248, 32, 60, 24)),
                          {.background = AppColor::brand(),
                           .textColor = pf::Color::whiteColor(),
                           .font = pf::Font::systemFont(13),
                           .cornerRadius = 4,
                           .hidden = true});
    // The selection background takes the content view's size as it is at construction.
    setSelectedBackgroundView(new SelectedBgView(content->bounds()));
}
