/*
 * Builds a collection cell around a content view filling it, with optional background views
 * managed by CellBackgrounds. Selection and highlight only switch the selected background on or
 * off, and layoutSubviews keeps the content and background views matched to the cell's size.
 */
#include "platform/ui/CollectionViewCell.h"

namespace pf {

CollectionViewCell::CollectionViewCell(const QRectF &frame) : CollectionReusableView(frame)
{
    // The content view starts at the origin with the frame's size, so it fills the cell.
    m_contentView = new View(QRectF(QPointF(), frame.size()));
    addSubview(m_contentView);
}

void CollectionViewCell::setBackgroundView(View *view)
{
    // Installing the view that is already there does nothing.
    if (!m_backgrounds.setBackground(view))
        return;
    // The new view is sized to the cell at once, and the selected background is shown or hidden
    // for the current state.
    layoutSubviews();
    updateBackgrounds();
}

void CollectionViewCell::setSelectedBackgroundView(View *view)
{
    if (!m_backgrounds.setSelectedBackground(view, m_contentView))
        return;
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
    // Clears selection and highlight so a recycled cell shows neither.
    setSelected(false);
    setHighlighted(false);
}

void CollectionViewCell::updateBackgrounds()
{
    if (View *selected = m_backgrounds.selectedBackground())
        selected->setHidden(!(m_selected || m_highlighted));
}

void CollectionViewCell::layoutSubviews()
{
    // Local bounds at the origin, since child frames are in the cell's own coordinates.
    const QRectF b(QPointF(), frame().size());
    m_contentView->setFrame(b);
    m_backgrounds.setFrames(b);
}

} // namespace pf
