// A grid of fixed-size blocks in which each item takes a whole number of blocks across and down. Items
// go, in order, to the first free place that fits them, scanning each row from the left and starting
// new rows downwards; each item's frame is then shrunk by its insets.
#pragma once

#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/EdgeInsets.h"

#include <QSize>
#include <QSizeF>

namespace pf {

class CollectionView;
class CollectionViewMosaicLayout;

class CollectionViewMosaicLayoutDelegate {
public:
    virtual ~CollectionViewMosaicLayoutDelegate() = default;
    // Blocks across and down (1 × 1 by default); the width is cut to the number of columns.
    virtual QSize blockSizeForItemAtIndexPath(CollectionView *, CollectionViewMosaicLayout *,
                                              const IndexPath &)
    {
        return {1, 1};
    }
    virtual EdgeInsets insetsForItemAtIndexPath(CollectionView *, CollectionViewMosaicLayout *,
                                                const IndexPath &)
    {
        return {};
    }
};

class CollectionViewMosaicLayout : public CollectionViewLayout {
public:
    QSizeF blockPixels() const { return m_block; }
    void setBlockPixels(const QSizeF &size) { m_block = size; }
    // Not owned.
    CollectionViewMosaicLayoutDelegate *delegate() const { return m_delegate; }
    void setDelegate(CollectionViewMosaicLayoutDelegate *delegate) { m_delegate = delegate; }
    // Columns across the collection's width.
    int columns() const;

    void prepareLayout() override;

private:
    QSizeF m_block{80, 40};
    CollectionViewMosaicLayoutDelegate *m_delegate = nullptr;
};

} // namespace pf
