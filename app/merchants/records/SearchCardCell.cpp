/*
 * Lays out the row's four parts at fixed points on a 320 by 68 frame: the picture on the left, the
 * name and the short text beside it, and the member mark in the top right. The header's accessors
 * hand these parts to the screens that fill them in.
 */
#include "app/merchants/records/SearchCardCell.h"

#include "app/common/AppStyle.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ViewProps.h"

SearchCardCell::SearchCardCell(const QString &reuseIdentifier)
    : pf::TableViewCell(Style::Default, reuseIdentifier)
{
    setFrame(QRectF(0, 0, 320, 68));
    pf::View *content = contentView();
    // The picture is 86 by 54, with a 7-point gap above and below: 7 + 54 + 7 = 68.
    m_contentImg = pf::add(content, new NetImageView(QRectF(10, 7, 86, 54)));
    m_contentImg->setPlaceholderImage(pf::Image::named(QStringLiteral("cardImage_no_bg.png")));
    m_nameLbl = pf::add(content, new pf::Label(QRectF(106, 6, 170, 20)),
                        {.background = pf::Color::clear(),
                         .textColor = pf::Color::black(),
                         .font = pf::Font::systemFont(15)});
    m_introLbl = pf::add(
        content, new pf::Label(QRectF(106, 28, 200, 35)),
        {.background = pf::Color::clear(), .textColor = pf::Color::darkGray(), .font = AppFont::tiny()});
    // The mark starts hidden. Cells are reused, so a screen that shows the mark for a member must
    // also hide it again for rows that are not members.
    m_markLbl = pf::add(content, new pf::ImageView(QRectF(280, 6, 30, 16)), {.hidden = true});
    m_markLbl->setImage(pf::Image::named(QStringLiteral("search_card_member.png")));
}
