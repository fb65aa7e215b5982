/*
 * Builds one coupon-list row with a fixed layout, then fills it from a JSON coupon entry.
 * showEntry moves and resizes the text to fit whether or not the coupon has a picture. Because
 * cells are reused, it also resets which marks are shown. kindImageName is shared with the coupon
 * detail screen, so both pick the kind mark the same way.
 */
#include "app/merchants/CouponCell.h"

#include "app/common/AmountFormatter.h"
#include "app/common/AppStyle.h"
#include "app/common/StringHelper.h"
#include "app/merchants/records/ReplyRecord.h"
#include "app/views/SelectedBgView.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/ViewProps.h"

using replyrecord::text;

namespace {

// The count "buttons" only display text. User interaction is turned off so that a tap falls
// through to the row's selection.
pf::Button *countButton(pf::View *parent, qreal x)
{
    auto *button = pf::add(parent, new pf::Button(QRectF(x, 64, 70, 20)),
                           {.background = pf::Color::clear(),
                            .textColor = AppColor::secondaryText(),
                            .font = pf::Font::systemFont(12)});
    button->setUserInteractionEnabled(false);
    return button;
}

} // namespace

// Frames assume a 320-wide row. showEntry later changes the x and width of the title, details and
// value.
CouponCell::CouponCell() : pf::TableViewCell(Style::Default, kIdentifier)
{
    setFrame(QRectF(0, 0, 320, kRowHeight));
    pf::View *content = contentView();
    m_contentImg = pf::add(content, new NetImageView(QRectF(7, 7, 76, 76)));
    m_contentImg->setPlaceholderImage(pf::Image::named(QStringLiteral("contentIamge_no_bg.png")));
    m_contentImg->setClipsToBounds(true);
    m_titleLbl = pf::add(content, new pf::Label(QRectF(90, 6, 180, 22)),
                         {.background = pf::Color::clear(), .font = pf::Font::boldSystemFont(15)});
    m_contentLbl = pf::add(content, new pf::Label(QRectF(90, 30, 180, 30)),
                           {.background = pf::Color::clear(),
                            .textColor = AppColor::secondaryText(),
                            .font = pf::Font::systemFont(12)});
    m_contentLbl->setNumberOfLines(2);
    m_amountLbl = pf::add(content, new pf::Label(QRectF(90, 6, 60, 22)),
                          {.background = pf::Color::clear(),
                           .textColor = pf::Color::hex(QStringLiteral("#D02E09")),
                           .font = pf::Font::boldSystemFont(16),
                           .alignment = Qt::AlignRight});
    m_typeImg = pf::add(content, new pf::ImageView(QRectF(2, 2, 26, 26)), {.hidden = true});
    m_markImg = pf::add(content, new pf::ImageView(QRectF(240, 40, 44, 44)), {.hidden = true});
    m_usedBtn = countButton(content, 90);
    m_availableBtn = countButton(content, 165);
    m_overdueBtn = countButton(content, 240);
    setSelectedBackgroundView(new SelectedBgView(content->bounds()));
}

// An empty return means no mark; callers check isEmpty and leave the mark hidden.
QString CouponCell::kindImageName(const QJsonValue &isalliance)
{
    switch (pf::intValue(isalliance)) {
    case 2:
        return QStringLiteral("coupons_ticket.png");
    case 1:
        return QStringLiteral("coupons_alliance.png");
    default:
        return {};
    }
}

void CouponCell::showEntry(const QJsonObject &entry)
{
    // Both marks are hidden first because a reused cell may still show the previous entry's kind
    // mark.
    m_markImg->setHidden(true);
    m_typeImg->setHidden(true);
    const QString picture = text(entry.value(QLatin1String("imageurl")));
    const bool hasPicture = StringHelper::complyWithTheRulesOfImage(picture);
    m_contentImg->setHidden(!hasPicture);
    if (hasPicture)
        m_contentImg->setImageURL(QUrl(picture));
    // Without a picture the text starts at 7 with width 263. Its right edge stays at 270, the same
    // as 90 + 180 with a picture.
    const qreal x = hasPicture ? 90 : 7;
    const qreal wide = hasPicture ? 180 : 263;
    m_titleLbl->setFrame(QRectF(x, m_titleLbl->frame().y(), wide, m_titleLbl->frame().height()));
    m_contentLbl->setFrame(QRectF(x, m_contentLbl->frame().y(), wide, m_contentLbl->frame().height()));
    // The value sits at the row's right, after the title's width.
    const qreal amountWidth = hasPicture ? 60 : 143;
    // The value's right edge stays at 310. With a picture it spans 250–310, and without one it
    // spans 167–310.
    m_amountLbl->setFrame(
        QRectF(310 - amountWidth, m_amountLbl->frame().y(), amountWidth, m_amountLbl->frame().height()));

    m_titleLbl->setText(text(entry.value(QLatin1String("name"))));
    m_contentLbl->setText(text(entry.value(QLatin1String("contents"))));
    // The amount text is formatted with one decimal and a yen sign.
    m_amountLbl->setText(
        AmountFormatter::format(QStringLiteral("￥%.1f"), text(entry.value(QLatin1String("amount")))));
    const QString kind = kindImageName(entry.value(QLatin1String("isalliance")));
    if (!kind.isEmpty()) {
        m_typeImg->setImage(pf::Image::named(kind));
        m_typeImg->setHidden(false);
    }
    // The three counts are shown exactly as the entry's text gives them.
    m_usedBtn->setTitle(QStringLiteral("已用(%1)").arg(text(entry.value(QLatin1String("used")))));
    m_availableBtn->setTitle(QStringLiteral("可用(%1)").arg(text(entry.value(QLatin1String("unuse")))));
    m_overdueBtn->setTitle(QStringLiteral("过期(%1)").arg(text(entry.value(QLatin1String("expire")))));
}
