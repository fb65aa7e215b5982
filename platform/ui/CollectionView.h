// A scrolling view of items placed by a layout object. Items come from a data source as cells of
// registered classes; only the cells in view exist, the others wait in a pool per reuse identifier.
#pragma once

#include "platform/ui/CollectionReusableView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ReusePool.h"
#include "platform/ui/ScrollView.h"

#include <QHash>
#include <functional>
#include <map>
#include <memory>
#include <set>

namespace pf {

class CollectionViewDataSource;
class CollectionViewDelegate;

class CollectionView : public ScrollView {
    Q_OBJECT
public:
    // Kind strings for section headers and footers; they are part of the supplementary pool keys
    // and the visible-view keys.
    static inline const QString kElementKindSectionHeader = QStringLiteral("SectionHeader");
    static inline const QString kElementKindSectionFooter = QStringLiteral("SectionFooter");

    // Starts with a black background and takes ownership of the layout; nothing is loaded until
    // the first query or layout pass.
    CollectionView(const QRectF &frame, std::unique_ptr<CollectionViewLayout> layout);
    ~CollectionView() override;

    CollectionViewLayout *collectionViewLayout() const { return m_layout.get(); }
    // Points the new layout back at this view and marks the view unloaded, so the next layout pass
    // reloads with it.
    void setCollectionViewLayout(std::unique_ptr<CollectionViewLayout> layout);

    // Neither is owned; each must outlive the view or be cleared first.
    CollectionViewDataSource *dataSource() const { return m_dataSource; }
    void setDataSource(CollectionViewDataSource *dataSource);
    CollectionViewDelegate *delegate() const { return m_delegate; }
    // The delegate is also installed as the scroll view's delegate.
    void setDelegate(CollectionViewDelegate *delegate);

    using CellFactory = std::function<CollectionViewCell *(const QRectF &frame)>;
    using SupplementaryFactory = std::function<CollectionReusableView *(const QRectF &frame)>;
    // A second registration under the same identifier replaces the first.
    void registerCell(const QString &identifier, CellFactory factory);
    void registerSupplementaryView(const QString &kind, const QString &identifier,
                                   SupplementaryFactory factory);
    // T must be constructible from a QRectF frame and convert to CollectionViewCell *.
    template <class T> void registerClassForCellWithReuseIdentifier(const QString &identifier)
    {
        registerCell(identifier, [](const QRectF &frame) { return new T(frame); });
    }
    template <class T>
    void registerClassForSupplementaryViewOfKind(const QString &kind, const QString &identifier)
    {
        registerSupplementaryView(kind, identifier, [](const QRectF &frame) { return new T(frame); });
    }
    // A pooled cell of the identifier, or a new one of the registered class (a plain cell, with a
    // warning, when nothing is registered). The collection view owns it.
    CollectionViewCell *dequeueReusableCellWithReuseIdentifier(const QString &identifier,
                                                               const IndexPath &indexPath);
    // The index path is not used; a pooled view, or a new one of the registered class, is
    // returned.
    CollectionReusableView *dequeueReusableSupplementaryViewOfKind(const QString &kind,
                                                                   const QString &identifier,
                                                                   const IndexPath &indexPath);

    // Recycles every visible view and clears the selection, then asks the layout for the content
    // size and tiles again.
    void reloadData();
    int numberOfSections();
    int numberOfItemsInSection(int section);
    // Null for any item not currently in view.
    CollectionViewCell *cellForItemAtIndexPath(const IndexPath &indexPath);
    std::vector<CollectionViewCell *> visibleCells();
    std::vector<IndexPath> indexPathsForVisibleItems();
    IndexPath indexPathForCell(const CollectionViewCell *cell) const;
    // Searches every item the layout knows, in view or not; a point over no cell gives a default
    // IndexPath.
    IndexPath indexPathForItemAtPoint(const QPointF &point);
    CollectionReusableView *supplementaryViewForElementKind(const QString &kind,
                                                            const IndexPath &indexPath) const;
    // Counts the visible cells plus what the pool reports under the key "cell/".
    int numberOfLiveCells() const;

    bool allowsSelection() const { return m_allowsSelection; }
    void setAllowsSelection(bool allows) { m_allowsSelection = allows; }
    bool allowsMultipleSelection() const { return m_allowsMultipleSelection; }
    void setAllowsMultipleSelection(bool allows) { m_allowsMultipleSelection = allows; }
    std::vector<IndexPath> indexPathsForSelectedItems() const
    {
        // Sorted in index path order, since m_selected is a std::set.
        return {m_selected.begin(), m_selected.end()};
    }
    // Selection by code tells the delegate nothing.
    void selectItemAtIndexPath(const IndexPath &indexPath);
    // Forgets the selection and unmarks the cell if it is in view.
    void deselectItemAtIndexPath(const IndexPath &indexPath);

    void touchesBegan(const QPointF &point) override;
    void touchesMoved(const QPointF &point) override;
    void touchesEnded(const QPointF &point) override;
    void touchesCancelled() override;

protected:
    void contentOffsetChanged() override;
    void layoutSubviews() override;
    void frameChanged() override;

private:
    using SupplementaryKey = std::pair<QString, IndexPath>;
    void ensureLoaded();
    void tile();
    void recycle(CollectionReusableView *view, const QString &poolKey);
    CollectionViewCell *cellAtPoint(const QPointF &point);

    std::unique_ptr<CollectionViewLayout> m_layout;
    CollectionViewDataSource *m_dataSource = nullptr;
    CollectionViewDelegate *m_delegate = nullptr;
    QHash<QString, CellFactory> m_cellFactories;
    QHash<QString, SupplementaryFactory> m_supplementaryFactories;
    // Holds recycled cells and supplementary views under the keys built by the helpers in the
    // source file.
    ReusePool<CollectionReusableView> m_pool;
    // Cells in view, keyed by index path; tile keeps this in step with the layout's elements in
    // the bounds.
    std::map<IndexPath, CollectionViewCell *> m_visible;
    std::map<SupplementaryKey, CollectionReusableView *> m_visibleSupplementary;
    // Selected index paths, kept even for items out of view and cleared by reloadData.
    std::set<IndexPath> m_selected;
    // The cell highlighted by the current touch; the guarded pointer goes null if the cell is
    // destroyed.
    QPointer<CollectionViewCell> m_touchedCell;
    // False until reloadData has run since the last change of layout, data source or delegate.
    bool m_loaded = false;
    bool m_tiling = false;
    bool m_allowsSelection = true;
    bool m_allowsMultipleSelection = false;
};

} // namespace pf
