/*
 * Tests a pull-to-refresh header and a load-more footer that share one table through PagedList.
 * PagedList forwards every scroll and end-of-drag event to the header and then to the footer, and
 * both ask it for the same loading flag. A drag moves the content offset and updates the status
 * texts; when the finger lifts past the threshold while nothing is loading, the component calls
 * its trigger. The trigger sets the flag and records an event. done clears the flag and tells both
 * components, which then animate their inset closed as the clock advances.
 */
#include "ListsFixture.h"
#include "platform/ui/LoadMoreTableFooterView.h"
#include "platform/ui/RefreshTableHeaderView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

using namespace pf;

namespace {

// A paged list wired the way list screens wire the two components: one loading flag, scroll events
// forwarded to the header and then the footer.
class PagedList : public TableViewDataSource,
                  public TableViewDelegate,
                  public RefreshTableHeaderDelegate,
                  public LoadMoreTableFooterDelegate {
public:
    explicit PagedList(TableView *table) : table(table)
    {
        // The header is one table height tall and placed just above the content at y = -height, so
        // pulling the content down uncovers it.
        header =
            new RefreshTableHeaderView(QRectF(0, -table->frame().height(), 320, table->frame().height()));
        header->setDelegate(this);
        table->addSubview(header);
        // The footer starts at y 0; loadMoreScrollViewDidScroll moves it below the rows (rows ×
        // 44).
        footer = new LoadMoreTableFooterView(QRectF(0, 0, 320, table->frame().height()));
        footer->setDelegate(this);
        table->addSubview(footer);
        table->setDataSource(this);
        table->setDelegate(this);
    }

    void done()
    {
        // The shared flag is cleared before both components are told, and both are told whichever
        // one started the load.
        loading = false;
        header->refreshScrollViewDataSourceDidFinishedLoading(table);
        footer->loadMoreScrollViewDataSourceDidFinishedLoading(table);
    }

    // rows is read again on each reloadData, so changing it and then reloading adds rows.
    int numberOfRowsInSection(TableView *, int) override { return rows; }
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &) override
    {
        TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier("c");
        return cell ? cell : new TableViewCell(TableViewCell::Style::Default, "c");
    }
    void scrollViewDidScroll(ScrollView *scrollView) override
    {
        // The header always receives an event before the footer.
        header->refreshScrollViewDidScroll(scrollView);
        footer->loadMoreScrollViewDidScroll(scrollView);
    }
    void scrollViewDidEndDragging(ScrollView *scrollView, bool) override
    {
        header->refreshScrollViewDidEndDragging(scrollView);
        footer->loadMoreScrollViewDidEndDragging(scrollView);
    }
    void refreshTableHeaderDidTriggerRefresh(RefreshTableHeaderView *) override
    {
        // Both triggers set the same flag, so a load started by either one makes both components
        // report loading.
        loading = true;
        events << "refresh";
    }
    bool refreshTableHeaderDataSourceIsLoading(RefreshTableHeaderView *) override { return loading; }
    QDateTime refreshTableHeaderDataSourceLastUpdated(RefreshTableHeaderView *) override
    {
        // A fixed time lets lastUpdatedText be compared exactly.
        return QDateTime(QDate(2026, 5, 1), QTime(9, 30));
    }
    void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView *) override
    {
        loading = true;
        events << "loadMore";
    }
    bool loadMoreTableFooterDataSourceIsLoading(LoadMoreTableFooterView *) override { return loading; }

    TableView *table;
    RefreshTableHeaderView *header;
    LoadMoreTableFooterView *footer;
    int rows = 20;
    bool loading = false;
    QStringList events;
};

class RefreshControlsTest : public ListsFixture {
protected:
    // Members are built in declaration order, table before list, so PagedList receives the new
    // table. reloadData runs after PagedList has become the data source.
    RefreshControlsTest() : table(new TableView(QRectF(0, 0, 320, 400))), list(table)
    {
        window.addSubview(table);
        table->reloadData();
    }
    TableView *table;
    PagedList list;
};

} // namespace

TEST_F(RefreshControlsTest, PullingPastTheThresholdRefreshesOnceUntilDone)
{
    EXPECT_EQ(list.header->statusText(), "下拉可以刷新");
    driver.press(at(160, 100));
    // From the press at 100, moving in 10-point steps to 400 gives 300 points of travel, well past
    // kTriggerDistance.
    for (int y = 110; y <= 400; y += 10) {
        advance(0.016);
        driver.move(at(160, y));
    }
    EXPECT_LT(table->contentOffset().y(), -RefreshTableHeaderView::kTriggerDistance);
    EXPECT_EQ(list.header->statusText(), "松开即可刷新");
    driver.release(at(160, 400));
    EXPECT_EQ(list.events, QStringList({"refresh"}));
    EXPECT_EQ(list.header->statusText(), "正在加载...");
    advance(2);
    // The inset held at kLoadingHeight keeps the header open while loading.
    EXPECT_EQ(table->contentInset().top, RefreshTableHeaderView::kLoadingHeight);
    EXPECT_EQ(table->contentOffset().y(), -RefreshTableHeaderView::kLoadingHeight) << "the header stays open";

    // While loading, another pull starts nothing.
    driver.drag(at(160, 100), at(160, 400), 20, 0.016);
    advance(2);
    EXPECT_EQ(list.events, QStringList({"refresh"}));

    list.done();
    advance(1);
    EXPECT_EQ(table->contentInset().top, 0);
    EXPECT_EQ(table->contentOffset().y(), 0);
    EXPECT_EQ(list.header->statusText(), "下拉可以刷新");
    EXPECT_EQ(list.header->lastUpdatedText(), "最后更新: 2026-05-01 09:30");
}

TEST_F(RefreshControlsTest, ASmallPullSpringsBackWithoutRefreshing)
{
    // A 60-point drag in 6 steps stays short of the threshold, so the status text never changes
    // and the table springs back.
    driver.drag(at(160, 100), at(160, 160), 6, 0.016);
    EXPECT_EQ(list.header->statusText(), "下拉可以刷新");
    advance(2);
    EXPECT_TRUE(list.events.isEmpty());
    EXPECT_EQ(table->contentOffset().y(), 0);
}

TEST_F(RefreshControlsTest, StartingFromCodeUsesTheSameThreshold)
{
    // What a list screen does to load its first page: put the offset past the threshold, then say the
    // drag ended.
    table->setContentOffset({0, -80});
    list.header->refreshScrollViewDidEndDragging(table);
    EXPECT_EQ(list.events, QStringList({"refresh"}));
    list.done();
    advance(1);
    // A failed load that ends loading leaves the header ready for the next pull.
    driver.drag(at(160, 100), at(160, 400), 20, 0.016);
    EXPECT_EQ(list.events, QStringList({"refresh", "refresh"}));
}

TEST_F(RefreshControlsTest, PullingUpPastTheEndLoadsMoreAndFollowsNewRows)
{
    table->setContentOffset({0, table->maximumContentOffset().y()});
    // At the maximum offset, telling the footer about the scroll places it below 20 rows of 44
    // points, at y 880.
    list.footer->loadMoreScrollViewDidScroll(table);
    EXPECT_EQ(list.footer->frame().y(), 20 * 44);
    EXPECT_EQ(list.footer->statusText(), "上拉加载更多");
    driver.press(at(160, 390));
    // An upward drag from 390 to 100 pulls past the end.
    for (int y = 380; y >= 100; y -= 10) {
        advance(0.016);
        driver.move(at(160, y));
    }
    EXPECT_EQ(list.footer->statusText(), "松开即可加载更多");
    driver.release(at(160, 100));
    EXPECT_EQ(list.events, QStringList({"loadMore"}));
    EXPECT_EQ(list.footer->statusText(), "正在加载...");
    advance(1);
    EXPECT_EQ(table->contentInset().bottom, LoadMoreTableFooterView::kLoadingHeight);

    // With more rows reloaded before done, the footer moves below them to 30 × 44 = 1320.
    list.rows = 30;
    table->reloadData();
    list.done();
    advance(1);
    EXPECT_EQ(table->contentInset().bottom, 0);
    EXPECT_EQ(list.footer->frame().y(), 30 * 44) << "the footer moved below the new rows";
    EXPECT_EQ(list.footer->statusText(), "上拉加载更多");
}
