/*
 * Tests of the payment-log list: its paging, its cells and the detail screen it opens. openLog
 * pushes a HistoryViewController for one room over a blank root in a fresh navigation controller
 * presented from the home screen. After opening or pulling, each test advances the fake clock half
 * a second before waiting for the request. pageOf builds replies whose rows all carry the room's
 * total, which the list uses to work out how many pages there are.
 */
#include "app/common/PagedOrderList.h"
#include "app/propertyfee/HistoryCell.h"
#include "app/propertyfee/HistoryDetailViewController.h"
#include "app/propertyfee/HistoryViewController.h"
#include "app/propertyfee/PayLogCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "tests/propertyfee/FeeFixture.h"

class PaymentLogsTest : public FeeFixture {
protected:
    // Pushing the log over a blank root keeps it off the navigation root.
    HistoryViewController *openLog(const QString &room = "4001")
    {
        auto *log = new HistoryViewController;
        log->strRoom_id = room;
        navigation = new pf::NavigationController(new pf::ViewController);
        navigation->setNavigationBarHidden(true);
        home->presentViewController(navigation, false);
        navigation->pushViewController(log, false);
        settle();
        return log;
    }
    // Counts every payment-log request, whatever page it asks for.
    int logRequests() const { return int(requestsTo("GET", "/1.0/balance/payLog").size()); }
    // One page of ten payments of a room that has `total` of them.
    static server::ApiReply pageOf(const QString &total, int rows)
    {
        QJsonArray list;
        for (int i = 0; i < rows; ++i)
            list.append(QJsonObject{{"tollid", QString("SJ%1").arg(i)},
                                    {"chargetype", "现金"},
                                    {"chargefee", "10"},
                                    {"chargedate", "2014-02-15"},
                                    {"total", total}});
        return server::ApiReply::json(QJsonObject{{"result", 0}, {"PayLog", list}});
    }
};

TEST_F(PaymentLogsTest, PagesStopAtTheCountTheRowsGive)
{
    // maxPage is the total divided by ten, rounded up: 25 gives 3, 10 gives 1 and 0 gives 0. Once
    // the last page is loaded, a pull sends nothing; for 25, the pulls ask for pages 2 and 3, and
    // the third pull sends nothing.
    struct Case {
        const char *name;
        server::ApiReply reply;
        int maxPage;
        QList<bool> sentByEachPull; // load-more pulls, in order: whether each asks a page
        bool footerHiddenAtEnd;
    };
    const QList<Case> cases{
        {"total 25", pageOf("25", 10), 3, {true, true, false}, true},
        {"total 10", pageOf("10", 10), 1, {false}, true},
        {"no payments", pageOf("0", 0), 0, {false}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        server.on("GET", "/1.0/balance/payLog", c.reply);
        HistoryViewController *log = openLog();
        clock->advance(0.5);
        ASSERT_TRUE(testsupport::waitFor([&] { return logRequests() == 1; }));
        // A room with no payments fills no rows on the first page.
        const int firstRows = c.maxPage == 0 ? 0 : 10;
        ASSERT_TRUE(testsupport::waitFor(
            [&] { return log->arrList().size() == firstRows && log->maxPage() == c.maxPage; }));
        // The load-more footer shows after the first page in every case; only the empty room keeps
        // it at the end.
        EXPECT_FALSE(log->loadMoreFooterView()->isHidden());
        int sent = 1;
        for (const bool asks : c.sentByEachPull) {
            log->loadMoreTableViewDataSource();
            clock->advance(0.5);
            // Keeps count of the requests expected so far; a pull past the last page adds none.
            sent += asks ? 1 : 0;
            ASSERT_TRUE(testsupport::waitFor([&] { return logRequests() == sent; }));
            if (asks) {
                // The page asked for matches the list's page index after the pull.
                EXPECT_EQ(requestsTo("GET", "/1.0/balance/payLog").last().queryValue("page"),
                          QString::number(log->pageindex()));
            }
        }
        settle();
        EXPECT_EQ(logRequests(), sent);
        EXPECT_EQ(log->loadMoreFooterView()->isHidden(), c.footerHiddenAtEnd);
        home->dismissViewController(false);
        settle();
    }
}

TEST_F(PaymentLogsTest, AFailedLoadMoreAsksTheSamePageAgain)
{
    int secondPageAsked = 0;
    // The page-2 route fails its first request and answers a full page afterwards.
    server.on("GET", "/1.0/balance/payLog?page=2", [&](const server::RecordedRequest &) {
        ++secondPageAsked;
        return secondPageAsked == 1 ? server::ApiReply::failure(500, "busy") : pageOf("25", 10);
    });
    server.on("GET", "/1.0/balance/payLog?page=1", pageOf("25", 10));
    HistoryViewController *log = openLog();
    clock->advance(0.5);
    ASSERT_TRUE(testsupport::waitFor([&] { return log->arrList().size() == 10; }));
    log->loadMoreTableViewDataSource();
    clock->advance(0.5);
    ASSERT_TRUE(
        testsupport::waitFor([&] { return secondPageAsked == 1 && log->paging()->pendingPage() == 0; }));
    settle();
    EXPECT_EQ(log->pageindex(), 1);
    log->loadMoreTableViewDataSource();
    clock->advance(0.5);
    ASSERT_TRUE(testsupport::waitFor([&] { return log->arrList().size() == 20; }));
    EXPECT_EQ(secondPageAsked, 2);
    EXPECT_EQ(log->pageindex(), 2);
    EXPECT_EQ(logRequests(), 3);
}

TEST_F(PaymentLogsTest, CellsShowWayAmountAndDay)
{
    HistoryCell cell;
    cell.setPayLogModel(recordWithDataDict<PayLogModel>(
        {{"chargetype", "现金"}, {"chargefee", "120.5"}, {"chargedate", "2014-02-05"}, {"tollid", "SJ1"}}));
    // Cash gets its own icon; the amount is shown with two decimals and the date as month and day
    // without the year.
    EXPECT_EQ(cell.imagePayIcon()->image(), pf::Image::named("icon_xianjin.png"));
    EXPECT_EQ(cell.lblChargefee()->text(), "120.50元");
    EXPECT_EQ(cell.lblDate()->text(), "2月5日");
    // A way the app does not know: its text and no icon, not the cash icon the cell had.
    cell.setPayLogModel(
        recordWithDataDict<PayLogModel>({{"chargetype", "支票"}, {"chargefee", "1234567.89"}}));
    EXPECT_EQ(cell.lblPayType()->text(), "支票");
    EXPECT_TRUE(cell.imagePayIcon()->image().isNull());
    EXPECT_EQ(cell.lblChargefee()->text(), "1234567.89元");
}

TEST_F(PaymentLogsTest, DetailGroupsItemsByMonthWithTheirSums)
{
    HistoryViewController *log = openLog();
    clock->advance(0.5);
    ASSERT_TRUE(testsupport::waitFor([&] { return log->arrList().size() == 10; }));
    // The sample route's 23 payments give three pages of ten.
    EXPECT_EQ(log->maxPage(), 3); // 23 payments
    settle();
    EXPECT_TRUE(shows("收据编号：SJ20140001"));
    EXPECT_TRUE(shows("银行转账"));
    screenshot("payment-log-568");
    // Tapping the receipt row opens the detail, which asks for that receipt's items by its tollid.
    ASSERT_TRUE(tapCell("收据编号：SJ20140001"));
    settle();
    auto *detail = dynamic_cast<HistoryDetailViewController *>(navigation->topViewController());
    ASSERT_TRUE(detail);
    // The items fall into two months; the first has two items and shows their sum, 100.5 + 20.25 =
    // 120.75.
    ASSERT_TRUE(testsupport::waitFor([&] { return detail->arrDetailList().size() == 2; }));
    EXPECT_EQ(requestsTo("GET", "/1.0/balance/payLogDetail").last().queryValue("tollid"),
              QString("SJ20140001"));
    EXPECT_EQ(detail->arrDetailList().at(0).size(), 2);
    settle();
    for (const char *text :
         {"2014-01", "120.75", "物业费", "100.5元", "水费", "20.25元", "2014-02", "100.50"})
        EXPECT_TRUE(shows(text)) << text;
    screenshot("payment-log-detail-568");
}
