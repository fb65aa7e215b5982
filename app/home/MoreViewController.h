// The More services screen: every service the server offers for the user's community, in titled
// sections of four to a row; each item opens a page or a screen as the home screen's items do. Reached
// only by a server item naming it. A failed load is said for 2 s and leaves a button that asks again.
#pragma once

#include "app/shell/PVBaseViewController.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

namespace pf {
class Button;
} // namespace pf

class MoreViewController : public PVBaseViewController,
                           public pf::CollectionViewDataSource,
                           public pf::CollectionViewDelegate {
    Q_OBJECT
public:
    static constexpr double kErrorSeconds = 2;
    static inline const QString kHeaderIdentifier = QStringLiteral("Supple");

    MoreViewController();
    ~MoreViewController() override;

    void viewDidLoad() override;
    void backPressed(pf::Control *sender) override;

    void loadData();
    void SelectItem(const QJsonObject &item);

    const QJsonArray &dataArray() const { return m_dataArray; }
    pf::CollectionView *collectionView() const { return m_collectionView; }
    // Shown over the empty grid after a failed load; its tap loads again.
    pf::Button *reloadButton() const { return m_reload; }

    // Cells in a section of `items` items: rows of four, one row when it has none.
    static int cellCount(int items);

    int numberOfSectionsInCollectionView(pf::CollectionView *collectionView) override;
    int numberOfItemsInSection(pf::CollectionView *collectionView, int section) override;
    pf::CollectionViewCell *cellForItemAtIndexPath(pf::CollectionView *collectionView,
                                                   const pf::IndexPath &indexPath) override;
    pf::CollectionReusableView *viewForSupplementaryElementOfKind(pf::CollectionView *collectionView,
                                                                  const QString &kind,
                                                                  const pf::IndexPath &indexPath) override;
    void didSelectItemAtIndexPath(pf::CollectionView *collectionView,
                                  const pf::IndexPath &indexPath) override;

private:
    QJsonArray itemsOf(int section) const;

    QPointer<pf::CollectionView> m_collectionView;
    QPointer<pf::Button> m_reload;
    QJsonArray m_dataArray;
};
