#include "app/home/ActivityItemCell.h"

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace {

QRectF lineAround(const QRectF &box, const pf::Font &font)
{
    const qreal line = std::max(box.height(), std::ceil(QFontMetricsF(font.toQFont()).lineSpacing()));
    return QRectF(box.left(), box.center().y() - line / 2, box.width(), line);
}

} // namespace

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
    // The title takes the box (5, 5, width, 15) and the subtitle the box 5 points under it, 10 high. A
    // line of their fonts is taller than the box: each label keeps its box's centre and gets the height
    // of its line, so the text shows whole.
    const QRectF title = lineAround(QRectF(5, 5, size.width(), 15), m_lblTitle->font());
    m_lblTitle->setFrame(title);
    m_subTitle->setFrame(lineAround(QRectF(5, 5 + 15 + 5, size.width(), 10), m_subTitle->font()));
}
