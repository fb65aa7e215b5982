/*
 * Answers queries by scanning the frames a subclass stored in prepareLayout, in stored order;
 * neither query recomputes anything.
 */
#include "platform/ui/CollectionViewLayout.h"

namespace pf {

std::vector<CollectionViewLayoutAttributes>
CollectionViewLayout::layoutAttributesForElementsInRect(const QRectF &rect) const
{
    std::vector<CollectionViewLayoutAttributes> found;
    for (const auto &attributes : m_attributes) {
        // QRectF::intersects needs a non-empty overlap, so frames that only touch `rect` at an
        // edge are left out.
        if (attributes.frame.intersects(rect))
            found.push_back(attributes);
    }
    return found;
}

CollectionViewLayoutAttributes
CollectionViewLayout::layoutAttributesForItemAtIndexPath(const IndexPath &indexPath) const
{
    // The first cell with a matching path wins; supplementary views are skipped even when they
    // share the index path.
    for (const auto &attributes : m_attributes) {
        if (attributes.category == CollectionViewLayoutAttributes::Category::Cell &&
            attributes.indexPath == indexPath)
            return attributes;
    }
    return {};
}

} // namespace pf
