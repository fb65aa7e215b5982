// A view a collection view recycles: cells and supplementary views such as section headers. The
// collection view makes them from the class registered for their reuse identifier.
#pragma once

#include "platform/ui/View.h"

namespace pf {

class CollectionReusableView : public View {
    Q_OBJECT
public:
    explicit CollectionReusableView(const QRectF &frame = {});

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    // Called when the collection view hands the view out again.
    virtual void prepareForReuse() {}

private:
    friend class CollectionView;
    QString m_reuseIdentifier;
};

} // namespace pf
