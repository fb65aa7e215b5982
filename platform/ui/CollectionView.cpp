/*
 * Places a data source's cells and supplementary views where a layout object puts them, keeping
 * only the elements in the current bounds as live views. Loading is lazy: changing the layout,
 * data source or delegate clears m_loaded, and the next query or layout pass calls reloadData,
 * which recycles every view, clears the selection, prepares the layout and sets the content size
 * before tiling. Scrolling only re-tiles, while a frame change reloads. Views leaving the bounds
 * go into one pool, keyed "cell/identifier" for cells and "kind/identifier" for supplementary
 * views, for the data source to dequeue again. Touches highlight a cell, and a lift over the same
 * cell selects it through the delegate.
 */
#include "platform/ui/CollectionView.h"

#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"

#include <QLoggingCategory>
#include <algorithm>

namespace pf {

namespace {

Q_LOGGING_CATEGORY(lcCollection, "pf.collection")

QString cellPoolKey(const QString &identifier)
{
    // The "cell/" prefix keeps cell pools apart from supplementary pools, whose keys start with
    // the kind.
    return QStringLiteral("cell/") + identifier;
}
QString supplementaryPoolKey(const QString &kind, const QString &identifier)
{
    return kind + QLatin1Char('/') + identifier;
}

} // namespace

CollectionView::CollectionView(const QRectF &frame, std::unique_ptr<CollectionViewLayout> layout)
    : ScrollView(frame)
{
    setBackgroundColor(Color::black());
    setCollectionViewLayout(std::move(layout));
}

CollectionView::~CollectionView() = default;

void CollectionView::setCollectionViewLayout(std::unique_ptr<CollectionViewLayout> layout)
{
    m_layout = std::move(layout);
    if (m_layout)
        m_layout->m_collectionView = this;
    m_loaded = false;
    setNeedsLayout();
}

void CollectionView::setDataSource(CollectionViewDataSource *dataSource)
{
    m_dataSource = dataSource;
    m_loaded = false;
    setNeedsLayout();
}

void CollectionView::setDelegate(CollectionViewDelegate *delegate)
{
    m_delegate = delegate;
    ScrollView::setDelegate(delegate);
    m_loaded = false;
    setNeedsLayout();
}

void CollectionView::registerCell(const QString &identifier, CellFactory factory)
{
    m_cellFactories[identifier] = std::move(factory);
}

void CollectionView::registerSupplementaryView(const QString &kind, const QString &identifier,
                                               SupplementaryFactory factory)
{
    m_supplementaryFactories[supplementaryPoolKey(kind, identifier)] = std::move(factory);
}

CollectionViewCell *CollectionView::dequeueReusableCellWithReuseIdentifier(const QString &identifier,
                                                                           const IndexPath &indexPath)
{
    if (CollectionReusableView *pooled = m_pool.take(cellPoolKey(identifier)))
        return static_cast<CollectionViewCell *>(pooled);
    // A new cell starts at the frame the layout gives its index path; tile sets the frame again
    // before showing it.
    const QRectF frame = m_layout ? m_layout->layoutAttributesForItemAtIndexPath(indexPath).frame : QRectF();
    CollectionViewCell *cell = nullptr;
    if (auto factory = m_cellFactories.find(identifier); factory != m_cellFactories.end())
        cell = (*factory)(frame);
    if (!cell) {
        qCWarning(lcCollection) << "no cell class registered for" << identifier;
        cell = new CollectionViewCell(frame);
    }
    // The identifier is stored so that recycle can rebuild the pool key later. The view stays
    // hidden until tile has framed it.
    cell->m_reuseIdentifier = identifier;
    cell->setHidden(true);
    addSubview(cell);
    return cell;
}

CollectionReusableView *CollectionView::dequeueReusableSupplementaryViewOfKind(const QString &kind,
                                                                               const QString &identifier,
                                                                               const IndexPath &)
{
    const QString key = supplementaryPoolKey(kind, identifier);
    if (CollectionReusableView *pooled = m_pool.take(key))
        return pooled;
    CollectionReusableView *view = nullptr;
    if (auto factory = m_supplementaryFactories.find(key); factory != m_supplementaryFactories.end())
        view = (*factory)({});
    if (!view) {
        qCWarning(lcCollection) << "no view class registered for" << kind << identifier;
        view = new CollectionReusableView;
    }
    view->m_reuseIdentifier = identifier;
    view->setHidden(true);
    addSubview(view);
    return view;
}

void CollectionView::recycle(CollectionReusableView *view, const QString &poolKey)
{
    // Dropping the touched cell here means a touch that ends after its cell has left the bounds
    // selects nothing.
    if (view == m_touchedCell) {
        m_touchedCell->setHighlighted(false);
        m_touchedCell = nullptr;
    }
    m_pool.put(poolKey, view);
}

// Loading

void CollectionView::ensureLoaded()
{
    if (!m_loaded)
        reloadData();
}

void CollectionView::reloadData()
{
    // Set first, because prepareLayout and tile may call back into numberOfSections or other
    // queries, and those would otherwise re-enter reloadData through ensureLoaded.
    m_loaded = true;
    m_touchedCell = nullptr;
    for (auto &[path, cell] : m_visible)
        recycle(cell, cellPoolKey(cell->reuseIdentifier()));
    m_visible.clear();
    for (auto &[key, view] : m_visibleSupplementary)
        recycle(view, supplementaryPoolKey(key.first, view->reuseIdentifier()));
    m_visibleSupplementary.clear();
    m_selected.clear();
    if (m_layout)
        m_layout->prepareLayout();
    setContentSize(m_layout ? m_layout->collectionViewContentSize() : QSizeF());
    tile();
}

int CollectionView::numberOfSections()
{
    ensureLoaded();
    // Negative counts from the data source are treated as 0, and no data source gives 0 sections.
    return m_dataSource ? std::max(0, m_dataSource->numberOfSectionsInCollectionView(this)) : 0;
}

int CollectionView::numberOfItemsInSection(int section)
{
    ensureLoaded();
    // A section outside 0 to numberOfSections() - 1 has no items.
    if (!m_dataSource || section < 0 || section >= numberOfSections())
        return 0;
    return std::max(0, m_dataSource->numberOfItemsInSection(this, section));
}

void CollectionView::layoutSubviews()
{
    ScrollView::layoutSubviews();
    ensureLoaded();
    tile();
}

void CollectionView::frameChanged()
{
    ScrollView::frameChanged();
    // The layout depends on the width.
    if (m_loaded)
        reloadData();
}

void CollectionView::contentOffsetChanged()
{
    if (m_loaded)
        tile();
}

void CollectionView::tile()
{
    // m_tiling blocks re-entry from the layoutIfNeeded calls and data-source calls below, which
    // may lead back to layoutSubviews or contentOffsetChanged.
    if (m_tiling || !m_loaded || !m_layout || !m_dataSource)
        return;
    m_tiling = true;
    const auto elements = m_layout->layoutAttributesForElementsInRect(bounds());
    // The sets of wanted index paths and supplementary keys come from the same elements that are
    // placed below.
    std::set<IndexPath> cells;
    std::set<SupplementaryKey> supplementary;
    for (const auto &element : elements) {
        if (element.category == CollectionViewLayoutAttributes::Category::Cell)
            cells.insert(element.indexPath);
        else
            supplementary.insert({element.kind, element.indexPath});
    }
    // Views no longer in the bounds are recycled before new ones are requested, so the data source
    // can dequeue them again in this same pass.
    for (auto it = m_visible.begin(); it != m_visible.end();) {
        if (!cells.count(it->first)) {
            recycle(it->second, cellPoolKey(it->second->reuseIdentifier()));
            it = m_visible.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_visibleSupplementary.begin(); it != m_visibleSupplementary.end();) {
        if (!supplementary.count(it->first)) {
            recycle(it->second, supplementaryPoolKey(it->first.first, it->second->reuseIdentifier()));
            it = m_visibleSupplementary.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto &element : elements) {
        if (element.category == CollectionViewLayoutAttributes::Category::Cell) {
            // operator[] adds a null entry for a new index path, which the branch below then
            // fills.
            CollectionViewCell *&cell = m_visible[element.indexPath];
            if (!cell) {
                cell = m_dataSource->cellForItemAtIndexPath(this, element.indexPath);
                if (!cell) {
                    qCWarning(lcCollection)
                        << "the data source gave no cell for item" << element.indexPath.row;
                    // An empty identifier gives a pooled cell under "cell/" or a plain new cell.
                    cell = dequeueReusableCellWithReuseIdentifier({}, element.indexPath);
                }
                if (cell->superview() != this)
                    insertSubview(cell, 0);
                // A cell newly in view takes its selection from m_selected, so items selected
                // while off-screen show as selected.
                cell->setSelected(m_selected.count(element.indexPath) > 0);
            }
            if (cell->frame() != element.frame)
                cell->setFrame(element.frame);
            cell->setHidden(false);
            cell->layoutIfNeeded();
        } else {
            const SupplementaryKey key{element.kind, element.indexPath};
            auto found = m_visibleSupplementary.find(key);
            // find is used instead of operator[] so that a data source returning no view leaves no
            // entry behind.
            CollectionReusableView *view = found == m_visibleSupplementary.end() ? nullptr : found->second;
            if (!view) {
                view = m_dataSource->viewForSupplementaryElementOfKind(this, element.kind, element.indexPath);
                if (!view)
                    continue;
                if (view->superview() != this)
                    addSubview(view);
                m_visibleSupplementary[key] = view;
            }
            if (view->frame() != element.frame)
                view->setFrame(element.frame);
            view->setHidden(false);
            view->layoutIfNeeded();
        }
    }
    m_tiling = false;
}

// Queries

CollectionViewCell *CollectionView::cellForItemAtIndexPath(const IndexPath &indexPath)
{
    ensureLoaded();
    auto it = m_visible.find(indexPath);
    // Only cells currently in view are returned; any other item gives null.
    return it == m_visible.end() ? nullptr : it->second;
}

std::vector<CollectionViewCell *> CollectionView::visibleCells()
{
    ensureLoaded();
    std::vector<CollectionViewCell *> cells;
    // Cells come in the map's index path order.
    for (auto &[path, cell] : m_visible)
        cells.push_back(cell);
    return cells;
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems()
{
    ensureLoaded();
    std::vector<IndexPath> paths;
    for (auto &[path, cell] : m_visible)
        paths.push_back(path);
    return paths;
}

IndexPath CollectionView::indexPathForCell(const CollectionViewCell *cell) const
{
    // A linear scan of the visible cells; a cell not in view gives a default IndexPath.
    for (auto &[path, visible] : m_visible) {
        if (visible == cell)
            return path;
    }
    return {};
}

IndexPath CollectionView::indexPathForItemAtPoint(const QPointF &point)
{
    ensureLoaded();
    if (!m_layout)
        return {};
    // The layout's full attribute list is searched, so items outside the bounds are found too; the
    // first cell frame containing the point wins.
    for (const auto &attributes : m_layout->allAttributes()) {
        if (attributes.category == CollectionViewLayoutAttributes::Category::Cell &&
            attributes.frame.contains(point))
            return attributes.indexPath;
    }
    return {};
}

CollectionReusableView *CollectionView::supplementaryViewForElementKind(const QString &kind,
                                                                        const IndexPath &indexPath) const
{
    auto it = m_visibleSupplementary.find({kind, indexPath});
    return it == m_visibleSupplementary.end() ? nullptr : it->second;
}

int CollectionView::numberOfLiveCells() const
{
    return int(m_visible.size()) + m_pool.size(QStringLiteral("cell/"));
}

// Selection

void CollectionView::selectItemAtIndexPath(const IndexPath &indexPath)
{
    ensureLoaded();
    if (!m_allowsMultipleSelection) {
        // The selection is copied first because deselecting erases from m_selected during the
        // loop.
        for (const IndexPath &other : std::vector<IndexPath>(m_selected.begin(), m_selected.end()))
            deselectItemAtIndexPath(other);
    }
    m_selected.insert(indexPath);
    // An item not in view is only recorded; tile marks its cell when it appears.
    if (CollectionViewCell *cell = cellForItemAtIndexPath(indexPath))
        cell->setSelected(true);
}

void CollectionView::deselectItemAtIndexPath(const IndexPath &indexPath)
{
    m_selected.erase(indexPath);
    auto it = m_visible.find(indexPath);
    if (it != m_visible.end())
        it->second->setSelected(false);
}

CollectionViewCell *CollectionView::cellAtPoint(const QPointF &point)
{
    for (auto &[path, cell] : m_visible) {
        if (cell->frame().contains(point))
            return cell;
    }
    return nullptr;
}

void CollectionView::touchesBegan(const QPointF &point)
{
    ScrollView::touchesBegan(point);
    CollectionViewCell *cell = cellAtPoint(point);
    if (!cell || !m_allowsSelection)
        return;
    // Highlighting needs selection allowed and, when there is a delegate, its consent.
    if (m_delegate && !m_delegate->shouldHighlightItemAtIndexPath(this, indexPathForCell(cell)))
        return;
    m_touchedCell = cell;
    cell->setHighlighted(true);
}

// Moving changes nothing; touchesEnded decides by where the touch lifts.
void CollectionView::touchesMoved(const QPointF &) {}

void CollectionView::touchesEnded(const QPointF &point)
{
    // The guarded copy goes null if the cell is destroyed, and m_touchedCell is cleared first so
    // that callbacks see no touch in progress.
    QPointer<CollectionViewCell> cell = m_touchedCell;
    m_touchedCell = nullptr;
    if (!cell)
        return;
    cell->setHighlighted(false);
    // Lifting outside the touched cell cancels the tap.
    if (cellAtPoint(point) != cell)
        return;
    const IndexPath path = indexPathForCell(cell);
    // Delegate callbacks may destroy this view, so self is checked after each of them before
    // members are touched.
    QPointer<CollectionView> self(this);
    // With multiple selection, tapping a selected item toggles it off and reports only the
    // deselection.
    if (m_allowsMultipleSelection && m_selected.count(path)) {
        deselectItemAtIndexPath(path);
        if (m_delegate)
            m_delegate->didDeselectItemAtIndexPath(this, path);
        return;
    }
    if (m_delegate && !m_delegate->shouldSelectItemAtIndexPath(this, path))
        return;
    if (!self)
        return;
    if (!m_allowsMultipleSelection) {
        for (const IndexPath &other : std::vector<IndexPath>(m_selected.begin(), m_selected.end())) {
            // The tapped item stays selected if it already was, and didSelect is then reported for
            // it again.
            if (other == path)
                continue;
            deselectItemAtIndexPath(other);
            if (m_delegate)
                m_delegate->didDeselectItemAtIndexPath(this, other);
            if (!self)
                return;
        }
    }
    m_selected.insert(path);
    cell->setSelected(true);
    if (m_delegate)
        m_delegate->didSelectItemAtIndexPath(this, path);
}

void CollectionView::touchesCancelled()
{
    // A cancelled touch clears the highlight without selecting anything.
    if (m_touchedCell)
        m_touchedCell->setHighlighted(false);
    m_touchedCell = nullptr;
}

} // namespace pf
