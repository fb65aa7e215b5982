/*
 * Shows a scrolling list of sections and rows. It asks the data source for counts, cells and
 * titles and the delegate for heights, section views and selection decisions, then keeps their
 * positions in a TableLayout. Loading is lazy: most queries call ensureLoaded, which runs
 * reloadData, and rebuildLayout refills the layout. tile runs on every layout pass and every
 * change of offset; it keeps cells only for rows that overlap the visible bounds, pools the rest
 * by reuse identifier, and places section views, the table header and footer, and the section
 * index. Touches drive highlighting and selection, sideways pans drive swipe-to-delete, and
 * deleteRowsAtIndexPaths maps surviving cells and selection onto their new index paths and
 * animates the change.
 */
#include "platform/ui/TableView.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"
#include "platform/ui/SectionIndexView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QLoggingCategory>
#include <QPainter>
#include <algorithm>

namespace pf {

namespace {

Q_LOGGING_CATEGORY(lcTable, "pf.table")

constexpr qreal kPlainHeaderHeight = 22;
constexpr qreal kGroupedTitleHeight = 38;
constexpr qreal kGroupedGap = 18;
constexpr double kSwipeFlickSpeed = 300;
const Color kGroupedBackground = Color::rgb255(239, 239, 244);

// The standard header or footer of a section that has a title.
class SectionTitleView : public View {
public:
    // Plain tables get bold text on a tinted band. Grouped tables get small grey text, with
    // headers upper-cased on one line and footers wrapping.
    SectionTitleView(const QString &title, TableView::Style style, bool header)
        : m_style(style), m_header(header)
    {
        setUserInteractionEnabled(false);
        m_label = new Label;
        m_label->setBackgroundColor(Color::clear());
        if (style == TableView::Style::Plain) {
            setBackgroundColor(Color::rgb255(247, 247, 247));
            m_label->setFont(Font::boldSystemFont(14));
            m_label->setText(title);
        } else {
            m_label->setFont(Font::systemFont(13));
            m_label->setTextColor(Color::rgb255(109, 109, 114));
            m_label->setText(header ? title.toUpper() : title);
            m_label->setNumberOfLines(header ? 1 : 0);
        }
        addSubview(m_label);
    }

protected:
    void layoutSubviews() override
    {
        const QSizeF size = frame().size();
        const qreal width = std::max<qreal>(0, size.width() - 2 * TableViewCell::kMargin);
        if (m_style == TableView::Style::Plain) {
            m_label->setFrame({TableViewCell::kMargin, 0, width, size.height()});
        } else if (m_header) {
            const qreal h = m_label->sizeThatFits({width, 0}).height();
            // A grouped header's label sits 7 points above the bottom edge, so its text lies next
            // to the rows.
            m_label->setFrame({TableViewCell::kMargin, size.height() - 7 - h, width, h});
        } else {
            // A grouped footer's label starts 7 points down and is capped to fit: in a 38-point
            // footer, a label wanting 50 gets 31.
            const qreal h = std::min(size.height() - 7, m_label->sizeThatFits({width, 0}).height());
            m_label->setFrame({TableViewCell::kMargin, 7, width, std::max<qreal>(0, h)});
        }
    }

private:
    Label *m_label;
    TableView::Style m_style;
    bool m_header;
};

} // namespace

// These heights are used only when the delegate leaves a section's height automatic and the
// section has a title or a view.
TableView::TableView(const QRectF &frame, Style style)
    : ScrollView(frame), m_style(style),
      m_sectionHeaderHeight(style == Style::Plain ? kPlainHeaderHeight : kGroupedTitleHeight),
      m_sectionFooterHeight(style == Style::Plain ? kPlainHeaderHeight : kGroupedTitleHeight)
{
    setAlwaysBounceVertical(true);
    setBackgroundColor(style == Style::Plain ? Color::whiteColor() : kGroupedBackground);
    m_index = new SectionIndexView(this);
    m_index->setColor(m_indexColor);
    // The index stays hidden until updateIndex finds titles from the data source.
    m_index->setHidden(true);
    addSubview(m_index);
}

TableView::~TableView() = default;

void TableView::setDataSource(TableViewDataSource *dataSource)
{
    m_dataSource = dataSource;
    // Setting the data source or the delegate only marks the table unloaded; the next layout pass
    // reloads it.
    m_loaded = false;
    setNeedsLayout();
}

void TableView::setDelegate(TableViewDelegate *delegate)
{
    m_delegate = delegate;
    ScrollView::setDelegate(delegate);
    m_loaded = false;
    setNeedsLayout();
}

void TableView::setRowHeight(qreal height)
{
    m_rowHeight = height;
    // Before the first load, the new height is picked up by the lazy reload.
    if (m_loaded)
        reloadData();
}

void TableView::setSeparatorStyle(SeparatorStyle style)
{
    if (style == m_separatorStyle)
        return;
    m_separatorStyle = style;
    // Visible cells are reconfigured so the separator change shows at once rather than only on
    // cells made later.
    for (auto &[path, cell] : m_visible)
        configureCell(cell, path);
    update();
}

void TableView::setSeparatorColor(const Color &color)
{
    m_separatorColor = color;
    for (auto &[path, cell] : m_visible)
        configureCell(cell, path);
    update();
}

void TableView::setSeparatorInset(const EdgeInsets &inset)
{
    m_separatorInset = inset;
    for (auto &[path, cell] : m_visible)
        configureCell(cell, path);
    update();
}

void TableView::setTableHeaderView(View *view)
{
    // Setting the same view again takes its new height: the rows below it move.
    if (view != m_tableHeader) {
        // The replaced view is destroyed here, so callers must not keep using it.
        delete m_tableHeader;
        m_tableHeader = view;
        if (view)
            addSubview(view);
    }
    // The layout is only rebuilt once data has been loaded; before that, the first reload reads
    // the view's height.
    if (m_loaded) {
        rebuildLayout();
        tile();
    }
}

void TableView::setTableFooterView(View *view)
{
    // Setting the same view again takes its new height: the rows below it move.
    if (view != m_tableFooter) {
        delete m_tableFooter;
        m_tableFooter = view;
        if (view)
            addSubview(view);
    }
    if (m_loaded) {
        rebuildLayout();
        tile();
    }
    // draw paints filler separators only when no table footer exists, so a repaint is needed.
    update();
}

void TableView::setSectionIndexColor(const Color &color)
{
    m_indexColor = color;
    m_index->setColor(color);
}

// Loading

void TableView::ensureLoaded()
{
    if (!m_loaded)
        reloadData();
}

void TableView::reloadData()
{
    // This is set before rebuilding, so a query made from a data source callback during the
    // rebuild does not start another reload.
    m_loaded = true;
    // Touch and swipe state points at cells that are about to be recycled.
    hideDeleteConfirmation();
    m_touchedCell = nullptr;
    for (auto &[path, cell] : m_visible)
        recycle(cell);
    m_visible.clear();
    // The list is copied because finishDying erases from m_dying.
    for (TableViewCell *cell : std::vector<TableViewCell *>(m_dying))
        finishDying(cell);
    m_selected.clear();

    // Old section views are not deleted yet. The delegate may return the same view again while the
    // layout is rebuilt, and only views no longer held by either map are deleted afterwards.
    std::vector<View *> stale;
    for (auto *map : {&m_headers, &m_footers}) {
        for (auto &[section, view] : *map) {
            if (view)
                stale.push_back(view);
        }
        map->clear();
    }
    rebuildLayout();
    tile();
    for (View *view : stale) {
        const auto kept = [view](const std::map<int, View *> &map) {
            return std::any_of(map.begin(), map.end(),
                               [view](const auto &entry) { return entry.second == view; });
        };
        if (!kept(m_headers) && !kept(m_footers))
            delete view;
    }
}

void TableView::rebuildLayout()
{
    m_layout.clear();
    // The table header's height is read from its current frame.
    m_layout.setTableHeaderHeight(m_tableHeader ? m_tableHeader->frame().height() : 0);
    // A negative count from the data source is treated as zero sections or rows.
    const int sections = m_dataSource ? std::max(0, m_dataSource->numberOfSectionsInTableView(this)) : 0;
    std::vector<qreal> heights;
    for (int s = 0; s < sections; ++s) {
        const int rows = std::max(0, m_dataSource->numberOfRowsInSection(this, s));
        // Each row starts at m_rowHeight; when a delegate exists, it sets the height of every row.
        heights.assign(size_t(rows), m_rowHeight);
        if (m_delegate) {
            for (int r = 0; r < rows; ++r)
                heights[size_t(r)] = m_delegate->heightForRowAtIndexPath(this, {s, r});
        }
        const qreal header = resolvedHeaderHeight(s);
        const qreal footer = resolvedFooterHeight(s);
        m_layout.appendSection(header, heights, footer);
    }
    m_layout.setTableFooterHeight(m_tableFooter ? m_tableFooter->frame().height() : 0);
    m_index->setTitles(m_dataSource ? m_dataSource->sectionIndexTitlesForTableView(this) : QStringList());
    setContentSize({bounds().width(), m_layout.contentHeight()});
}

qreal TableView::resolvedHeaderHeight(int section)
{
    // A delegate answer of 0 or more is used as it is. Any other answer falls back to the title,
    // the view, or the style default.
    const qreal asked = m_delegate ? m_delegate->heightForHeaderInSection(this, section)
                                   : TableViewDelegate::kAutomaticDimension;
    if (asked >= 0)
        return asked;
    const bool hasTitle = m_dataSource && !m_dataSource->titleForHeaderInSection(this, section).isEmpty();
    // makeSectionView builds and caches the view now, so whether one exists decides the height. A
    // grouped section with neither a title nor a view still gets an 18-point gap.
    if (hasTitle || makeSectionView(section, true))
        return m_sectionHeaderHeight;
    return m_style == Style::Grouped ? kGroupedGap : 0;
}

qreal TableView::resolvedFooterHeight(int section)
{
    const qreal asked = m_delegate ? m_delegate->heightForFooterInSection(this, section)
                                   : TableViewDelegate::kAutomaticDimension;
    if (asked >= 0)
        return asked;
    const bool hasTitle = m_dataSource && !m_dataSource->titleForFooterInSection(this, section).isEmpty();
    if (hasTitle || makeSectionView(section, false))
        return m_sectionFooterHeight;
    return m_style == Style::Grouped ? kGroupedGap : 0;
}

View *TableView::makeSectionView(int section, bool header)
{
    auto &map = header ? m_headers : m_footers;
    // A section's result is cached even when it is null, so each section is asked for at most once
    // per reload.
    if (auto it = map.find(section); it != map.end())
        return it->second;
    View *view = nullptr;
    if (m_delegate)
        view = header ? m_delegate->viewForHeaderInSection(this, section)
                      : m_delegate->viewForFooterInSection(this, section);
    if (!view && m_dataSource) {
        const QString title = header ? m_dataSource->titleForHeaderInSection(this, section)
                                     : m_dataSource->titleForFooterInSection(this, section);
        if (!title.isEmpty())
            view = new SectionTitleView(title, m_style, header);
    }
    if (view) {
        // A new view is added to the table hidden; placeSectionViews shows it when its section is
        // visible.
        if (view->superview() != this)
            addSubview(view);
        view->setHidden(true);
    }
    map[section] = view;
    return view;
}

int TableView::numberOfSections()
{
    ensureLoaded();
    return m_layout.sectionCount();
}

int TableView::numberOfRowsInSection(int section)
{
    ensureLoaded();
    return m_layout.rowCount(section);
}

// Cells

TableViewCell *TableView::dequeueReusableCellWithIdentifier(const QString &identifier)
{
    return m_pool.take(identifier);
}

TableViewCell *TableView::makeCell(const IndexPath &indexPath)
{
    // Only called from tile after it has checked that a data source exists.
    TableViewCell *cell = m_dataSource->cellForRowAtIndexPath(this, indexPath);
    // A missing cell is replaced by an empty one, so tiling goes on rather than leaving a gap.
    if (!cell) {
        qCWarning(lcTable) << "the data source gave no cell for row" << indexPath.row << "of section"
                           << indexPath.section << "; showing an empty one";
        cell = new TableViewCell;
    }
    if (cell->superview() != this)
        insertSubview(cell, 0);
    cell->setHidden(false);
    configureCell(cell, indexPath);
    return cell;
}

void TableView::configureCell(TableViewCell *cell, const IndexPath &indexPath)
{
    cell->setTable(this);
    // The width leaves room for the section index strip when it is shown.
    const QRectF frame(0, m_layout.rowTop(indexPath), cellWidth(), m_layout.rowHeight(indexPath));
    if (cell->frame() != frame)
        cell->setFrame(frame);
    cell->setSeparator(m_separatorStyle == SeparatorStyle::SingleLine, m_separatorColor,
                       m_separatorInset.left, m_separatorInset.right);
    // Selection comes from m_selected, so a reused cell does not keep the state of the row it
    // showed before.
    cell->setSelected(m_selected.count(indexPath) > 0);
    // The delegate's editing style is asked for only on rows the data source allows editing.
    if (isDeletable(indexPath)) {
        cell->setEditingStyle(m_delegate ? m_delegate->editingStyleForRowAtIndexPath(this, indexPath)
                                         : TableViewCell::EditingStyle::Delete);
    } else {
        cell->setEditingStyle(TableViewCell::EditingStyle::None);
    }
    cell->setEditing(m_editing);
    cell->layoutIfNeeded();
}

void TableView::recycle(TableViewCell *cell)
{
    // The highlight is cleared so that a cell taken from the pool does not show as pressed.
    if (cell == m_touchedCell) {
        cell->setHighlighted(false);
        m_touchedCell = nullptr;
    }
    // A cell without a reuse identifier cannot be dequeued, so it is destroyed instead of pooled.
    if (cell->reuseIdentifier().isEmpty()) {
        delete cell;
        return;
    }
    m_pool.put(cell->reuseIdentifier(), cell);
}

void TableView::finishDying(TableViewCell *cell)
{
    // Only cells still in m_dying are handled. Both reloadData and the delete animation's
    // completion may reach the same cell, and only the first call recycles it.
    auto it = std::find(m_dying.begin(), m_dying.end(), cell);
    if (it == m_dying.end())
        return;
    m_dying.erase(it);
    // Alpha is restored because the delete animation faded the cell to 0.
    cell->setAlpha(1);
    recycle(cell);
}

TableViewCell *TableView::cellForRowAtIndexPath(const IndexPath &indexPath)
{
    ensureLoaded();
    auto it = m_visible.find(indexPath);
    return it == m_visible.end() ? nullptr : it->second;
}

std::vector<TableViewCell *> TableView::visibleCells()
{
    ensureLoaded();
    std::vector<TableViewCell *> cells;
    cells.reserve(m_visible.size());
    for (auto &[path, cell] : m_visible)
        cells.push_back(cell);
    return cells;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows()
{
    ensureLoaded();
    std::vector<IndexPath> paths;
    paths.reserve(m_visible.size());
    for (auto &[path, cell] : m_visible)
        paths.push_back(path);
    return paths;
}

IndexPath TableView::indexPathForCell(const TableViewCell *cell) const
{
    // This is a linear search over visible cells, so off-screen and fading cells give an invalid
    // path.
    for (auto &[path, visible] : m_visible) {
        if (visible == cell)
            return path;
    }
    return {};
}

IndexPath TableView::indexPathForRowAtPoint(const QPointF &point)
{
    ensureLoaded();
    return m_layout.rowAt(point.y());
}

int TableView::numberOfLiveCells() const
{
    // The count covers on-screen, fading and pooled cells.
    return int(m_visible.size() + m_dying.size()) + m_pool.size();
}

View *TableView::headerViewForSection(int section) const
{
    auto it = m_headers.find(section);
    return it == m_headers.end() ? nullptr : it->second;
}

View *TableView::footerViewForSection(int section) const
{
    auto it = m_footers.find(section);
    return it == m_footers.end() ? nullptr : it->second;
}

QRectF TableView::rectForRowAtIndexPath(const IndexPath &indexPath)
{
    ensureLoaded();
    return {0, m_layout.rowTop(indexPath), bounds().width(), m_layout.rowHeight(indexPath)};
}

QRectF TableView::rectForSection(int section)
{
    ensureLoaded();
    const qreal top = m_layout.sectionTop(section);
    return {0, top, bounds().width(), m_layout.sectionBottom(section) - top};
}

QRectF TableView::rectForHeaderInSection(int section)
{
    ensureLoaded();
    return {0, m_layout.sectionTop(section), bounds().width(), m_layout.headerHeight(section)};
}

QRectF TableView::rectForFooterInSection(int section)
{
    ensureLoaded();
    return {0, m_layout.footerTop(section), bounds().width(), m_layout.footerHeight(section)};
}

// Tiling

qreal TableView::cellWidth() const
{
    return std::max<qreal>(0, bounds().width() - (m_index->titles().isEmpty() ? 0 : kIndexWidth));
}

void TableView::layoutSubviews()
{
    ScrollView::layoutSubviews();
    ensureLoaded();
    // A change in width updates the content size before tiling.
    if (contentSize().width() != bounds().width())
        setContentSize({bounds().width(), m_layout.contentHeight()});
    tile();
}

void TableView::contentOffsetChanged()
{
    if (m_loaded)
        tile();
}

void TableView::tile()
{
    // Data source and delegate callbacks, and frame changes, can set off another layout or offset
    // change; the flag stops tile from running inside itself.
    if (m_tiling || !m_loaded)
        return;
    m_tiling = true;
    const QRectF visible = bounds();
    // bounds() is the visible part of the content, and the rows come back in order, which
    // binary_search relies on.
    const std::vector<IndexPath> rows = m_layout.rowsBetween(visible.top(), visible.bottom());
    for (auto it = m_visible.begin(); it != m_visible.end();) {
        if (!std::binary_search(rows.begin(), rows.end(), it->first)) {
            recycle(it->second);
            it = m_visible.erase(it);
        } else {
            ++it;
        }
    }
    if (m_dataSource) {
        for (const IndexPath &path : rows) {
            if (m_visible.count(path))
                continue;
            TableViewCell *cell = makeCell(path);
            m_visible[path] = cell;
            // willDisplayCell is sent only for cells made in this pass, not for those already
            // showing.
            if (m_delegate)
                m_delegate->willDisplayCell(this, cell, path);
        }
    }
    const qreal width = cellWidth();
    // All visible cells are re-framed, because the width (index shown or hidden) or the tops
    // (table header height) can change without a reload.
    for (auto &[path, cell] : m_visible) {
        const QRectF frame(0, m_layout.rowTop(path), width, m_layout.rowHeight(path));
        if (cell->frame() != frame)
            cell->setFrame(frame);
    }
    placeSectionViews(visible.top(), visible.bottom());
    if (m_tableHeader)
        m_tableHeader->setFrame({0, 0, bounds().width(), m_tableHeader->frame().height()});
    if (m_tableFooter)
        m_tableFooter->setFrame(
            {0, m_layout.tableFooterTop(), bounds().width(), m_tableFooter->frame().height()});
    updateIndex();
    m_tiling = false;
}

void TableView::placeSectionViews(qreal top, qreal bottom)
{
    const std::vector<int> sections = m_layout.sectionsBetween(top, bottom);
    for (auto *map : {&m_headers, &m_footers}) {
        for (auto &[section, view] : *map) {
            // Views of sections that have scrolled out of range are hidden, not destroyed, since
            // the maps keep them.
            if (view && !std::binary_search(sections.begin(), sections.end(), section))
                view->setHidden(true);
        }
    }
    const qreal width = cellWidth();
    // Headers of plain tables stick just below the top inset.
    const qreal pinnedTop = top + contentInset().top;
    for (int s : sections) {
        const qreal headerHeight = m_layout.headerHeight(s);
        if (headerHeight > 0) {
            if (View *view = makeSectionView(s, true)) {
                qreal y = m_layout.sectionTop(s);
                if (m_style == Style::Plain)
                    y = std::max(y, std::min(pinnedTop, m_layout.footerTop(s) - headerHeight));
                view->setFrame({0, y, width, headerHeight});
                view->setHidden(false);
                if (m_style == Style::Plain)
                    bringSubviewToFront(view);
            }
        }
        const qreal footerHeight = m_layout.footerHeight(s);
        if (footerHeight > 0) {
            if (View *view = makeSectionView(s, false)) {
                view->setFrame({0, m_layout.footerTop(s), width, footerHeight});
                view->setHidden(false);
            }
        }
    }
}

void TableView::updateIndex()
{
    const bool shown = !m_index->titles().isEmpty();
    m_index->setHidden(!shown);
    if (!shown)
        return;
    const QRectF visible = bounds();
    const EdgeInsets inset = contentInset();
    // The index runs down the right edge over the visible height less the top and bottom insets.
    m_index->setFrame({visible.right() - kIndexWidth, visible.top() + inset.top, kIndexWidth,
                       std::max<qreal>(0, visible.height() - inset.top - inset.bottom)});
    bringSubviewToFront(m_index);
}

void TableView::indexTitleChosen(int index)
{
    if (!m_dataSource)
        return;
    const QStringList titles = m_index->titles();
    if (index < 0 || index >= titles.size())
        return;
    const int sections = m_layout.sectionCount();
    if (sections == 0)
        return;
    // The data source's answer is clamped to an existing section.
    const int section =
        std::clamp(m_dataSource->sectionForSectionIndexTitle(this, titles[index], index), 0, sections - 1);
    // The section top is placed just under the top inset, within the scroll limits.
    const qreal y = m_layout.sectionTop(section) - contentInset().top;
    setContentOffset(
        {contentOffset().x(), std::clamp(y, minimumContentOffset().y(), maximumContentOffset().y())});
}

void TableView::draw(QPainter &painter, const QRectF &)
{
    // Empty rows' separators fill the space below the last row of a plain table without a footer.
    if (m_style != Style::Plain || m_separatorStyle != SeparatorStyle::SingleLine || m_tableFooter ||
        m_rowHeight <= 0)
        return;
    const QRectF visible = bounds();
    const qreal end = m_layout.contentHeight();
    // Nothing needs filling when the content reaches past the visible bottom.
    if (end >= visible.bottom())
        return;
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_separatorColor.toQColor());
    const qreal right = visible.width() - m_separatorInset.right;
    // The first filler line lies one row height below the content end, then jumps ahead in whole
    // rows. With end 200, row height 44 and visible top 500: y = 244, ceil(256 / 44) = 6, so y =
    // 508.
    qreal y = end + m_rowHeight;
    if (y < visible.top())
        y += std::ceil((visible.top() - y) / m_rowHeight) * m_rowHeight;
    for (; y <= visible.bottom(); y += m_rowHeight)
        painter.drawRect(
            QRectF(m_separatorInset.left, y - visible.top() - 0.5, right - m_separatorInset.left, 0.5));
}

// Scrolling to rows

void TableView::scrollToRowAtIndexPath(const IndexPath &indexPath, ScrollPosition position, bool animated)
{
    ensureLoaded();
    if (indexPath.row < 0 || indexPath.row >= m_layout.rowCount(indexPath.section))
        return;
    const QRectF row = rectForRowAtIndexPath(indexPath);
    const QRectF visible = bounds();
    const EdgeInsets inset = contentInset();
    // None means scroll as little as possible. A row already fully visible between the insets
    // leaves the offset alone; otherwise the row is aligned to whichever edge it lies beyond.
    if (position == ScrollPosition::None) {
        if (row.top() >= visible.top() + inset.top && row.bottom() <= visible.bottom() - inset.bottom)
            return;
        position = row.top() < visible.top() + inset.top ? ScrollPosition::Top : ScrollPosition::Bottom;
    }
    qreal y = 0;
    switch (position) {
    case ScrollPosition::Top:
    case ScrollPosition::None:
        y = row.top() - inset.top;
        break;
    case ScrollPosition::Middle:
        // Middle centres the row in the full height of the bounds, without the insets.
        y = row.center().y() - visible.height() / 2;
        break;
    case ScrollPosition::Bottom:
        y = row.bottom() - visible.height() + inset.bottom;
        break;
    }
    y = std::clamp(y, minimumContentOffset().y(), maximumContentOffset().y());
    setContentOffset({contentOffset().x(), y}, animated);
}

// Selection

IndexPath TableView::indexPathForSelectedRow() const
{
    // m_selected is a std::set, so this gives the lowest selected path.
    return m_selected.empty() ? IndexPath() : *m_selected.begin();
}

std::vector<IndexPath> TableView::indexPathsForSelectedRows() const
{
    return {m_selected.begin(), m_selected.end()};
}

void TableView::selectRowAtIndexPath(const IndexPath &indexPath, bool animated, ScrollPosition position)
{
    ensureLoaded();
    if (indexPath.row < 0 || indexPath.row >= m_layout.rowCount(indexPath.section))
        return;
    if (!m_allowsMultipleSelection) {
        // A copy is taken because deselecting erases from m_selected.
        for (const IndexPath &other : std::vector<IndexPath>(m_selected.begin(), m_selected.end())) {
            if (other != indexPath)
                deselectRowAtIndexPath(other, animated);
        }
    }
    // Selecting from code sends no delegate callbacks, unlike a tap.
    m_selected.insert(indexPath);
    if (TableViewCell *cell = cellForRowAtIndexPath(indexPath))
        cell->setSelected(true, animated);
    if (position != ScrollPosition::None)
        scrollToRowAtIndexPath(indexPath, position, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath &indexPath, bool animated)
{
    // A row that is off screen is only removed from the set; its cell is configured as unselected
    // when made.
    m_selected.erase(indexPath);
    auto it = m_visible.find(indexPath);
    if (it != m_visible.end())
        it->second->setSelected(false, animated);
}

TableViewCell *TableView::cellAtPoint(const QPointF &point)
{
    const IndexPath path = m_layout.rowAt(point.y());
    auto it = m_visible.find(path);
    return it == m_visible.end() ? nullptr : it->second;
}

void TableView::touchesBegan(const QPointF &point)
{
    ScrollView::touchesBegan(point);
    m_swallowTouch = false;
    if (m_confirmingCell) {
        // A touch anywhere but on the delete button only puts the row back.
        hideDeleteConfirmation();
        m_swallowTouch = true;
        return;
    }
    TableViewCell *cell = cellAtPoint(point);
    // Nothing is highlighted while editing, with selection off, or when no cell is under the
    // touch.
    if (!cell || !m_allowsSelection || m_editing)
        return;
    const IndexPath path = indexPathForCell(cell);
    if (m_delegate && !m_delegate->shouldHighlightRowAtIndexPath(this, path))
        return;
    // Only a highlight is shown here; selection waits for touchesEnded.
    m_touchedCell = cell;
    cell->setHighlighted(true);
}

void TableView::touchesMoved(const QPointF &) {}

void TableView::touchesEnded(const QPointF &point)
{
    if (m_swallowTouch) {
        m_swallowTouch = false;
        return;
    }
    QPointer<TableViewCell> cell = m_touchedCell;
    m_touchedCell = nullptr;
    if (!cell)
        return;
    cell->setHighlighted(false);
    // Lifting the finger over a different row, or off any row, cancels the tap.
    if (cellAtPoint(point) != cell)
        return;
    const IndexPath path = indexPathForCell(cell);
    // Delegate callbacks may destroy the table, so self is checked after each one.
    QPointer<TableView> self(this);
    std::optional<IndexPath> target = path;
    if (m_delegate)
        target = m_delegate->willSelectRowAtIndexPath(this, path);
    if (!self || !target || !target->isValid())
        return;
    // With multiple selection, tapping a row that is already selected deselects it.
    if (m_allowsMultipleSelection && m_selected.count(*target)) {
        deselectRowAtIndexPath(*target, false);
        if (m_delegate)
            m_delegate->didDeselectRowAtIndexPath(this, *target);
        return;
    }
    if (!m_allowsMultipleSelection) {
        for (const IndexPath &other : std::vector<IndexPath>(m_selected.begin(), m_selected.end())) {
            if (other == *target)
                continue;
            deselectRowAtIndexPath(other, false);
            if (m_delegate)
                m_delegate->didDeselectRowAtIndexPath(this, other);
            if (!self)
                return;
        }
    }
    m_selected.insert(*target);
    // Only a row that is on screen has its cell marked; m_selected covers the rest.
    if (TableViewCell *selected = cellForRowAtIndexPath(*target))
        selected->setSelected(true);
    if (m_delegate)
        m_delegate->didSelectRowAtIndexPath(this, *target);
}

void TableView::touchesCancelled()
{
    m_swallowTouch = false;
    if (m_touchedCell)
        m_touchedCell->setHighlighted(false);
    m_touchedCell = nullptr;
}

// Editing

bool TableView::isDeletable(const IndexPath &indexPath)
{
    // A row is deletable only when the data source allows editing and the delegate, if any, gives
    // the Delete style.
    if (!m_dataSource || !m_dataSource->canEditRowAtIndexPath(this, indexPath))
        return false;
    return !m_delegate ||
           m_delegate->editingStyleForRowAtIndexPath(this, indexPath) == TableViewCell::EditingStyle::Delete;
}

QString TableView::deleteTitle(const IndexPath &indexPath)
{
    if (m_delegate)
        return m_delegate->titleForDeleteConfirmationButtonForRowAtIndexPath(this, indexPath);
    // Fixed title used when no delegate supplies one.
    return QStringLiteral("删除");
}

void TableView::setEditing(bool editing, bool animated)
{
    if (editing == m_editing)
        return;
    m_editing = editing;
    // Entering or leaving editing closes any open delete button.
    hideDeleteConfirmation();
    for (auto &[path, cell] : m_visible)
        cell->setEditing(editing, animated);
}

void TableView::hideDeleteConfirmation()
{
    if (m_confirmingCell)
        m_confirmingCell->hideDeleteConfirmation(false);
    if (m_swipeCell && m_swipeCell != m_confirmingCell)
        m_swipeCell->hideDeleteConfirmation(false);
    m_confirmingCell = nullptr;
    m_swipeCell = nullptr;
}

void TableView::cellEditingControlTapped(TableViewCell *cell)
{
    const IndexPath path = indexPathForCell(cell);
    if (!path.isValid())
        return;
    // Tapping the control of the row already showing its button closes it. Tapping another row's
    // control closes the old button and opens one on that row.
    const bool wasShowing = cell == m_confirmingCell;
    hideDeleteConfirmation();
    if (wasShowing)
        return;
    cell->showDeleteConfirmation(deleteTitle(path), true);
    m_confirmingCell = cell;
}

void TableView::cellDeleteConfirmed(TableViewCell *cell)
{
    const IndexPath path = indexPathForCell(cell);
    // The confirmation is closed before the commit, so the data source's reaction, such as
    // deleting rows, starts from a closed state.
    hideDeleteConfirmation();
    if (path.isValid() && m_dataSource)
        m_dataSource->commitEditingStyle(this, TableViewCell::EditingStyle::Delete, path);
}

bool TableView::takesPan(const QPointF &translation, const QPointF &start)
{
    // Pans that are mostly vertical, or that happen while editing, are left for scrolling. A
    // translation of (−30, 10) is horizontal and goes on.
    if (m_editing || std::abs(translation.x()) <= std::abs(translation.y()))
        return false;
    TableViewCell *cell = cellAtPoint(start);
    if (m_confirmingCell) {
        // Any sideways drag closes an open delete button; a leftward one on its own row keeps it.
        if (cell == m_confirmingCell && translation.x() < 0) {
            m_swipeCell = cell;
            return true;
        }
        hideDeleteConfirmation();
        return true;
    }
    // A new swipe needs a leftward drag starting on a deletable row.
    if (translation.x() >= 0 || !cell)
        return false;
    const IndexPath path = indexPathForCell(cell);
    if (!isDeletable(path))
        return false;
    m_swipeCell = cell;
    // The tap highlight is dropped, so the swipe is not also taken as a selection.
    m_touchedCell = nullptr;
    cell->setHighlighted(false);
    return true;
}

void TableView::panMoved(const QPointF &translation)
{
    if (!m_swipeCell)
        return;
    const IndexPath path = indexPathForCell(m_swipeCell);
    const qreal base = m_swipeCell == m_confirmingCell ? TableViewCell::kDeleteButtonWidth : 0;
    // The offset is base minus the drag, clamped between 0 and 1.5 button widths. Dragging right
    // on an open row closes it gradually.
    const qreal offset = std::clamp(base - translation.x(), 0.0, TableViewCell::kDeleteButtonWidth * 1.5);
    m_swipeCell->setSwipeOffset(offset, deleteTitle(path));
}

void TableView::panEnded(const QPointF &velocity)
{
    QPointer<TableViewCell> cell = m_swipeCell;
    m_swipeCell = nullptr;
    if (!cell)
        return;
    const IndexPath path = indexPathForCell(cell);
    if (path.isValid() &&
        (cell->m_swipe > TableViewCell::kDeleteButtonWidth / 2 || velocity.x() < -kSwipeFlickSpeed)) {
        cell->showDeleteConfirmation(deleteTitle(path), true);
        m_confirmingCell = cell;
    } else {
        cell->hideDeleteConfirmation(true);
        if (m_confirmingCell == cell)
            m_confirmingCell = nullptr;
    }
}

// Deleting rows

void TableView::reloadSections(const std::vector<int> &sections, RowAnimation animation)
{
    // Every section is reloaded; the list only chooses which visible cells fade back in.
    reloadData();
    if (animation == RowAnimation::None || !Animation::areEnabled())
        return;
    std::vector<QPointer<TableViewCell>> fading;
    for (auto &[path, cell] : m_visible) {
        if (std::find(sections.begin(), sections.end(), path.section) != sections.end())
            fading.emplace_back(cell);
    }
    for (auto &cell : fading)
        cell->setAlpha(0);
    // Guarded pointers skip cells destroyed before the animation runs.
    Animation::animate(kRowAnimationDuration, [fading] {
        for (auto &cell : fading) {
            if (cell)
                cell->setAlpha(1);
        }
    });
}

void TableView::deleteRowsAtIndexPaths(const std::vector<IndexPath> &indexPaths, RowAnimation animation)
{
    // Before any load there are no cells to animate, so a full load is enough.
    if (!m_loaded) {
        reloadData();
        return;
    }
    hideDeleteConfirmation();
    std::set<IndexPath> deleted;
    for (const IndexPath &path : indexPaths) {
        // Out-of-range paths are dropped, and the set removes duplicates.
        if (path.row >= 0 && path.row < m_layout.rowCount(path.section))
            deleted.insert(path);
    }
    const int sections = m_dataSource ? m_dataSource->numberOfSectionsInTableView(this) : 0;
    // The data source must already reflect the deletion: a section with 5 rows and 2 deleted must
    // now report 3, and the section count must not change; otherwise everything is reloaded.
    bool consistent = sections == m_layout.sectionCount();
    for (int s = 0; consistent && s < sections; ++s) {
        const int removed = int(std::count_if(deleted.begin(), deleted.end(),
                                              [s](const IndexPath &p) { return p.section == s; }));
        consistent = m_dataSource->numberOfRowsInSection(this, s) == m_layout.rowCount(s) - removed;
    }
    if (!consistent) {
        qCWarning(lcTable) << "row counts after a deletion do not match the rows deleted; reloading instead";
        reloadData();
        return;
    }
    // A row's new index is its old index less the deleted rows before it in its section. Deleting
    // {0,1} and {0,3} moves {0,4} to {0,2}.
    auto moved = [&deleted](const IndexPath &path) {
        const int before =
            int(std::count_if(deleted.begin(), deleted.lower_bound(path),
                              [&path](const IndexPath &p) { return p.section == path.section; }));
        return IndexPath{path.section, path.row - before};
    };

    std::map<IndexPath, TableViewCell *> remaining;
    std::vector<QPointer<TableViewCell>> dying;
    std::vector<std::pair<QPointer<TableViewCell>, QRectF>> before;
    for (auto &[path, cell] : m_visible) {
        if (deleted.count(path)) {
            dying.emplace_back(cell);
        } else {
            remaining[moved(path)] = cell;
            // Each survivor's old frame is saved so that it can slide from there.
            before.emplace_back(cell, cell->frame());
        }
    }
    std::set<IndexPath> selected;
    for (const IndexPath &path : m_selected) {
        if (!deleted.count(path))
            selected.insert(moved(path));
    }
    m_selected = std::move(selected);
    m_visible = std::move(remaining);
    // Surviving cells are reconfigured after the rebuild to take their new frames and editing
    // state.
    rebuildLayout();
    for (auto &[path, cell] : m_visible)
        configureCell(cell, path);

    const bool animate = animation != RowAnimation::None && Animation::areEnabled();
    if (!animate) {
        // Without animation, deleted cells are recycled at once.
        for (auto &cell : dying)
            recycle(cell);
        tile();
        return;
    }
    for (auto &cell : dying)
        m_dying.push_back(cell);
    // Tiling may bring rows into view that the deletion pulled up.
    tile();
    std::vector<std::pair<QPointer<TableViewCell>, QRectF>> moves;
    for (auto &[cell, frame] : before) {
        // Moved survivors are put back at their old frames so that the animation carries them to
        // their new ones.
        if (cell && cell->frame() != frame && !cell->isHidden()) {
            moves.emplace_back(cell, cell->frame());
            cell->setFrame(frame);
        }
    }
    QPointer<TableView> self(this);
    Animation::animate(
        kRowAnimationDuration,
        [&] {
            for (auto &[cell, frame] : moves) {
                if (cell)
                    cell->setFrame(frame);
            }
            for (auto &cell : dying) {
                if (cell)
                    cell->setAlpha(0);
            }
        },
        [self, dying](bool) {
            if (!self)
                return;
            for (auto &cell : dying) {
                if (cell)
                    self->finishDying(cell);
            }
        });
}

} // namespace pf
