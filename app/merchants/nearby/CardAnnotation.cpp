/*
 * Builds the callout for one merchant's pin: a "详情" button and arrow, a name and address from
 * `NearbyCallout::fill`, and a telephone row. The callout's height comes from the row's position.
 * Without a card, the row is built but nothing is filled, and `finish` is not called.
 */
#include "app/merchants/nearby/CardAnnotation.h"

#include "app/merchants/nearby/NearbyMerchantOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

CardAnnotation::CardAnnotation(const QSizeF &size, const std::shared_ptr<SurroundingCard> &card)
    : NearbyCallout(size, 120)
{
    // The button and its 13-point arrow sit at the right of the top row, starting at x 127 and x
    // 167.
    auto *details = new pf::Button(QRectF(127, 0, 60, 30));
    details->setBackgroundColor(pf::Color::clear());
    details->setTitle(QStringLiteral("详情"));
    details->setTitleColor(pf::Color::rgb255(121, 109, 199));
    details->setContentHorizontalAlignment(Qt::AlignLeft);
    details->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { goToCardDetail(); });
    addSubview(details);
    auto *arrow = new pf::ImageView(QRectF(167, 7.5, 13, 15));
    arrow->setImage(pf::Image::named(QStringLiteral("surrounding_arrow_right")));
    addSubview(arrow);

    m_telView = new pf::View(QRectF(0, 65, 192, 30));
    m_telView->setBackgroundColor(pf::Color::clear());
    addCaption(m_telView, QRectF(5, 0, 50, 30), QStringLiteral("电话："));
    m_tel = new pf::Label(QRectF(60, 0, 120, 30));
    m_tel->setFont(pf::Font::systemFont(14));
    m_telView->addSubview(m_tel);
    addSubview(m_telView);

    if (!card)
        return;
    m_card = card;
    fill(replyrecord::text(card->name), replyrecord::text(card->address));
    m_tel->setText(replyrecord::text(card->tel));
    // The telephone row is moved up to 5 points above the bottom of the address, and the callout
    // ends 15 points below that row.
    m_telView->setFrame(QRectF(0, address()->frame().bottom() - 5, 192, 30));
    finish(m_telView->frame().bottom() + 15);
}

void CardAnnotation::goToCardDetail()
{
    // Passes the stored card, which may be empty, and the navigation controller set by the owner,
    // to the opener.
    nearbymerchant::open(m_card, m_navigationController);
}
