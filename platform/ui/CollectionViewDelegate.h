// What a collection view tells its delegate about highlighting and selection, plus every scroll
// event. Every operation is optional.
#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollViewDelegate.h"

namespace pf {

class CollectionView;

class CollectionViewDelegate : public ScrollViewDelegate {
public:
    virtual bool shouldHighlightItemAtIndexPath(CollectionView *, const IndexPath &) { return true; }
    virtual bool shouldSelectItemAtIndexPath(CollectionView *, const IndexPath &) { return true; }
    virtual void didSelectItemAtIndexPath(CollectionView *, const IndexPath &) {}
    virtual void didDeselectItemAtIndexPath(CollectionView *, const IndexPath &) {}
};

} // namespace pf
