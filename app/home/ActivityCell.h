// The home screen's activity block: a titled strip of pictures in one of six layouts. Layouts 1, 2 and 5
// are rows of one, two and four pictures; layouts 3, 4 and 6 are mosaics of 80 × 40 blocks.
#pragma once

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/CollectionViewMosaicLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QJsonObject>
#include <QPointer>

// Told of taps on a picture; the cell passes the tapped element of the block's "attr" array as an
// object.
class ActivityCellDelegate {
public:
    virtual ~ActivityCellDelegate() = default;
    virtual void activityCellSelect(const QJsonObject &entry) = 0;
};

class ActivityCell : public pf::TableViewCell,
                     public pf::CollectionViewDataSource,
                     public pf::CollectionViewDelegate,
                     public pf::CollectionViewMosaicLayoutDelegate {
    Q_OBJECT
public:
    // The reuse identifier under which prepareView registers ActivityItemCell and
    // cellForItemAtIndexPath dequeues it; both read this constant, so they stay matched.
    static inline const QString kItemIdentifier = QStringLiteral("ActivityItemCell");

    // Builds the marker, title, separator and collection view at once; the block's content arrives
    // only with setup.
    explicit ActivityCell(Style style = Style::Default, const QString &reuseIdentifier = {});
    ~ActivityCell() override;

    // Not held.
    ActivityCellDelegate *delegate() const { return m_delegate; }
    void setDelegate(ActivityCellDelegate *delegate) { m_delegate = delegate; }
    unsigned layout() const { return m_layout; }
    const QJsonObject &data() const { return m_data; }

    // Call after each dequeue: stores the layout number (from layoutFor) and the block, swaps the
    // collection view's layout and reloads it.
    void setup(unsigned layout, const QJsonObject &data);

    // The layout number of an activity block, from its "model" and "select".
    static unsigned layoutFor(const QJsonObject &block);

    int numberOfItemsInSection(pf::CollectionView *collectionView, int section) override;
    pf::CollectionViewCell *cellForItemAtIndexPath(pf::CollectionView *collectionView,
                                                   const pf::IndexPath &indexPath) override;
    void didSelectItemAtIndexPath(pf::CollectionView *collectionView,
                                  const pf::IndexPath &indexPath) override;
    // Consulted only while a mosaic layout is set, which setup does for layouts 3, 4, 6 and
    // unknown numbers.
    QSize blockSizeForItemAtIndexPath(pf::CollectionView *, pf::CollectionViewMosaicLayout *,
                                      const pf::IndexPath &indexPath) override;
    pf::EdgeInsets insetsForItemAtIndexPath(pf::CollectionView *, pf::CollectionViewMosaicLayout *,
                                            const pf::IndexPath &) override;

protected:
    void layoutSubviews() override;

private:
    void prepareView();
    QJsonArray entries() const;

    ActivityCellDelegate *m_delegate = nullptr;
    // 6 until setup is called; blockSizeForItemAtIndexPath reads it to choose a row of its table.
    unsigned m_layout = 6;
    QJsonObject m_data;
    QPointer<pf::Label> m_lblTitleColor;
    QPointer<pf::Label> m_lblTitle;
    QPointer<pf::Label> m_sep;
    // Guarded, so the destructor can skip the detach when the collection view is already gone.
    QPointer<pf::CollectionView> m_cv;
};
