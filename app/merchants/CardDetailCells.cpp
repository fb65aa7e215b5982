#include "app/merchants/CardDetailCells.h"

#include "app/common/AppStyle.h"
#include "platform/ui/ViewProps.h"

namespace {

pf::Label *detailLabel(pf::View *parent, const QRectF &frame, const pf::Font &font,
                       const pf::Color &colour = AppColor::bodyText())
{
    return pf::add(parent, new pf::Label(frame),
                   {.background = pf::Color::clear(), .textColor = colour, .font = font});
}

pf::Button *mapButton(pf::View *parent, const QRectF &frame)
{
    auto *button = pf::add(parent, new pf::Button(frame));
    button->setImage(pf::Image::named(QStringLiteral("btn_cardMap.png")));
    return button;
}

} // namespace

Cell1::Cell1() : pf::TableViewCell(Style::Default, kIdentifier)
{
    setSelectionStyle(SelectionStyle::None);
    setFrame(QRectF(0, 0, 320, 100));
    pf::View *content = contentView();
    m_lblName = detailLabel(content, QRectF(10, 8, 200, 22), pf::Font::boldSystemFont(15));
    m_imgCall = pf::add(content, new pf::ImageView(QRectF(240, 8, 70, 21)));
    m_imgCall->setUserInteractionEnabled(true);
    m_lblTel =
        detailLabel(content, QRectF(245, 8, 60, 21), pf::Font::systemFont(14), pf::Color::whiteColor());
    detailLabel(content, QRectF(10, 40, 60, 21), pf::Font::systemFont(14), AppColor::secondaryText())
        ->setText(QStringLiteral("地址："));
    m_lblAddress = detailLabel(content, QRectF(75, 40, 200, 21), pf::Font::systemFont(14));
    m_lblAddress->setNumberOfLines(0);
    m_btnMap = mapButton(content, QRectF(280, 40, 30, 30));
}

Cell2::Cell2() : pf::TableViewCell(Style::Default, kIdentifier)
{
    setSelectionStyle(SelectionStyle::None);
    setFrame(QRectF(0, 0, 320, 80));
    pf::View *content = contentView();
    m_imgIntroBG =
        pf::add(content, new pf::ImageView(QRectF(8, 8, 68, 64)), {.background = AppColor::fieldBorder()});
    m_imgIntro = pf::add(content, new NetImageView(QRectF(10, 10, 64, 60)));
    m_imgIntro->setPlaceholderImage(pf::Image::named(QStringLiteral("contentIamge_no_bg.png")));
    m_lblShopName = detailLabel(content, QRectF(90, 14, 220, 24), pf::Font::boldSystemFont(16));
    m_lblShopNo =
        detailLabel(content, QRectF(90, 44, 220, 20), pf::Font::systemFont(13), AppColor::secondaryText());
}

Cell3::Cell3() : pf::TableViewCell(Style::Default, kIdentifier)
{
    setSelectionStyle(SelectionStyle::None);
    setFrame(QRectF(0, 0, 320, 40));
    pf::View *content = contentView();
    m_lblName =
        detailLabel(content, QRectF(10, 9, 60, 22), pf::Font::systemFont(15), AppColor::secondaryText());
    m_lblContent = detailLabel(content, QRectF(75, 9, 210, 22), pf::Font::boldSystemFont(15));
    m_imgArrow = pf::add(content, new pf::ImageView(QRectF(296, 14, 12, 12)));
    m_imgArrow->setImage(pf::Image::named(QStringLiteral("arrow_right.png")));
    m_lblBadge = pf::add(content, new BadgeLabel(QRectF(258, 10, 20, 20)));
    m_lblBadge->setStyle(0);
    m_lblBadge->setText(QStringLiteral("0"));
    m_lblBadge->setTextColor(pf::Color::whiteColor());
    m_lblBadge->setFont(pf::Font::systemFont(12));
    m_lblBadge->setHidden(true);
}

Cell4::Cell4() : pf::TableViewCell(Style::Default, kIdentifier)
{
    setSelectionStyle(SelectionStyle::None);
    setFrame(QRectF(0, 0, 320, 40));
    pf::View *content = contentView();
    m_lblName =
        detailLabel(content, QRectF(10, 9, 60, 21), pf::Font::systemFont(15), AppColor::secondaryText());
    m_imgCall = pf::add(content, new pf::ImageView(QRectF(240, 9, 70, 21)));
    m_imgCall->setUserInteractionEnabled(true);
    m_lblContent = detailLabel(content, QRectF(75, 9, 200, 21), pf::Font::systemFont(14));
    m_lblContent->setNumberOfLines(0);
    m_btnMap = mapButton(content, QRectF(280, 5, 30, 30));
}
