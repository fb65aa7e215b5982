/*
 * Installs, replaces and sizes a cell's background and selected-background views. Each setter
 * deletes the old view before taking the new one, and both views are given the same bounds.
 */
#include "platform/ui/CellBackgrounds.h"

#include "platform/ui/View.h"

namespace pf {

bool CellBackgrounds::setBackground(View *view)
{
    // Returning early keeps the current view from being deleted and then installed again.
    if (view == m_background)
        return false;
    delete m_background;
    m_background = view;
    // A null view just removes the old one. Index 0 puts the background beneath every other
    // subview.
    if (view)
        m_cell->insertSubview(view, 0);
    return true;
}

bool CellBackgrounds::setSelectedBackground(View *view, View *contentView)
{
    if (view == m_selectedBackground)
        return false;
    delete m_selectedBackground;
    m_selectedBackground = view;
    if (view)
        m_cell->insertSubviewBelow(view, contentView);
    return true;
}

void CellBackgrounds::setFrames(const QRectF &bounds) const
{
    if (m_background)
        m_background->setFrame(bounds);
    if (m_selectedBackground)
        m_selectedBackground->setFrame(bounds);
}

} // namespace pf
