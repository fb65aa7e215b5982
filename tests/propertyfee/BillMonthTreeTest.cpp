/*
 * Exercises the month rows of the bill list through MonthList, a small screen that feeds
 * FileItemTableCell month cells from a list of Item nodes. When a cell's unfold button calls back
 * through the delegate, the screen flips that node's isExpanded and reloads the table. The fixture
 * puts this screen at the window root and reads cells back from the table, so each check sees the
 * layout after a reload. Two more tests cover a pooled cell being refilled for another row and the
 * ticked look of a bare cell.
 */
#include "app/propertyfee/FileItemTableCell.h"
#include "app/propertyfee/SubCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "tests/propertyfee/FeeFixture.h"

#include <QJsonDocument>

namespace {

// A screen that draws bill months as the order confirmation does: it unfolds through the delegate.
class MonthList : public pf::ViewController,
                  public pf::TableViewDataSource,
                  public pf::TableViewDelegate,
                  public FileItemTableCellDelegate {
public:
    explicit MonthList(QList<Item> nodes) : nodes(std::move(nodes)) {}
    // Clears both of the table's pointers back to this screen, so the table holds no pointer to
    // the screen once the screen is destroyed.
    ~MonthList() override
    {
        table->setDataSource(nullptr);
        table->setDelegate(nullptr);
    }
    void viewDidLoad() override
    {
        // 64 + 504 = 568, the screen height the other fee tests use, so the table fills everything
        // below the 64-point bar.
        table = new pf::TableView(QRectF(0, 64, 300, 504));
        table->setDataSource(this);
        table->setDelegate(this);
        view()->addSubview(table);
    }
    int numberOfRowsInSection(pf::TableView *, int) override { return int(nodes.size()); }
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *t, const pf::IndexPath &path) override
    {
        // isShow stays false here, so a ticked row keeps its check mark (see the last test).
        return FileItemTableCell::monthCell(t, path.row, nodes.at(path.row), this, isShow, true);
    }
    qreal heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &path) override
    {
        return FileItemTableCell::rowHeight(nodes.at(path.row));
    }
    void detailButttonPressed(pf::Button *sender) override
    {
        // The button's tag is the row index that monthCell gave it (the reuse test expects tag 1
        // for row 1), so the tag picks the node to toggle.
        Item &node = nodes[sender->tag()];
        node.isExpanded = !node.isExpanded;
        ++unfolds;
        // Only the node changes; the reload makes the table ask again for cells and heights, which
        // is what grows or shrinks the row.
        table->reloadData();
    }

    QList<Item> nodes;
    pf::TableView *table = nullptr;
    bool isShow = false;
    // Counts delegate calls, so a test can tell a real unfold from a tap that never reached the
    // screen.
    int unfolds = 0;
};

QList<Item> sampleMonths()
{
    // March has three rows and April one: March totals 100.5 + 20.25 + 15 = 135.75, and April's 80
    // is shown as 80.00.
    return Item::nodesFromRows(QJsonDocument::fromJson(R"([
        {"yearmonth": "2014-03", "itemname": "物业费", "actualfee": "100.5"},
        {"yearmonth": "2014-04", "itemname": "物业费", "actualfee": "80"},
        {"yearmonth": "2014-03", "itemname": "水费", "actualfee": "20.25"},
        {"yearmonth": "2014-03", "itemname": "电梯费", "actualfee": "15"}])")
                                   .array());
}

} // namespace

class BillMonthTreeTest : public FeeFixture {
protected:
    MonthList *show(QList<Item> nodes)
    {
        auto *list = new MonthList(std::move(nodes));
        delegate->window()->setRootViewController(list);
        list->view();
        settle();
        return list;
    }
    FileItemTableCell *row(MonthList *list, int index)
    {
        // Yields null when the row's cell is not a FileItemTableCell, which the callers'
        // ASSERT_TRUE checks catch.
        return dynamic_cast<FileItemTableCell *>(
            list->table->cellForRowAtIndexPath(pf::IndexPath::forRow(index, 0)));
    }
};

TEST_F(BillMonthTreeTest, MonthsShowTotalsAndUnfoldTheirRows)
{
    MonthList *list = show(sampleMonths());
    FileItemTableCell *march = row(list, 0);
    ASSERT_TRUE(march);
    EXPECT_EQ(march->dateLabel()->text(), "2014-03");
    EXPECT_EQ(march->feeLabel()->text(), "135.75");
    EXPECT_EQ(row(list, 1)->feeLabel()->text(), "80.00");
    // Folded, the row is the unfold button's top plus its height: 50 + 30 = 80.
    EXPECT_EQ(list->table->rectForRowAtIndexPath(pf::IndexPath::forRow(0, 0)).height(), 80);

    ASSERT_TRUE(driver().tap(march->unfoldButton()));
    settle();
    EXPECT_EQ(list->unfolds, 1);
    // The reload built new cells, so the old pointer is dropped and the row is fetched again.
    march = row(list, 0);
    EXPECT_EQ(march->unfoldButton()->frame(), QRectF(0, 200, 300, 30));
    EXPECT_EQ(march->innerTable()->frame().height(), 180);
    // Unfolded, the button sits at 200 and the row is 200 + 30 = 230.
    EXPECT_EQ(list->table->rectForRowAtIndexPath(pf::IndexPath::forRow(0, 0)).height(), 230);
    // The rows' amounts as the server sent them.
    auto *water =
        dynamic_cast<SubCell *>(march->innerTable()->cellForRowAtIndexPath(pf::IndexPath::forRow(1, 0)));
    // Inner row 1 is the second March row, in the order the sample JSON lists them.
    ASSERT_TRUE(water);
    EXPECT_EQ(water->projectLabel()->text(), "水费");
    EXPECT_EQ(water->feeLabel()->text(), "20.25");

    ASSERT_TRUE(driver().tap(march->unfoldButton()));
    settle();
    march = row(list, 0);
    EXPECT_EQ(march->unfoldButton()->frame(), QRectF(0, 50, 300, 30));
    EXPECT_EQ(march->innerTable()->frame().height(), 0);
    EXPECT_EQ(list->table->rectForRowAtIndexPath(pf::IndexPath::forRow(0, 0)).height(), 80);
}

TEST_F(BillMonthTreeTest, AReusedCellUnfoldsItsOwnMonth)
{
    MonthList *list = show(sampleMonths());
    // The reload puts the existing cells in the pool, so the next monthCell call can get a cell
    // that last showed another row.
    list->table->reloadData(); // the cells wait in the pool
    FileItemTableCell *cell =
        FileItemTableCell::monthCell(list->table, 1, list->nodes.at(1), list, false, true);
    // Tag and date must belong to row 1, not to whatever row the pooled cell showed before.
    EXPECT_EQ(cell->unfoldButton()->tag(), 1);
    EXPECT_EQ(cell->dateLabel()->text(), "2014-04");
    delete cell;
}

TEST_F(BillMonthTreeTest, TickingShowsTheMarkUnlessHidden)
{
    for (const bool isShow : {false, true}) {
        SCOPED_TRACE(isShow);
        FileItemTableCell cell;
        cell.setIsShow(isShow);
        cell.setChecked(true);
        // The check image exists only when isShow is false, and so does the tinted background;
        // unticking gives white in both passes.
        EXPECT_EQ(cell.checkImage() != nullptr, !isShow);
        EXPECT_EQ(cell.backgroundColor(),
                  isShow ? pf::Color::whiteColor() : pf::Color::rgb255(223, 230, 250));
        cell.setChecked(false);
        EXPECT_EQ(cell.backgroundColor(), pf::Color::whiteColor());
    }
}
