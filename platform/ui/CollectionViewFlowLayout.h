// The standard collection layout: sections one after another, each a header, its items in lines that
// wrap at the collection's width (or height, scrolling sideways), and a footer. Items of a line are spread
// to both edges; a line of one item is centred.
#pragma once

#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/EdgeInsets.h"

#include <QSizeF>

namespace pf {

class CollectionView;

// Per-item and per-section answers the collection view's delegate may give instead of the layout's
// own values; every operation is optional.
class CollectionViewDelegateFlowLayout {
public:
    virtual ~CollectionViewDelegateFlowLayout() = default;
    virtual QSizeF sizeForItemAtIndexPath(CollectionView *, const IndexPath &, QSizeF fallback)
    {
        return fallback;
    }
    virtual EdgeInsets insetForSectionAtIndex(CollectionView *, int, EdgeInsets fallback) { return fallback; }
    virtual qreal minimumLineSpacingForSectionAtIndex(CollectionView *, int, qreal fallback)
    {
        return fallback;
    }
    virtual qreal minimumInteritemSpacingForSectionAtIndex(CollectionView *, int, qreal fallback)
    {
        return fallback;
    }
    virtual QSizeF referenceSizeForHeaderInSection(CollectionView *, int, QSizeF fallback)
    {
        return fallback;
    }
    virtual QSizeF referenceSizeForFooterInSection(CollectionView *, int, QSizeF fallback)
    {
        return fallback;
    }
};

class CollectionViewFlowLayout : public CollectionViewLayout {
public:
    enum class ScrollDirection { Vertical, Horizontal };

    QSizeF itemSize() const { return m_itemSize; }
    void setItemSize(const QSizeF &size) { m_itemSize = size; }
    qreal minimumInteritemSpacing() const { return m_interitem; }
    void setMinimumInteritemSpacing(qreal spacing) { m_interitem = spacing; }
    qreal minimumLineSpacing() const { return m_line; }
    void setMinimumLineSpacing(qreal spacing) { m_line = spacing; }
    EdgeInsets sectionInset() const { return m_inset; }
    void setSectionInset(const EdgeInsets &inset) { m_inset = inset; }
    // Only the height counts when scrolling vertically, only the width when sideways.
    QSizeF headerReferenceSize() const { return m_header; }
    void setHeaderReferenceSize(const QSizeF &size) { m_header = size; }
    QSizeF footerReferenceSize() const { return m_footer; }
    void setFooterReferenceSize(const QSizeF &size) { m_footer = size; }
    ScrollDirection scrollDirection() const { return m_direction; }
    void setScrollDirection(ScrollDirection direction) { m_direction = direction; }

    void prepareLayout() override;

private:
    QSizeF m_itemSize{50, 50};
    qreal m_interitem = 10;
    qreal m_line = 10;
    EdgeInsets m_inset;
    QSizeF m_header;
    QSizeF m_footer;
    ScrollDirection m_direction = ScrollDirection::Vertical;
};

} // namespace pf
