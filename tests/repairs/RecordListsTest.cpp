// The record lists: the three kinds of the records screen and the two tabs of the repair records, their
// paging against the sample pages (last page, failed and late pages, tab changes), the status tables of
// their rows and what a row opens.
#include "app/common/PagedOrderList.h"
#include "app/repairs/ComplainDetailViewController.h"
#include "app/repairs/PersonRepairCell.h"
#include "app/repairs/RecordCell.h"
#include "app/repairs/RecordStatus.h"
#include "app/repairs/RecordViewController.h"
#include "app/repairs/RepairCell.h"
#include "app/repairs/RepairDetailViewController.h"
#include "app/repairs/RepairOrderDetailViewController.h"
#include "app/repairs/RepairViewController.h"
#include "app/views/CustomCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LoadMoreTableFooterView.h"
#include "platform/ui/TableView.h"
#include "tests/repairs/RepairFixture.h"

#include <QJsonArray>

namespace {

// Opens the list screens by their registry names and drives their paging by calling the header and
// footer delegate methods directly, with per-page routes on the local server.
class RecordListsTest : public RepairFixture {
protected:
    // The cast is taken before release hands ownership to the navigation controller. It is nullptr
    // when the registry builds another type. The settle lets the first page request go out.
    template <class T> T *openList(const QString &name, const QVariantMap &values = {})
    {
        std::unique_ptr<pf::ViewController> screen = pf::ScreenRegistry::shared().create(name, values);
        auto *typed = dynamic_cast<T *>(screen.get());
        navigation->pushViewController(screen.release(), false);
        settle();
        return typed;
    }
    // The pages asked of `path`, in order.
    QList<int> pagesAsked(const QString &path) const
    {
        QList<int> pages;
        for (const server::RecordedRequest &request : requestsTo("GET", path))
            pages.append(request.queryValue("page").value_or(QString()).toInt());
        return pages;
    }
    // Calls the footer's load-more trigger as the footer would, which asks for the next page.
    static void more(PagedOrderList *paging)
    {
        paging->loadMoreTableFooterDidTriggerLoadMore(paging->footer());
    }
    // Lets the page on its way arrive (or fail).
    void awaitPage(PagedOrderList *paging)
    {
        settle();
        ASSERT_TRUE(testsupport::waitFor([&] { return paging->pendingPage() == 0; }));
        settle();
    }
    // A header refresh starts again from page 1, as the late-page test below shows through
    // pageNumber.
    static void pull(PagedOrderList *paging)
    {
        paging->refreshTableHeaderDidTriggerRefresh(paging->header());
    }
    // `count` public repairs of one page, each telling `total`.
    static QJsonObject recordListsPage(int first, int count, int total)
    {
        QJsonArray rows;
        for (int i = 0; i < count; ++i)
            rows.append(QJsonObject{{"id", QString::number(first + i)},
                                    {"content", QStringLiteral("报修%1").arg(first + i)},
                                    {"create_time", "1400000000"},
                                    {"state", "0"},
                                    {"status", "0"},
                                    {"total", QString::number(total)}});
        return {{"result", 0}, {"repairs", rows}, {"Repair", rows}};
    }
    // Each page gets its own route with its page and pagesize in the query. The delay is passed on
    // to the reply.
    void serveRepairPage(int page, const QJsonObject &body, int delay = 0)
    {
        server.on("GET", QStringLiteral("/1.0/repair?page=%1&pagesize=10").arg(page),
                  server::ApiReply::json(body).delayed(delay));
    }
};

} // namespace

TEST_F(RecordListsTest, StatusTablesOfTheRows)
{
    struct Case {
        const char *row;
        RecordStatus status;
        QString text, image;
    };
    // The same text can come with different icons: complaint "98" and "3" both give 处理中. Personal
    // repairs take two codes, and repair records take an int.
    const Case cases[] = {
        {"complaint 98", RecordStatus::complaint("98"), "处理中", "icon_yiguanbi.png"},
        {"complaint 3", RecordStatus::complaint("3"), "处理中", "icon_yichuli.png"},
        {"complaint 99", RecordStatus::complaint("99"), "评价完成", "icon_yiguanbi.png"},
        {"public 10", RecordStatus::publicRepair("10"), "等待处理", "icon_chulizhon.png"},
        {"public 4", RecordStatus::publicRepair("4"), "处理完成", "icon_yiqueren.png"},
        {"personal 4/7", RecordStatus::personRepair("4", "7"), "处理完成", "icon_yiqueren.png"},
        {"personal 4/5", RecordStatus::personRepair("4", "5"), "处理中", "icon_yiqueren.png"},
        {"personal 5/6", RecordStatus::personRepair("5", "6"), "处理完成", "icon_shangjiachuklizhon.png"},
        {"personal 0/6", RecordStatus::personRepair("0", "6"), "等待处理", "icon_daichuli.png"},
        {"personal 99", RecordStatus::personRepair("99", "0"), "处理中", "icon_yiguanbi.png"},
        {"repair record 5", RecordStatus::repairRecord(5), "待处理", "b_ico_repairrecord_state1"},
        {"repair record 3", RecordStatus::repairRecord(3), "已处理", "b_ico_repairrecord_state2"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.status.text, c.text) << c.row;
        EXPECT_EQ(c.status.image, c.image) << c.row;
        // Each image name must load, so a name missing from the resources fails here.
        EXPECT_FALSE(pf::Image::named(c.image).isNull()) << c.row;
    }
}

TEST_F(RecordListsTest, ComplaintRecordsShowTheirRowsAndOpenTheDetail)
{
    // Kind 2 lists complaints. The sample serves 7 of them.
    auto *screen = openList<RecordViewController>("RecordViewController", {{"modelview", 2}});
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(testsupport::waitFor([&] { return screen->dataArray().size() == 7; }));
    settle();
    EXPECT_TRUE(driver().visibleTexts().contains("投诉记录"));
    auto *cell = dynamic_cast<RecordCell *>(screen->tableView()->cellForRowAtIndexPath({0, 3}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->lblStatus()->text(), "处理中");
    EXPECT_EQ(cell->lblContent()->text(), "保安巡逻不到位");
    // Only the prefix of the date is checked.
    EXPECT_TRUE(cell->lblDate()->text().startsWith("投诉日期：2014-05-"));

    // The row is found by its text, and the detail gets the row's id, status, category and request
    // type "2".
    ASSERT_TRUE(tapRowShowing("小区垃圾清运不及时"));
    settle();
    auto *detail = dynamic_cast<ComplainDetailViewController *>(top());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->cId, "303");
    EXPECT_EQ(detail->cStatue, 2);
    EXPECT_EQ(detail->categoryName, "服务态度");
    EXPECT_EQ(detail->strRequestType, "2");
}

TEST_F(RecordListsTest, EachKindAsksItsPathAndAnUnknownKindNothing)
{
    // With no kind given, the screen lists repairs, 10 rows on the first page.
    auto *repairs = openList<RecordViewController>("RecordViewController");
    ASSERT_TRUE(testsupport::waitFor([&] { return repairs->dataArray().size() == 10; }));
    settle();
    EXPECT_TRUE(driver().visibleTexts().contains("报修记录"));
    auto *row = dynamic_cast<CustomCell *>(repairs->tableView()->cellForRowAtIndexPath({0, 1}));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->headTitle(), "接受处理");
    EXPECT_EQ(row->content3(), "报修类型 : 公共照明");
    ASSERT_TRUE(driver().tap(row));
    settle();
    auto *detail = dynamic_cast<RepairDetailViewController *>(top());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->repairID, "102");
    EXPECT_EQ(detail->status, 1);
    navigation->popToRootViewController(false);
    settle();

    // Top-ups: type "0" for the first page, "" for a further one; cancelled and failed read as unpaid.
    for (int page : {1, 2}) {
        QJsonArray rows;
        for (int i = 0; i < (page == 1 ? 10 : 2); ++i) {
            QJsonObject row{{"id", QString::number(700 + page * 10 + i)},
                            {"statusName", i == 0 ? "订单已取消" : "已付款"},
                            {"virtualType", "手机充值"},
                            {"total", "12"}};
            if (i == 1) {
                row.insert("status", "96");
                row.insert("statusName", "支付失败");
            }
            rows.append(row);
        }
        server.on("GET", QStringLiteral("/1.0/rechargeRecord?page=%1").arg(page),
                  server::ApiReply::json(QJsonObject{{"result", 0}, {"records", rows}}));
    }
    auto *topUps = openList<RecordViewController>("RecordViewController", {{"modelview", 1}});
    ASSERT_TRUE(testsupport::waitFor([&] { return topUps->dataArray().size() == 10; }));
    auto *topUp = dynamic_cast<CustomCell *>(topUps->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(topUp, nullptr);
    // A cancelled row gets the unpaid icon.
    EXPECT_TRUE(topUp->headImage() == pf::Image::named("ico_pay_unpaid"));
    // Rows out of sight are drawn as the table would draw them.
    auto *failed = dynamic_cast<CustomCell *>(
        topUps->cellForRowAtIndexPath(topUps->tableView(), pf::IndexPath::forRow(1, 0)));
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->headTitle(), "支付失败");
    EXPECT_TRUE(failed->headImage() == pf::Image::named("ico_pay_unpaid"));
    auto *paid = dynamic_cast<CustomCell *>(
        topUps->cellForRowAtIndexPath(topUps->tableView(), pf::IndexPath::forRow(2, 0)));
    ASSERT_NE(paid, nullptr);
    EXPECT_TRUE(paid->headImage() == pf::Image::named("ico_pay_paid"));
    // value_or("-") keeps a missing type apart from an empty one. The first request sends "0", the
    // second sends "" with page "2", and the rows add up to 10 + 2 = 12.
    more(topUps->paging());
    awaitPage(topUps->paging());
    const QList<server::RecordedRequest> asked = requestsTo("GET", "/1.0/rechargeRecord");
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked.at(0).queryValue("type").value_or("-"), "0");
    EXPECT_EQ(asked.at(1).queryValue("type").value_or("-"), "");
    EXPECT_EQ(asked.at(1).queryValue("page").value_or("-"), "2");
    EXPECT_EQ(topUps->dataArray().size(), 12);
    navigation->popToRootViewController(false);
    settle();

    server.clearRequests();
    // Kind 3 sends no request, shows no rows and has no repair title.
    auto *unknown = openList<RecordViewController>("RecordViewController", {{"modelview", 3}});
    ASSERT_NE(unknown, nullptr);
    settle();
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(unknown->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_FALSE(driver().visibleTexts().contains("报修记录"));
}

TEST_F(RecordListsTest, TheLastPageComesFromTheTotalAndHidesTheFooter)
{
    struct Case {
        int total;
        int pages;
    };
    // The last page is the total divided by 10, rounded up: 25 gives 3, 20 gives 2, 11 gives 2,
    // and 0 gives 0.
    for (const Case &c : {Case{25, 3}, Case{20, 2}, Case{11, 2}, Case{0, 0}}) {
        SCOPED_TRACE(c.total);
        server.clearRequests();
        for (int page = 1; page <= 3; ++page) {
            // Rows left for each page: a total of 25 gives 10, 10 and 5, and a total of 11 gives
            // 10, 1 and 0.
            const int left = std::max(0, c.total - (page - 1) * 10);
            serveRepairPage(page, recordListsPage(page * 100, std::min(10, left), c.total));
        }
        auto *screen = openList<RecordViewController>("RecordViewController");
        awaitPage(screen->paging());
        // Four load-mores is more than any case needs, so the extra ones must ask nothing. That
        // caps the request count at the page count, or at 1 when the total is 0.
        for (int pull = 0; pull < 4; ++pull) {
            more(screen->paging());
            awaitPage(screen->paging());
        }
        EXPECT_EQ(screen->paging()->lastPage(), c.pages);
        EXPECT_EQ(requestsTo("GET", "/1.0/repair").size(), std::max(1, c.pages));
        EXPECT_EQ(screen->dataArray().size(), c.total);
        // Hidden once the last page arrived; with no records the footer stays and nothing is asked.
        EXPECT_EQ(screen->paging()->footer()->isHidden(), c.pages > 0);
        navigation->popToRootViewController(false);
        settle();
    }
}

TEST_F(RecordListsTest, AFailedPageIsAskedAgainAndARefreshDropsTheLatePage)
{
    serveRepairPage(2, {});
    // Page 2 is answered with a failure for this first attempt.
    server.on("GET", "/1.0/repair?page=2&pagesize=10",
              [](const server::RecordedRequest &) { return server::ApiReply::failure(1, "服务器忙"); });
    auto *screen = openList<RecordViewController>("RecordViewController");
    awaitPage(screen->paging());
    ASSERT_EQ(screen->dataArray().size(), 10);
    more(screen->paging());
    awaitPage(screen->paging());
    // The failed page adds no rows and leaves the footer shown, so the page can be asked again.
    EXPECT_EQ(screen->dataArray().size(), 10);
    EXPECT_FALSE(screen->paging()->footer()->isHidden());

    // Pulled again, the same page is asked.
    serveRepairPage(2, recordListsPage(200, 10, 25));
    more(screen->paging());
    awaitPage(screen->paging());
    // The page number did not move on the failure, so page 2 is asked twice.
    EXPECT_EQ(pagesAsked("/1.0/repair"), (QList<int>{1, 2, 2}));
    EXPECT_EQ(screen->dataArray().size(), 20);

    // Page 3 is slow; a refresh starts over before it arrives, and its rows never join the new list.
    serveRepairPage(3, recordListsPage(300, 5, 25), 800);
    more(screen->paging());
    clock->advance(0.5);
    pull(screen->paging());
    clock->advance(0.5);
    // While the first page is on its way the list is empty and a tap opens nothing.
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 0);
    // With no rows, selecting the first row pushes nothing.
    screen->didSelectRowAtIndexPath(screen->tableView(), {0, 0});
    settle();
    EXPECT_EQ(top(), screen);
    ASSERT_TRUE(testsupport::waitFor([&] { return screen->dataArray().size() == 10; }));
    // The late page arrives in real time on the server's side.
    testsupport::waitFor([] { return false; }, 1200);
    settle();
    EXPECT_EQ(screen->dataArray().size(), 10);
    QStringList ids;
    for (const QJsonObject &row : screen->dataArray())
        ids.append(row.value("id").toString());
    // The list holds the sample's first page again. Page 3's ids run from 300 to 304, so no id
    // containing "30" may appear.
    EXPECT_EQ(ids.first(), "101");
    EXPECT_EQ(ids.filter("30").size(), 0);
    EXPECT_EQ(screen->paging()->pageNumber(), 1);
}

// The repair records screen keeps separate rows for the public and personal tabs, and each tab
// switch restarts paging.
TEST_F(RecordListsTest, RepairRecordsTabsKeepTheirOwnRows)
{
    auto *screen = openList<RepairViewController>("RepairViewController", {{"modelview", 0}});
    ASSERT_NE(screen, nullptr);
    awaitPage(screen->paging());
    ASSERT_EQ(screen->arrPublic().size(), 10);
    // The page count of 3 comes from the total the sample's first page reports.
    EXPECT_EQ(screen->maxPage(), 3);
    auto *row = dynamic_cast<RepairCell *>(screen->tableView()->cellForRowAtIndexPath({0, 1}));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->lblStatus()->text(), "等待处理");
    EXPECT_TRUE(row->imageIcon()->image() == pf::Image::named("icon_chulizhon.png"));

    // A slow public page asked before the switch never reaches the personal tab.
    serveRepairPage(2, recordListsPage(200, 10, 25), 600);
    more(screen->paging());
    clock->advance(0.5);
    ASSERT_TRUE(driver().tapText("个人报修"));
    EXPECT_FALSE(screen->isLeft());
    // The footer hides as soon as the tab switches.
    EXPECT_TRUE(screen->paging()->footer()->isHidden());
    ASSERT_TRUE(testsupport::waitFor([&] { return screen->arrPerson().size() == 10; }));
    testsupport::waitFor([] { return false; }, 900);
    settle();
    // After the late public page has had time to arrive, the table still shows only the 10
    // personal rows. The public rows were emptied on the switch.
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 10);
    EXPECT_TRUE(screen->arrPublic().isEmpty());
    auto *personal = dynamic_cast<PersonRepairCell *>(screen->tableView()->cellForRowAtIndexPath({0, 2}));
    ASSERT_NE(personal, nullptr);
    EXPECT_EQ(personal->lblStatus()->text(), "处理完成");

    ASSERT_TRUE(driver().tap(personal));
    settle();
    auto *detail = dynamic_cast<RepairOrderDetailViewController *>(top());
    ASSERT_NE(detail, nullptr);
    // The personal row opens the order detail with the row's id, type "3" and category.
    EXPECT_EQ(detail->cId, "203");
    EXPECT_EQ(detail->strType, "3");
    EXPECT_EQ(detail->categoryName, "开锁换锁");
    navigation->popViewController(false);
    settle();

    // Back on the public tab the list starts again from page 1.
    server.clearRequests();
    ASSERT_TRUE(driver().tapText("公共报修"));
    awaitPage(screen->paging());
    EXPECT_TRUE(screen->isLeft());
    // Clearing the requests first shows that the return to the public tab asks only page 1.
    EXPECT_EQ(pagesAsked("/1.0/repair"), (QList<int>{1}));
    EXPECT_EQ(screen->arrPublic().size(), 10);
    EXPECT_FALSE(screen->paging()->footer()->isHidden());
}
