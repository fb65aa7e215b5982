// The optional background and selected-background views of a list cell, both owned by the cell: the
// background goes under all its subviews, the selected one just under its content view.
#pragma once

#include <QRectF>

namespace pf {

class View;

class CellBackgrounds {
public:
    explicit CellBackgrounds(View *cell) : m_cell(cell) {}

    View *background() const { return m_background; }
    View *selectedBackground() const { return m_selectedBackground; }
    // Each deletes the view it replaces; false when `view` is there already.
    bool setBackground(View *view);
    bool setSelectedBackground(View *view, View *contentView);
    // Both fill `bounds`.
    void setFrames(const QRectF &bounds) const;

private:
    View *m_cell;
    View *m_background = nullptr;
    View *m_selectedBackground = nullptr;
};

} // namespace pf
