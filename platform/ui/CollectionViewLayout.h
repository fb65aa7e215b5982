// Where a collection view's items and supplementary views go. A layout computes every frame in
// prepareLayout; the collection view then asks for the content size and for what lies in a rectangle.
#pragma once

#include "platform/ui/IndexPath.h"

#include <QRectF>
#include <QString>
#include <vector>

namespace pf {

class CollectionView;

struct CollectionViewLayoutAttributes {
    enum class Category { Cell, SupplementaryView };
    Category category = Category::Cell;
    QString kind; // of a supplementary view
    IndexPath indexPath;
    QRectF frame;
};

class CollectionViewLayout {
public:
    virtual ~CollectionViewLayout() = default;

    CollectionView *collectionView() const { return m_collectionView; }

    // Recomputes every frame from the collection view's data source and width.
    virtual void prepareLayout() = 0;
    QSizeF collectionViewContentSize() const { return m_contentSize; }
    // Everything whose frame meets `rect`, in layout order.
    std::vector<CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(const QRectF &rect) const;
    // Invalid attributes (a null frame and an invalid index path) when there is no such item.
    CollectionViewLayoutAttributes layoutAttributesForItemAtIndexPath(const IndexPath &indexPath) const;
    const std::vector<CollectionViewLayoutAttributes> &allAttributes() const { return m_attributes; }

protected:
    std::vector<CollectionViewLayoutAttributes> m_attributes;
    QSizeF m_contentSize;

private:
    friend class CollectionView;
    CollectionView *m_collectionView = nullptr;
};

} // namespace pf
