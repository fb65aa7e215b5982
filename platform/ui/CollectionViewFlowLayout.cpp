/*
 * Lays out sections one after another along the scrolling axis, each made of a header, its items
 * packed into wrapping lines, and a footer. Counts come from the data source. When the collection
 * view's delegate also implements CollectionViewDelegateFlowLayout, it supplies per-section
 * spacing, insets, header and footer sizes and per-item sizes; otherwise the layout's own values
 * apply. Frames are built on an across/along pair of axes and mapped to x and y only when stored,
 * so one pass serves both scroll directions. Results go into m_attributes and m_contentSize for
 * the base class to serve.
 */
#include "platform/ui/CollectionViewFlowLayout.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"

#include <algorithm>

namespace pf {

void CollectionViewFlowLayout::prepareLayout()
{
    // Cleared before the early return, so a missing collection view or data source leaves no
    // frames and a zero content size rather than the previous layout.
    m_attributes.clear();
    m_contentSize = {};
    CollectionView *view = collectionView();
    if (!view || !view->dataSource())
        return;
    // Null both when there is no delegate and when the delegate does not implement the flow-layout
    // answers; either way the layout's own values are used.
    auto *answers = dynamic_cast<CollectionViewDelegateFlowLayout *>(view->delegate());
    const bool vertical = m_direction == ScrollDirection::Vertical;
    // Lay out along "across" (the width when vertical) and "along" (the scrolling axis), then map back.
    auto rect = [vertical](qreal across, qreal along, qreal acrossSize, qreal alongSize) {
        return vertical ? QRectF(across, along, acrossSize, alongSize)
                        : QRectF(along, across, alongSize, acrossSize);
    };
    auto acrossOf = [vertical](QSizeF s) { return vertical ? s.width() : s.height(); };
    auto alongOf = [vertical](QSizeF s) { return vertical ? s.height() : s.width(); };
    const qreal extent = acrossOf(view->bounds().size());

    qreal along = 0;
    // A negative section count is treated as zero sections.
    const int sections = std::max(0, view->dataSource()->numberOfSectionsInCollectionView(view));
    for (int s = 0; s < sections; ++s) {
        const EdgeInsets inset = answers ? answers->insetForSectionAtIndex(view, s, m_inset) : m_inset;
        const qreal lineSpacing =
            answers ? answers->minimumLineSpacingForSectionAtIndex(view, s, m_line) : m_line;
        const qreal itemSpacing =
            answers ? answers->minimumInteritemSpacingForSectionAtIndex(view, s, m_interitem) : m_interitem;
        const QSizeF header =
            answers ? answers->referenceSizeForHeaderInSection(view, s, m_header) : m_header;
        const QSizeF footer =
            answers ? answers->referenceSizeForFooterInSection(view, s, m_footer) : m_footer;
        const qreal startInset = vertical ? inset.left : inset.top;
        const qreal endInset = vertical ? inset.right : inset.bottom;
        // Room for items once the start and end insets are taken off. It never drops below zero,
        // and a line still takes one item even if that item does not fit.
        const qreal available = std::max<qreal>(0, extent - startInset - endInset);

        // A header spans the full extent, ignoring the section insets, and is keyed {s, 0}. An
        // along-size of zero adds no header attributes at all.
        if (alongOf(header) > 0) {
            m_attributes.push_back({CollectionViewLayoutAttributes::Category::SupplementaryView,
                                    CollectionView::kElementKindSectionHeader,
                                    {s, 0},
                                    rect(0, along, extent, alongOf(header))});
            along += alongOf(header);
        }
        along += vertical ? inset.top : inset.left;

        const int items = std::max(0, view->dataSource()->numberOfItemsInSection(view, s));
        std::vector<QSizeF> sizes(size_t(items), m_itemSize);
        if (answers) {
            for (int i = 0; i < items; ++i)
                sizes[size_t(i)] = answers->sizeForItemAtIndexPath(view, {s, i}, m_itemSize);
        }
        // Greedy filling: each line always takes its first item, then adds items while item plus
        // spacing still fits. With available 300, items 80 wide and spacing 10, the running widths
        // are 80, 170 and 260; 350 fails, so three items fit per line.
        int first = 0;
        bool firstLine = true;
        while (first < items) {
            int last = first;
            qreal used = acrossOf(sizes[size_t(first)]);
            while (last + 1 < items && used + itemSpacing + acrossOf(sizes[size_t(last + 1)]) <= available) {
                ++last;
                used += itemSpacing + acrossOf(sizes[size_t(last)]);
            }
            // Line spacing goes only between lines, never before a section's first line.
            if (!firstLine)
                along += lineSpacing;
            firstLine = false;
            const int count = last - first + 1;
            qreal lineAlong = 0;
            qreal itemsAcross = 0;
            for (int i = first; i <= last; ++i) {
                lineAlong = std::max(lineAlong, alongOf(sizes[size_t(i)]));
                itemsAcross += acrossOf(sizes[size_t(i)]);
            }
            // The leftover room is shared out evenly between the items, so the first and last
            // items touch the insets. In the example above the gap is (300 - 240) / 2 = 30, which
            // is wider than itemSpacing.
            const qreal gap = count > 1 ? (available - itemsAcross) / (count - 1) : 0;
            // A line of one item is centred. With available 300 and an item 80 wide, it starts 110
            // past startInset.
            qreal across = startInset + (count == 1 ? (available - itemsAcross) / 2 : 0);
            for (int i = first; i <= last; ++i) {
                const QSizeF size = sizes[size_t(i)];
                // Each item is centred along the line, relative to the line's thickest item.
                m_attributes.push_back(
                    {CollectionViewLayoutAttributes::Category::Cell,
                     {},
                     {s, i},
                     rect(across, along + (lineAlong - alongOf(size)) / 2, acrossOf(size), alongOf(size))});
                across += acrossOf(size) + gap;
            }
            along += lineAlong;
            first = last + 1;
        }
        along += vertical ? inset.bottom : inset.right;
        if (alongOf(footer) > 0) {
            m_attributes.push_back({CollectionViewLayoutAttributes::Category::SupplementaryView,
                                    CollectionView::kElementKindSectionFooter,
                                    {s, 0},
                                    rect(0, along, extent, alongOf(footer))});
            along += alongOf(footer);
        }
    }
    // Across, the content is exactly the bounds' extent, so only the along axis ever exceeds the
    // view.
    m_contentSize = vertical ? QSizeF(extent, along) : QSizeF(along, extent);
}

} // namespace pf
