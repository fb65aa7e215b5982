// A vertical list of sections and rows on a scroll view. Rows come from a data source and only the
// visible ones exist as cells; cells leaving the screen wait in a pool per reuse identifier until the
// data source dequeues them again. Heights, headers, selection and editing go through the delegate.
#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/ReusePool.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableLayout.h"
#include "platform/ui/TableViewCell.h"

#include <QHash>
#include <QStringList>
#include <map>
#include <set>
#include <vector>

namespace pf {

class SectionIndexView;
class TableViewDataSource;
class TableViewDelegate;

class TableView : public ScrollView {
    Q_OBJECT
public:
    enum class Style { Plain, Grouped };
    enum class SeparatorStyle { None, SingleLine };
    enum class RowAnimation { None, Fade, Right, Left, Top, Bottom, Middle, Automatic };
    enum class ScrollPosition { None, Top, Middle, Bottom };

    explicit TableView(const QRectF &frame = {}, Style style = Style::Plain);
    ~TableView() override;

    Style style() const { return m_style; }

    // Neither is owned; each must outlive the table or be cleared first.
    TableViewDataSource *dataSource() const { return m_dataSource; }
    void setDataSource(TableViewDataSource *dataSource);
    TableViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(TableViewDelegate *delegate);

    qreal rowHeight() const { return m_rowHeight; }
    void setRowHeight(qreal height);
    qreal sectionHeaderHeight() const { return m_sectionHeaderHeight; }
    void setSectionHeaderHeight(qreal height) { m_sectionHeaderHeight = height; }
    qreal sectionFooterHeight() const { return m_sectionFooterHeight; }
    void setSectionFooterHeight(qreal height) { m_sectionFooterHeight = height; }

    SeparatorStyle separatorStyle() const { return m_separatorStyle; }
    void setSeparatorStyle(SeparatorStyle style);
    Color separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(const Color &color);
    // Only the left and right insets are used.
    EdgeInsets separatorInset() const { return m_separatorInset; }
    void setSeparatorInset(const EdgeInsets &inset);

    // Above the first section and below the last; the table owns them.
    View *tableHeaderView() const { return m_tableHeader; }
    void setTableHeaderView(View *view);
    View *tableFooterView() const { return m_tableFooter; }
    void setTableFooterView(View *view);

    Color sectionIndexColor() const { return m_indexColor; }
    void setSectionIndexColor(const Color &color);

    bool allowsSelection() const { return m_allowsSelection; }
    void setAllowsSelection(bool allows) { m_allowsSelection = allows; }
    bool allowsMultipleSelection() const { return m_allowsMultipleSelection; }
    void setAllowsMultipleSelection(bool allows) { m_allowsMultipleSelection = allows; }

    // Asks the data source and the delegate everything again; the selection is cleared.
    void reloadData();
    // Reloads the table; with an animation other than None the rows of `sections` fade in.
    void reloadSections(const std::vector<int> &sections, RowAnimation animation);
    int numberOfSections();
    int numberOfRowsInSection(int section);

    // Cells: a pooled cell of the identifier, prepared for reuse, or null when none waits.
    TableViewCell *dequeueReusableCellWithIdentifier(const QString &identifier);
    // The visible cell of a row, or null.
    TableViewCell *cellForRowAtIndexPath(const IndexPath &indexPath);
    std::vector<TableViewCell *> visibleCells();
    std::vector<IndexPath> indexPathsForVisibleRows();
    IndexPath indexPathForCell(const TableViewCell *cell) const;
    IndexPath indexPathForRowAtPoint(const QPointF &point);
    // Every cell the table holds, shown or waiting in the pool.
    int numberOfLiveCells() const;
    // The header view (a delegate's or the standard one) of a section, while it exists.
    View *headerViewForSection(int section) const;
    View *footerViewForSection(int section) const;

    // Geometry in the table's content coordinates.
    QRectF rectForRowAtIndexPath(const IndexPath &indexPath);
    QRectF rectForSection(int section);
    QRectF rectForHeaderInSection(int section);
    QRectF rectForFooterInSection(int section);

    void scrollToRowAtIndexPath(const IndexPath &indexPath, ScrollPosition position, bool animated);

    // Selection by code tells the delegate nothing.
    IndexPath indexPathForSelectedRow() const;
    std::vector<IndexPath> indexPathsForSelectedRows() const;
    void selectRowAtIndexPath(const IndexPath &indexPath, bool animated, ScrollPosition position);
    void deselectRowAtIndexPath(const IndexPath &indexPath, bool animated);

    // Removes rows the data source has already dropped; the other rows move up. When the data source's
    // counts do not match, the table reloads instead.
    void deleteRowsAtIndexPaths(const std::vector<IndexPath> &indexPaths, RowAnimation animation);

    bool isEditing() const { return m_editing; }
    void setEditing(bool editing, bool animated = false);

    static constexpr qreal kIndexWidth = 15;
    static constexpr double kRowAnimationDuration = 0.3;

    void touchesBegan(const QPointF &point) override;
    void touchesMoved(const QPointF &point) override;
    void touchesEnded(const QPointF &point) override;
    void touchesCancelled() override;

protected:
    void contentOffsetChanged() override;
    void layoutSubviews() override;
    void draw(QPainter &painter, const QRectF &rect) override;
    bool takesPan(const QPointF &translation, const QPointF &start) override;
    void panMoved(const QPointF &translation) override;
    void panEnded(const QPointF &velocity) override;

private:
    friend class TableViewCell;
    friend class SectionIndexView;
    void ensureLoaded();
    void rebuildLayout();
    void tile();
    void placeSectionViews(qreal top, qreal bottom);
    void updateIndex();
    qreal cellWidth() const;
    qreal resolvedHeaderHeight(int section);
    qreal resolvedFooterHeight(int section);
    View *makeSectionView(int section, bool header);
    TableViewCell *makeCell(const IndexPath &indexPath);
    void configureCell(TableViewCell *cell, const IndexPath &indexPath);
    void recycle(TableViewCell *cell);
    void finishDying(TableViewCell *cell);
    bool isDeletable(const IndexPath &indexPath);
    QString deleteTitle(const IndexPath &indexPath);
    void cellEditingControlTapped(TableViewCell *cell);
    void cellDeleteConfirmed(TableViewCell *cell);
    void hideDeleteConfirmation();
    void indexTitleChosen(int index);
    TableViewCell *cellAtPoint(const QPointF &point);

    Style m_style;
    TableViewDataSource *m_dataSource = nullptr;
    TableViewDelegate *m_delegate = nullptr;
    TableLayout m_layout;
    bool m_loaded = false;
    bool m_tiling = false;
    qreal m_rowHeight = 44;
    qreal m_sectionHeaderHeight;
    qreal m_sectionFooterHeight;
    SeparatorStyle m_separatorStyle = SeparatorStyle::SingleLine;
    Color m_separatorColor = Color::rgb255(200, 199, 204);
    EdgeInsets m_separatorInset{0, TableViewCell::kMargin, 0, 0};
    View *m_tableHeader = nullptr;
    View *m_tableFooter = nullptr;
    Color m_indexColor = Color::rgb255(0, 122, 255);
    SectionIndexView *m_index = nullptr;
    bool m_allowsSelection = true;
    bool m_allowsMultipleSelection = false;
    bool m_editing = false;

    std::map<IndexPath, TableViewCell *> m_visible;
    ReusePool<TableViewCell> m_pool;
    std::vector<TableViewCell *> m_dying;
    std::map<int, View *> m_headers;
    std::map<int, View *> m_footers;
    std::set<IndexPath> m_selected;

    // Touch tracking for highlight and selection.
    QPointer<TableViewCell> m_touchedCell;
    // Swipe to delete.
    QPointer<TableViewCell> m_swipeCell;
    QPointer<TableViewCell> m_confirmingCell;
    bool m_swallowTouch = false;
};

} // namespace pf
