#include "app/merchants/CardDetailHeaderView.h"

#include "app/common/AppStyle.h"
#include "platform/ui/ViewProps.h"

CardDetailHeaderView::CardDetailHeaderView(const QRectF &frame) : pf::View(frame)
{
    setBackgroundColor(pf::Color::clear());
    m_topView = pf::add(this, new pf::View(bounds()), {.background = pf::Color::clear()});
    m_imgPromotion = pf::add(m_topView, new pf::ImageView(QRectF(0, 0, 320, 40)),
                             {.background = pf::Color::rgb255(255, 244, 229)});
    m_lblPromotion = pf::add(m_topView, new pf::Label(QRectF(10, 0, 300, 40)),
                             {.background = pf::Color::clear(),
                              .textColor = pf::Color::rgb255(255, 102, 0),
                              .font = pf::Font::systemFont(14)});
    m_lblPromotion->setNumberOfLines(0);
    m_contentView =
        pf::add(m_topView, new pf::View(QRectF(0, 40, 320, 142)), {.background = pf::Color::whiteColor()});
    m_lblTopLine =
        pf::add(m_contentView, new pf::Label(QRectF(0, 0, 320, 1)), {.background = AppColor::listBorder()});
    m_lblTitle = pf::add(m_contentView, new pf::Label(QRectF(10, 8, 150, 22), QStringLiteral("商家最新消息")),
                         {.background = pf::Color::clear(), .font = pf::Font::boldSystemFont(15)});
    m_lblBadge = pf::add(m_contentView, new BadgeLabel(QRectF(160, 8, 110, 22)));
    m_lblBadge->setStyle(0);
    m_lblBadge->setText(QStringLiteral("0"));
    m_lblBadge->setTextColor(pf::Color::whiteColor());
    m_lblBadge->setFont(pf::Font::systemFont(14));
    m_lblBadge->setHidden(true);
    m_imgLogo = pf::add(m_contentView, new NetImageView(QRectF(10, 40, 80, 80)));
    m_imgLogo->setPlaceholderImage(pf::Image::named(QStringLiteral("contentIamge_no_bg.png")));
    m_imgLogo->setClipsToBounds(true);
    m_lblMsg = pf::add(m_contentView, new pf::Label(QRectF(100, 40, 188, 80)),
                       {.background = pf::Color::clear(),
                        .textColor = AppColor::bodyText(),
                        .font = pf::Font::systemFont(14)});
    m_lblMsg->setNumberOfLines(0);
    m_lblMsg->setUserInteractionEnabled(true);
    m_imgArrow = pf::add(m_contentView, new pf::ImageView(QRectF(296, 74, 12, 12)));
    m_imgArrow->setImage(pf::Image::named(QStringLiteral("arrow_right.png")));
}
