/*
 * Exercises table layout arithmetic directly through TableLayout, then TableView behaviour through
 * a Rows object that serves as both data source and delegate and logs each callback. The fixture
 * puts a 320 × 440 table in the shared window. Each test fills rows.sections (and headers, index
 * or flags) before calling load(), because the table reads counts and titles only when it reloads.
 * Later edits to rows.sections must be followed by a matching table call such as
 * deleteRowsAtIndexPaths or reloadSections, or the table and the model disagree.
 */
#include "platform/ui/TableView.h"

#include "ListsFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/SectionIndexView.h"
#include "platform/ui/TableLayout.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

using namespace pf;

namespace {

// Rows of text in sections, recording what the table asks and tells.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    // One entry per section, each holding that section's row texts; both the row counts and the
    // cell text are read from here.
    std::vector<QStringList> sections;
    QStringList headers;
    QStringList index;
    // Entries are formatted "verb section.row" in call order, and tests compare the whole list, so
    // the order of delegate calls is part of what is checked.
    QStringList events;
    // Incremented only when dequeueing returns nothing, so it counts fresh cells and not reused
    // ones.
    int cellsMade = 0;
    bool editable = false;
    bool highlightable = true;
    // When false, commitEditingStyle only logs, which stands for a data source that refuses the
    // delete.
    bool deleteOnCommit = true;
    // Unset lets the tapped path through; a valid path redirects the selection; an empty
    // IndexPath{} refuses it.
    std::optional<IndexPath> redirect;

    int numberOfSectionsInTableView(TableView *) override { return int(sections.size()); }
    int numberOfRowsInSection(TableView *, int section) override
    {
        // Unchecked index: the table must only ask for sections below numberOfSectionsInTableView.
        return int(sections[size_t(section)].size());
    }
    TableViewCell *cellForRowAtIndexPath(TableView *table, const IndexPath &path) override
    {
        // The identifier passed here must match the one the new cell is created with, or no cell
        // would ever be reused.
        TableViewCell *cell = table->dequeueReusableCellWithIdentifier("row");
        if (!cell) {
            cell = new TableViewCell(TableViewCell::Style::Default, "row");
            ++cellsMade;
        }
        // Set every time because a dequeued cell still shows the text of the row it last
        // displayed.
        cell->textLabel()->setText(sections[size_t(path.section)][path.row]);
        return cell;
    }
    // QStringList::value returns an empty string past the end, so sections without a header entry
    // get an empty title.
    QString titleForHeaderInSection(TableView *, int section) override { return headers.value(section); }
    QStringList sectionIndexTitlesForTableView(TableView *) override { return index; }
    bool canEditRowAtIndexPath(TableView *, const IndexPath &) override { return editable; }
    void commitEditingStyle(TableView *table, TableViewCell::EditingStyle, const IndexPath &path) override
    {
        events << QString("commit %1.%2").arg(path.section).arg(path.row);
        if (!deleteOnCommit)
            return;
        // The model shrinks before the table is told, so the row count the table reads after
        // deleting agrees with its own.
        sections[size_t(path.section)].removeAt(path.row);
        table->deleteRowsAtIndexPaths({path}, TableView::RowAnimation::Automatic);
    }
    bool shouldHighlightRowAtIndexPath(TableView *, const IndexPath &) override { return highlightable; }
    std::optional<IndexPath> willSelectRowAtIndexPath(TableView *, const IndexPath &path) override
    {
        events << QString("willSelect %1.%2").arg(path.section).arg(path.row);
        // An empty redirect is returned as is, and the table treats it as a refusal.
        return redirect ? *redirect : path;
    }
    void didSelectRowAtIndexPath(TableView *, const IndexPath &path) override
    {
        events << QString("didSelect %1.%2").arg(path.section).arg(path.row);
    }
    void didDeselectRowAtIndexPath(TableView *, const IndexPath &path) override
    {
        events << QString("didDeselect %1.%2").arg(path.section).arg(path.row);
    }
};

// For example, ("A", 3) gives A0, A1, A2.
QStringList numbered(const QString &prefix, int count)
{
    QStringList rows;
    for (int i = 0; i < count; ++i)
        rows << prefix + QString::number(i);
    return rows;
}

QString shownText(TableViewCell *cell)
{
    // Tolerates null so a row without a cell compares as an empty string instead of crashing.
    return cell ? cell->textLabel()->text() : QString();
}

class TableViewTest : public ListsFixture {
protected:
    TableViewTest()
    {
        table = new TableView(QRectF(0, 0, 320, 440));
        window.addSubview(table);
    }
    void load()
    {
        // Source and delegate are set before reloadData so the reload sees both.
        table->setDataSource(&rows);
        table->setDelegate(&rows);
        table->reloadData();
    }

    Rows rows;
    TableView *table;
};

} // namespace

// Worked layout: the table header takes 0–100, section 0's header 100–122, rows at 122, 166 and
// 210 ending at 270, and its footer 270–280. Section 1 is empty with no header, so section 2
// starts at 280, its header ends at 310 and its row ends at 380. The table footer adds 50, giving
// 430.
TEST(TableLayout, PlacesHeadersRowsAndFootersAndFindsRowsByPosition)
{
    TableLayout layout;
    layout.setTableHeaderHeight(100);
    layout.appendSection(22, {44, 44, 60}, 10);
    layout.appendSection(0, {}, 0);
    layout.appendSection(30, {70}, 0);
    layout.setTableFooterHeight(50);

    struct Case {
        IndexPath path;
        qreal top;
        qreal height;
    };
    for (const Case &c : {Case{{0, 0}, 122, 44}, Case{{0, 2}, 210, 60}, Case{{2, 0}, 310, 70},
                          Case{{1, 0}, 0, 0}, Case{{0, 3}, 0, 0}}) {
        EXPECT_EQ(layout.rowTop(c.path), c.top) << c.path.section << "." << c.path.row;
        EXPECT_EQ(layout.rowHeight(c.path), c.height) << c.path.section << "." << c.path.row;
    }
    EXPECT_EQ(layout.footerTop(0), 270);
    EXPECT_EQ(layout.sectionTop(2), 280);
    EXPECT_EQ(layout.tableFooterTop(), 380);
    EXPECT_EQ(layout.contentHeight(), 430);

    EXPECT_EQ(layout.rowAt(122), (IndexPath{0, 0}));
    // Row 0.1 spans 166 to 210, so 209.5 still falls inside it.
    EXPECT_EQ(layout.rowAt(209.5), (IndexPath{0, 1}));
    EXPECT_FALSE(layout.rowAt(110).isValid()) << "a header is not a row";
    EXPECT_FALSE(layout.rowAt(275).isValid()) << "a footer is not a row";
    // 0.0 ends at 166, past 150, so it counts; 2.0 starts at 310, before 320.
    EXPECT_EQ(layout.rowsBetween(150, 320), (std::vector<IndexPath>{{0, 0}, {0, 1}, {0, 2}, {2, 0}}));
    // Section 1 has zero height at 280, yet it is still reported because it touches the range.
    EXPECT_EQ(layout.sectionsBetween(265, 285), (std::vector<int>{0, 1, 2}));
}

TEST_F(TableViewTest, OnlyVisibleRowsHaveCellsWhileScrollingEndToEnd)
{
    rows.sections = {numbered("Row ", 1000)};
    load();
    // 1000 rows of 44 points each.
    EXPECT_EQ(table->contentSize().height(), 44000);
    const int visible = int(table->visibleCells().size());
    EXPECT_EQ(visible, 10) << "440 points of 44-point rows";
    // The 37-point step is not a multiple of 44, so offsets land mid-row; at y = 74, for instance,
    // the first visible row is 1.
    for (qreal y = 0; y <= table->maximumContentOffset().y(); y += 37) {
        table->setContentOffset({0, y});
        const auto paths = table->indexPathsForVisibleRows();
        ASSERT_FALSE(paths.empty());
        EXPECT_EQ(paths.front().row, int(y / 44));
        EXPECT_EQ(shownText(table->cellForRowAtIndexPath(paths.front())),
                  "Row " + QString::number(paths.front().row));
        // The extra two allow for partly shown rows at the top and bottom edges.
        EXPECT_LE(table->numberOfLiveCells(), visible + 2);
    }
    EXPECT_LE(rows.cellsMade, visible + 2) << "cells are recycled, not made per row";
    EXPECT_EQ(shownText(table->visibleCells().back()), "Row 999");
}

TEST_F(TableViewTest, SettingTheSameHeaderAgainTakesItsNewHeight)
{
    rows.sections = {numbered("Row ", 3)};
    auto *header = new View(QRectF(0, 0, 320, 100));
    table->setTableHeaderView(header);
    load();
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 0})->frame().top(), 100);
    header->setFrame(QRectF(0, 0, 320, 240));
    // Setting the same view again must remeasure it; skipping it as unchanged would leave the rows
    // at 100.
    table->setTableHeaderView(header);
    EXPECT_EQ(table->tableHeaderView(), header);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 0})->frame().top(), 240);
    // 240 + 132 = 372.
    EXPECT_EQ(table->contentSize().height(), 240 + 3 * 44);
}

TEST_F(TableViewTest, MissingCellFromTheDataSourceShowsAnEmptyRow)
{
    class NoCells : public TableViewDataSource {
    public:
        int numberOfRowsInSection(TableView *, int) override { return 3; }
        // A null cell still occupies its row, so three cells are visible; with no data source the
        // reload shows none.
        TableViewCell *cellForRowAtIndexPath(TableView *, const IndexPath &) override { return nullptr; }
    } source;
    table->setDataSource(&source);
    EXPECT_EQ(table->visibleCells().size(), 3u);
    table->setDataSource(nullptr);
    table->reloadData();
    EXPECT_TRUE(table->visibleCells().empty());
}

TEST_F(TableViewTest, TapSelectsOneRowAndTellsTheDelegateInOrder)
{
    rows.sections = {numbered("A", 5)};
    load();
    driver.tapText("A1");
    EXPECT_EQ(rows.events, QStringList({"willSelect 0.1", "didSelect 0.1"}));
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 1})->isSelected());
    rows.events.clear();
    driver.tapText("A3");
    // The new row's willSelect comes before the old row's didDeselect, and didSelect comes last.
    EXPECT_EQ(rows.events, QStringList({"willSelect 0.3", "didDeselect 0.1", "didSelect 0.3"}));
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 3}));
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 1})->isSelected());

    table->deselectRowAtIndexPath({0, 3}, false);
    EXPECT_FALSE(table->indexPathForSelectedRow().isValid());
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 3})->isSelected());

    // The delegate may redirect or refuse the selection, or refuse the highlight altogether.
    rows.events.clear();
    rows.redirect = IndexPath{0, 4};
    driver.tapText("A0");
    EXPECT_EQ(rows.events, QStringList({"willSelect 0.0", "didSelect 0.4"}));
    rows.events.clear();
    // An invalid path refuses the selection, so only willSelect is logged.
    rows.redirect = IndexPath{};
    driver.tapText("A2");
    EXPECT_EQ(rows.events, QStringList({"willSelect 0.2"}));
    rows.events.clear();
    // A refused highlight means willSelect is not even asked.
    rows.highlightable = false;
    driver.tapText("A2");
    EXPECT_TRUE(rows.events.isEmpty());
}

TEST_F(TableViewTest, DraggingOverARowScrollsWithoutSelecting)
{
    rows.sections = {numbered("A", 40)};
    load();
    driver.drag(at(160, 300), at(160, 100), 8, 0.05);
    EXPECT_TRUE(rows.events.isEmpty());
    // The drag moves 200 points, so an offset beyond 150 shows the table scrolled instead of
    // selecting.
    EXPECT_GT(table->contentOffset().y(), 150);
    for (TableViewCell *cell : table->visibleCells())
        EXPECT_FALSE(cell->isHighlighted());
}

TEST_F(TableViewTest, PlainSectionHeadersStickUntilTheNextSectionPushesThem)
{
    rows.sections = {numbered("A", 20), numbered("B", 20)};
    rows.headers = {"Section A", "Section B"};
    load();
    // Section B's header follows A's 22-point header and 20 rows of 44 points, at 902.
    EXPECT_EQ(table->rectForHeaderInSection(1), QRectF(0, 22 + 20 * 44, 320, 22));
    View *headerA = table->headerViewForSection(0);
    ASSERT_TRUE(headerA);
    table->setContentOffset({0, 300});
    EXPECT_EQ(headerA->frame().y(), 300) << "the header stays at the top while its rows scroll under it";
    // At offset 892, B's header at 902 pushes A's header up to 880, directly above it.
    table->setContentOffset({0, 22 + 20 * 44 - 10});
    EXPECT_EQ(headerA->frame().y(), 22 + 20 * 44 - 22) << "pushed up by the next section";
    EXPECT_TRUE(driver.findByText("Section B"));
}

TEST_F(TableViewTest, SectionIndexJumpsToTheSectionOfTheTappedTitle)
{
    for (QChar letter : QStringLiteral("ABCDEF"))
        rows.sections.push_back(numbered(letter, 8));
    rows.headers = {"A", "B", "C", "D", "E", "F"};
    rows.index = rows.headers;
    load();
    auto *index = table->subviewsOfType<SectionIndexView>(false).front();
    ASSERT_FALSE(index->isHidden());
    EXPECT_EQ(index->frame().width(), TableView::kIndexWidth);
    // Cells are narrowed so that they do not run under the index.
    EXPECT_EQ(table->visibleCells().front()->frame().width(), 320 - TableView::kIndexWidth);
    const QRectF titleC = index->rectForIndex(2);
    driver.tapAt(index->convertPointTo(titleC.center(), nullptr));
    EXPECT_EQ(table->contentOffset().y(), table->rectForSection(2).top());
    // The last sections cannot reach the top; the table stops at its end.
    driver.tapAt(index->convertPointTo(index->rectForIndex(5).center(), nullptr));
    // Section F cannot reach the top, so the offset clamps to the maximum.
    EXPECT_EQ(table->contentOffset().y(), table->maximumContentOffset().y());
}

TEST_F(TableViewTest, DeletingRowsMovesTheRestUpAndKeepsSelection)
{
    rows.sections = {numbered("A", 6)};
    load();
    // Row 0.4 is selected here and becomes 0.3 once row 1 is deleted above it.
    table->selectRowAtIndexPath({0, 4}, false, TableView::ScrollPosition::None);
    rows.sections[0].removeAt(1);
    table->deleteRowsAtIndexPaths({{0, 1}}, TableView::RowAnimation::Automatic);
    advance(1);
    EXPECT_EQ(table->numberOfRowsInSection(0), 5);
    EXPECT_EQ(shownText(table->cellForRowAtIndexPath({0, 1})), "A2");
    // The former row 2 now sits at row 1's top, 44 points down.
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 1})->frame().y(), 44);
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 3}))
        << "the selected row moved up with its row";
    EXPECT_FALSE(driver.findByText("A1"));
    EXPECT_EQ(table->numberOfLiveCells(), 6) << "the deleted row's cell went back to the pool";

    // Counts that do not add up reload rather than show stale rows.
    rows.sections[0] = QStringList({"X", "Y"});
    table->deleteRowsAtIndexPaths({{0, 0}}, TableView::RowAnimation::Automatic);
    EXPECT_EQ(table->numberOfRowsInSection(0), 2);
    EXPECT_EQ(shownText(table->cellForRowAtIndexPath({0, 0})), "X");
}

TEST_F(TableViewTest, SwipeRevealsTheDeleteButtonWhichCommits)
{
    rows.sections = {numbered("A", 5)};
    rows.editable = true;
    load();
    TableViewCell *cell = table->cellForRowAtIndexPath({0, 2});
    const QPointF centre = driver.centerInWindow(cell);
    // A 120-point leftward drag on an editable row counts as a swipe, not a scroll.
    driver.drag(centre, centre - QPointF(120, 0), 6, 0.05);
    EXPECT_TRUE(cell->isShowingDeleteConfirmation());
    EXPECT_EQ(table->contentOffset(), QPointF(0, 0)) << "a sideways swipe does not scroll";
    Button *button = cell->deleteConfirmationButton();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->currentTitle(), "删除");

    // A tap elsewhere only puts the row back.
    driver.tapText("A0");
    EXPECT_FALSE(cell->isShowingDeleteConfirmation());
    // Dismissing the confirmation commits nothing.
    EXPECT_TRUE(rows.events.isEmpty());

    driver.drag(centre, centre - QPointF(120, 0), 6, 0.05);
    ASSERT_TRUE(driver.tapText("删除"));
    EXPECT_EQ(rows.events, QStringList({"commit 0.2"}));
    advance(1);
    EXPECT_EQ(table->numberOfRowsInSection(0), 4);
    EXPECT_FALSE(driver.findByText("A2"));

    // Rows the data source does not let edit scroll instead.
    rows.editable = false;
    table->reloadData();
    cell = table->cellForRowAtIndexPath({0, 1});
    // The same swipe on a row that cannot be edited must not reveal the button.
    driver.drag(driver.centerInWindow(cell), driver.centerInWindow(cell) - QPointF(120, 0), 6, 0.05);
    EXPECT_FALSE(cell->isShowingDeleteConfirmation());
}

TEST_F(TableViewTest, EditingModeOffersTheDeleteControlOnEditableRows)
{
    rows.sections = {numbered("A", 3)};
    rows.editable = true;
    rows.deleteOnCommit = false;
    load();
    table->setEditing(true);
    TableViewCell *cell = table->cellForRowAtIndexPath({0, 0});
    EXPECT_EQ(cell->contentView()->frame().x(), TableViewCell::kEditingIndent);
    driver.tapAt(cell->convertPointTo({19, 22}, nullptr));
    EXPECT_TRUE(cell->isShowingDeleteConfirmation());
    ASSERT_TRUE(driver.tapText("删除"));
    EXPECT_EQ(rows.events, QStringList({"commit 0.0"}));
    // deleteOnCommit is false, so the commit is logged but the row stays.
    EXPECT_EQ(table->numberOfRowsInSection(0), 3) << "a refused delete keeps the row";
    // Rows cannot be selected while editing.
    driver.tapText("A1");
    // The log is unchanged, so the tap while editing selected nothing.
    EXPECT_EQ(rows.events, QStringList({"commit 0.0"}));
    table->setEditing(false);
    EXPECT_EQ(cell->contentView()->frame().x(), 0);
}

TEST_F(TableViewTest, ReloadingASectionFadesItsRowsIn)
{
    rows.sections = {{"a1", "a2"}, {"b1", "b2", "b3"}};
    load();
    rows.sections[1] = {"b1"};
    table->reloadSections({1}, TableView::RowAnimation::Fade);
    ASSERT_EQ(table->numberOfRowsInSection(1), 1);
    // Opacity is the drawn value and starts at 0 for the reloaded section only; the untouched
    // section 0 stays at 1.
    EXPECT_EQ(table->cellForRowAtIndexPath({1, 0})->opacity(), 0);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 0})->opacity(), 1);
    // The drawn opacity moves; the model value is already 1.
    EXPECT_EQ(table->cellForRowAtIndexPath({1, 0})->alpha(), 1);
    advance(TableView::kRowAnimationDuration / 2);
    const qreal midway = table->cellForRowAtIndexPath({1, 0})->opacity();
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 1);
    // Advancing a further full duration is enough to finish the fade.
    advance(TableView::kRowAnimationDuration);
    EXPECT_EQ(table->cellForRowAtIndexPath({1, 0})->opacity(), 1);

    // Without an animation the rows are there at once.
    rows.sections[0] = {"a1"};
    // With no animation the new cells are drawn at full opacity at once.
    table->reloadSections({0}, TableView::RowAnimation::None);
    EXPECT_EQ(table->numberOfRowsInSection(0), 1);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 0})->opacity(), 1);
}
