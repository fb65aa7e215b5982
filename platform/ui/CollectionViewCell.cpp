#include "platform/ui/CollectionViewCell.h"

namespace pf {

CollectionViewCell::CollectionViewCell(const QRectF &frame) : CollectionReusableView(frame)
{
    m_contentView = new View(QRectF(QPointF(), frame.size()));
    addSubview(m_contentView);
}

void CollectionViewCell::setBackgroundView(View *view)
{
    if (view == m_backgroundView)
        return;
    delete m_backgroundView;
    m_backgroundView = view;
    if (view)
        insertSubview(view, 0);
    layoutSubviews();
    updateBackgrounds();
}

void CollectionViewCell::setSelectedBackgroundView(View *view)
{
    if (view == m_selectedBackgroundView)
        return;
    delete m_selectedBackgroundView;
    m_selectedBackgroundView = view;
    if (view)
        insertSubviewBelow(view, m_contentView);
    layoutSubviews();
    updateBackgrounds();
}

void CollectionViewCell::setSelected(bool selected)
{
    m_selected = selected;
    updateBackgrounds();
}

void CollectionViewCell::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    updateBackgrounds();
}

void CollectionViewCell::prepareForReuse()
{
    setSelected(false);
    setHighlighted(false);
}

void CollectionViewCell::updateBackgrounds()
{
    if (m_selectedBackgroundView)
        m_selectedBackgroundView->setHidden(!(m_selected || m_highlighted));
}

void CollectionViewCell::layoutSubviews()
{
    const QRectF b(QPointF(), frame().size());
    m_contentView->setFrame(b);
    if (m_backgroundView)
        m_backgroundView->setFrame(b);
    if (m_selectedBackgroundView)
        m_selectedBackgroundView->setFrame(b);
}

} // namespace pf
