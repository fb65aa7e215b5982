/*
 * Builds the coupon detail header. A white top view fills the header and holds the value, title,
 * counts and details. A grey merchant block, 65 high, starts at y 102. setDetails and setAddress
 * measure their text; any height beyond one line moves the parts below down and grows both the
 * header and its top view. fill calls both before handing the header to the table.
 */
#include "app/merchants/CouponHeaderView.h"

#include "app/common/AppStyle.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/ViewProps.h"

#include <cmath>

namespace {

// These buttons only display counts, so interaction is off.
pf::Button *headerCountButton(pf::View *parent, qreal x)
{
    auto *button = pf::add(parent, new pf::Button(QRectF(x, 52, 100, 20)),
                           {.background = pf::Color::clear(),
                            .textColor = AppColor::secondaryText(),
                            .font = pf::Font::systemFont(13)});
    button->setUserInteractionEnabled(false);
    return button;
}

} // namespace

CouponHeaderView::CouponHeaderView(const QRectF &frame) : pf::View(frame)
{
    setClipsToBounds(true);
    // The top view matches the header's size, and grow keeps it matched, so content beyond the
    // header is clipped.
    m_topView =
        pf::add(this, new pf::View(QRectF(QPointF(), frame.size())), {.background = pf::Color::whiteColor()});
    m_topView->setClipsToBounds(true);
    m_amountLbl = pf::add(m_topView, new pf::Label(QRectF(10, 8, 90, 40)),
                          {.background = pf::Color::clear(),
                           .textColor = pf::Color::hex(QStringLiteral("#D02E09")),
                           .font = pf::Font::boldSystemFont(28)});
    m_couponTitleLBl = pf::add(m_topView, new pf::Label(QRectF(105, 16, 170, 22)),
                               {.background = pf::Color::clear(), .font = pf::Font::boldSystemFont(16)});
    m_couponTypeImg = pf::add(m_topView, new pf::ImageView(QRectF(276, 0, 44, 44)), {.hidden = true});
    m_usedBtn = headerCountButton(m_topView, 10);
    m_unuseBtn = headerCountButton(m_topView, 110);
    m_expireBtn = headerCountButton(m_topView, 210);
    m_couponContentLbl = pf::add(m_topView, new pf::Label(QRectF(10, 76, 300, kLineHeight)),
                                 {.background = pf::Color::clear(),
                                  .textColor = AppColor::secondaryText(),
                                  .font = pf::Font::systemFont(13)});
    // Zero means unlimited lines; setDetails sets the height the text needs.
    m_couponContentLbl->setNumberOfLines(0);

    m_shopView = pf::add(m_topView, new pf::View(QRectF(0, 102, 320, 65)),
                         {.background = pf::Color::hex(QStringLiteral("#F7F7F7"))});
    m_shopNameLbl = pf::add(m_shopView, new pf::Label(QRectF(10, 6, 220, 20)),
                            {.background = pf::Color::clear(), .font = pf::Font::boldSystemFont(14)});
    m_shopAddrLbl = pf::add(m_shopView, new pf::Label(QRectF(10, 30, 220, kLineHeight)),
                            {.background = pf::Color::clear(),
                             .textColor = AppColor::secondaryText(),
                             .font = pf::Font::systemFont(13)});
    m_shopAddrLbl->setNumberOfLines(0);
    m_shopTelBtn = pf::add(m_shopView, new pf::Button(QRectF(240, 12, 36, 36)));
    m_shopTelBtn->setImage(pf::Image::named(QStringLiteral("coupons_tel.png")));
    m_shopTelBtn->setTitle(QStringLiteral("电话"));
    m_shopTelBtn->setTitleColor(AppColor::brand());
    m_shopDetailsBtn = pf::add(m_shopView, new pf::Button(QRectF(278, 12, 36, 36)));
    m_shopDetailsBtn->setTitle(QStringLiteral("商家"));
    m_shopDetailsBtn->setTitleColor(AppColor::brand());
    m_lastLine =
        pf::add(m_shopView, new pf::View(QRectF(0, 64, 320, 1)), {.background = AppColor::listBorder()});
}

// Measures at the label's width with an effectively unbounded height, rounded up. For example,
// 40.3 becomes 41, which gives 41 − 21 = 20 extra.
qreal CouponHeaderView::extraHeight(pf::Label *label)
{
    const qreal needed =
        std::ceil(pf::TextMeasurer::shared()
                      .measure(label->text(), label->font(), QSizeF(label->frame().width(), 100000))
                      .height());
    return needed > kLineHeight ? needed - kLineHeight : 0;
}

// Grows the header and its top view together so the clip area follows the new height.
void CouponHeaderView::grow(qreal by)
{
    QRectF own = frame();
    own.setHeight(own.height() + by);
    setFrame(own);
    m_topView->setFrame(QRectF(QPointF(), own.size()));
}

void CouponHeaderView::setDetails(const QString &contents)
{
    m_couponContentLbl->setText(contents);
    const qreal d = extraHeight(m_couponContentLbl);
    // If the text fits in one line, nothing moves.
    if (d <= 0)
        return;
    QRectF label = m_couponContentLbl->frame();
    label.setHeight(kLineHeight + d);
    m_couponContentLbl->setFrame(label);
    // Longer details push the whole merchant block down by the extra height.
    m_shopView->setFrame(m_shopView->frame().translated(0, d));
    grow(d);
}

void CouponHeaderView::setAddress(const QString &address)
{
    m_shopAddrLbl->setText(address);
    const qreal d = extraHeight(m_shopAddrLbl);
    if (d <= 0)
        return;
    QRectF label = m_shopAddrLbl->frame();
    label.setHeight(kLineHeight + d);
    m_shopAddrLbl->setFrame(label);
    // A longer address grows the merchant block itself and moves its bottom line. With d = 20 the
    // block goes from 65 to 85, the line from y 64 to 84, and the header from 167 to 187.
    QRectF shop = m_shopView->frame();
    shop.setHeight(shop.height() + d);
    m_shopView->setFrame(shop);
    m_lastLine->setFrame(m_lastLine->frame().translated(0, d));
    grow(d);
}
