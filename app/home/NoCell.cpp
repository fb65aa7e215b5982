/*
 * Shows one fixed picture in an empty-state row; each layout pass stretches the image view over
 * the whole content view, and the picture sits centred at its own size.
 */
#include "app/home/NoCell.h"

#include "platform/ui/Image.h"

NoCell::NoCell(Style style, const QString &reuseIdentifier) : pf::TableViewCell(style, reuseIdentifier)
{
    setup();
}

void NoCell::setup()
{
    m_noDataImageView = new pf::ImageView(pf::Image::named(QStringLiteral("home_no_card_bg2.png")));
    m_noDataImageView->setContentMode(pf::ImageView::ContentMode::Center);
    contentView()->addSubview(m_noDataImageView);
}

void NoCell::layoutSubviews()
{
    pf::TableViewCell::layoutSubviews();
    // The frame is reset on every layout, so the image view follows the content view's current
    // size.
    m_noDataImageView->setFrame(QRectF(QPointF(), contentView()->bounds().size()));
}
