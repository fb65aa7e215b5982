#include "app/home/ActivityItemCell.h"

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"

ActivityItemCell::ActivityItemCell(const QRectF &frame) : pf::CollectionViewCell(frame)
{
    m_itemImage = new NetImageView(QRectF(QPointF(), frame.size()));
    m_itemImage->setPlaceholderImage(pf::Image::named(QStringLiteral("cardImage_no_bg.png")));
    contentView()->addSubview(m_itemImage);
    m_lblTitle = new pf::Label;
    m_lblTitle->setFont(pf::Font::systemFont(16));
    m_lblTitle->setTextColor(pf::Color::black());
    m_lblTitle->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    contentView()->addSubview(m_lblTitle);
    m_subTitle = new pf::Label;
    m_subTitle->setFont(pf::Font::systemFont(13));
    m_subTitle->setTextColor(pf::Color::gray());
    m_subTitle->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    contentView()->addSubview(m_subTitle);
}

void ActivityItemCell::layoutSubviews()
{
    pf::CollectionViewCell::layoutSubviews();
    const QSizeF size = contentView()->bounds().size();
    m_itemImage->setFrame(QRectF(QPointF(), size));
    m_lblTitle->setFrame(QRectF(5, 5, size.width(), 15));
    m_subTitle->setFrame(QRectF(5, m_lblTitle->frame().bottom() + 5, size.width(), 10));
}
