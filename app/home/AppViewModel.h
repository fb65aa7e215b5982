// The home screen's app grid: four entries to a row from the configuration's "queryCls", the last row
// padded with empty positions; a tap on a real entry hands it to the delegate.
#pragma once

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <optional>

class AppViewModelDelegate {
public:
    virtual ~AppViewModelDelegate() = default;
    virtual void AppViewSelectItem(const QJsonObject &item) = 0;
};

class AppViewModel : public pf::CollectionViewDataSource, public pf::CollectionViewDelegate {
public:
    static inline const QString kCellIdentifier = QStringLiteral("AppCell");

    explicit AppViewModel(pf::CollectionView *collectionView);
    ~AppViewModel() override;

    // Not held.
    AppViewModelDelegate *delegate() const { return m_delegate; }
    void setDelegate(AppViewModelDelegate *delegate) { m_delegate = delegate; }
    const QJsonArray &data() const { return m_data; }
    pf::CollectionView *collectionView() const { return m_collectionView; }

    void prepareLayout();
    // Takes `data` when given, then reloads the grid.
    void reloadData(const std::optional<QJsonArray> &data);

    // The number of positions for `entries` entries: a multiple of 4, 0 for none.
    static int paddedCount(int entries);

    int numberOfItemsInSection(pf::CollectionView *collectionView, int section) override;
    pf::CollectionViewCell *cellForItemAtIndexPath(pf::CollectionView *collectionView,
                                                   const pf::IndexPath &indexPath) override;
    void didSelectItemAtIndexPath(pf::CollectionView *collectionView,
                                  const pf::IndexPath &indexPath) override;

private:
    AppViewModelDelegate *m_delegate = nullptr;
    QJsonArray m_data;
    QPointer<pf::CollectionView> m_collectionView;
};
