/*
 * Draws one tab button: its title colour and font, and a badge that stays hidden until a number is
 * set. The image is laid out centred at the top and the title below it. The badge is made once, on
 * first request, and the constructor requests it, so it is always a subview.
 */
#include "app/shell/tabbar/PVTabBarButton.h"

#include "app/common/AppStyle.h"

const pf::Color &PVTabBarButton::normalTitleColor()
{
    static const pf::Color color = AppColor::secondaryText();
    return color;
}

PVTabBarButton::PVTabBarButton(const QRectF &frame) : pf::Button(frame)
{
    setTitleColor(normalTitleColor());
    setContentHorizontalAlignment(Qt::AlignHCenter);
    setFont(AppFont::tiny());
    setAdjustsImageWhenHighlighted(false);
    addSubview(badgeValueView());
}

PVTabBarButton *PVTabBarButton::getTabBarItemWithModel(const PVTabBarItemModel &model)
{
    auto *button = new PVTabBarButton(QRectF(0, 0, kSize, kSize));
    button->configItemWithItemModel(model);
    return button;
}

void PVTabBarButton::configItemWithItemModel(const PVTabBarItemModel &model)
{
    if (!model.itemTitle.isEmpty())
        setTitle(model.itemTitle);
    if (!model.itemImageName.isEmpty())
        setImage(pf::Image::named(model.itemImageName));
}

pf::Button *PVTabBarButton::badgeValueView()
{
    if (!m_badge) {
        // The badge's right edge, 31.2 + 7.8, meets the right edge of the 39-point button.
        m_badge = new pf::Button(QRectF(31.2, 0, 7.8, 7.8));
        m_badge->setBackgroundImage(pf::Image::named(QStringLiteral("bubble_icon.png")));
        m_badge->setTitleColor(pf::Color::whiteColor());
        m_badge->setFont(pf::Font::systemFont(0));
        m_badge->setHidden(true);
        m_badge->setAdjustsImageWhenHighlighted(false);
    }
    return m_badge;
}

void PVTabBarButton::setItemBadgeNumber(int number)
{
    pf::Button *badge = badgeValueView();
    // Any non-zero number shows the badge, and a negative one shows with its minus sign.
    if (number == 0) {
        badge->setHidden(true);
        return;
    }
    badge->setHidden(false);
    badge->setTitle(QString::number(number));
}

QRectF PVTabBarButton::titleRectForContentRect(const QRectF &contentRect) const
{
    // The title starts below the normal-state image plus the gap: with a 24-point image it begins
    // at y 29 and, in a 39-point content rect, is 10 points high.
    const qreal imageHeight = imageForState(Normal).size().height();
    return {0, imageHeight + kTitleGap, contentRect.width(), contentRect.height() - imageHeight - kTitleGap};
}

QRectF PVTabBarButton::imageRectForContentRect(const QRectF &contentRect) const
{
    const QSizeF image = imageForState(Normal).size();
    // The image keeps its own size and is centred across the button: a 24-wide image in 39 points
    // starts at x 7.5.
    return {(contentRect.width() - image.width()) / 2, 0, image.width(), image.height()};
}
