/*
 * Places items on a grid of blocks of m_block pixels, with as many columns as whole blocks fit
 * across the collection's width. Each section packs into its own occupancy grid. The rows a
 * section uses push later sections down through sectionTopRow. The optional delegate supplies each
 * item's size in blocks and the insets that shrink its frame.
 */
#include "platform/ui/CollectionViewMosaicLayout.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDataSource.h"

#include <algorithm>
#include <cmath>

namespace pf {

int CollectionViewMosaicLayout::columns() const
{
    const CollectionView *view = collectionView();
    if (!view || m_block.width() <= 0)
        return 1;
    // The small epsilon keeps an exact multiple that floating-point division leaves just under a
    // whole number. A width of 320 with 80-pixel blocks gives 4 columns; 300 gives 3; anything
    // narrower than one block still gives 1.
    return std::max(1, int(std::floor(view->bounds().width() / m_block.width() + 1e-9)));
}

void CollectionViewMosaicLayout::prepareLayout()
{
    m_attributes.clear();
    m_contentSize = {};
    CollectionView *view = collectionView();
    // With no data source or a non-positive block size, the layout stays empty with a zero content
    // size.
    if (!view || !view->dataSource() || m_block.width() <= 0 || m_block.height() <= 0)
        return;
    const int cols = columns();
    int sectionTopRow = 0;
    const int sections = std::max(0, view->dataSource()->numberOfSectionsInCollectionView(view));
    for (int s = 0; s < sections; ++s) {
        // Occupied blocks of this section, row by row.
        std::vector<std::vector<bool>> taken;
        // Rows beyond the end of `taken` hold nothing yet, so reaching one means the rest of the
        // place is free. Callers keep col + w within cols, so column indices stay in range.
        auto free = [&](int row, int col, int w, int h) {
            for (int r = row; r < row + h; ++r) {
                if (r >= int(taken.size()))
                    return true;
                for (int c = col; c < col + w; ++c) {
                    if (taken[size_t(r)][size_t(c)])
                        return false;
                }
            }
            return true;
        };
        int usedRows = 0;
        const int items = std::max(0, view->dataSource()->numberOfItemsInSection(view, s));
        for (int i = 0; i < items; ++i) {
            const IndexPath path{s, i};
            QSize blocks =
                m_delegate ? m_delegate->blockSizeForItemAtIndexPath(view, this, path) : QSize(1, 1);
            // Width is clamped to the column count so every item fits in some row; height is only
            // raised to at least 1.
            const int w = std::clamp(blocks.width(), 1, cols);
            const int h = std::max(1, blocks.height());
            int row = 0, col = 0;
            // Scans downward, each row from column 0. This always ends, because once `row` passes
            // the end of `taken` the first column is free. The break at 414 skips ++row, so `row`
            // is the row where the item was placed.
            for (bool placed = false; !placed; ++row) {
                for (col = 0; col + w <= cols; ++col) {
                    if (free(row, col, w, h)) {
                        placed = true;
                        break;
                    }
                }
                if (placed)
                    break;
            }
            // New rows start fully unmarked and exactly cols wide.
            if (int(taken.size()) < row + h)
                taken.resize(size_t(row + h), std::vector<bool>(size_t(cols), false));
            for (int r = row; r < row + h; ++r) {
                for (int c = col; c < col + w; ++c)
                    taken[size_t(r)][size_t(c)] = true;
            }
            usedRows = std::max(usedRows, row + h);
            // For example, with 80×40 blocks, a 2×1 item at row 1, column 2 of a section starting
            // at row 3 gets the frame (160, 160, 160, 40) before insets.
            const QRectF cell((col)*m_block.width(), (sectionTopRow + row) * m_block.height(),
                              w * m_block.width(), h * m_block.height());
            const EdgeInsets insets =
                m_delegate ? m_delegate->insetsForItemAtIndexPath(view, this, path) : EdgeInsets();
            m_attributes.push_back(
                {CollectionViewLayoutAttributes::Category::Cell, {}, path, insets.inset(cell)});
        }
        // Sections never share rows; a section with no items adds none.
        sectionTopRow += usedRows;
    }
    // Content is at least as wide as the bounds, and wider only when a single block is wider than
    // the view.
    m_contentSize = {std::max(view->bounds().width(), cols * m_block.width()),
                     sectionTopRow * m_block.height()};
}

} // namespace pf
