// What a collection view asks of the object that holds its items.
#pragma once

#include "platform/ui/IndexPath.h"

#include <QString>

namespace pf {

class CollectionReusableView;
class CollectionView;
class CollectionViewCell;

class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;

    virtual int numberOfSectionsInCollectionView(CollectionView *) { return 1; }
    virtual int numberOfItemsInSection(CollectionView *collectionView, int section) = 0;
    // A cell from collectionView->dequeueReusableCellWithReuseIdentifier.
    virtual CollectionViewCell *cellForItemAtIndexPath(CollectionView *collectionView,
                                                       const IndexPath &indexPath) = 0;
    // A header or footer from dequeueReusableSupplementaryViewOfKind; none by default.
    virtual CollectionReusableView *viewForSupplementaryElementOfKind(CollectionView *, const QString &,
                                                                      const IndexPath &)
    {
        return nullptr;
    }
};

} // namespace pf
