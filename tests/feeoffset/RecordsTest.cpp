// The order records and the order detail: paging with its failures and late pages, the row texts and
// images, and the detail of each kind.
#include "app/common/PagedOrderList.h"
#include "app/feeoffset/ERecordCell.h"
#include "app/feeoffset/ERecordDetailViewController.h"
#include "app/feeoffset/ERecordModel.h"
#include "app/feeoffset/PayCheckFlow.h"
#include "platform/ui/ScrollView.h"
#include "tests/feeoffset/PlanFixture.h"

namespace {

// Screens are opened through the screen registry and pushed without animation. Replies are
// scripted per model and page, and counts are read from the screen's rows.
class RecordsTest : public PlanFixture {
protected:
    ERecordViewController *open(const QString &kind)
    {
        // The screen is made by name with activityType set to the given kind; that kind becomes
        // the model in the list requests.
        std::unique_ptr<pf::ViewController> made = pf::ScreenRegistry::shared().create(
            QStringLiteral("ERecordViewController"), {{QStringLiteral("activityType"), kind}});
        auto *screen = dynamic_cast<ERecordViewController *>(made.get());
        // Ownership passes to the navigation stack; the pointer taken before release stays usable
        // while the screen is pushed.
        navigation->pushViewController(made.release(), false);
        settle();
        return screen;
    }
    static QJsonObject item(int n, const QString &status = QStringLiteral("交易成功"))
    {
        // Each row carries a pay amount of "100" unless overridden, a fixed validity period and
        // pay time. Its status is success unless given.
        return {{"id", QString::number(n)},
                {"orderSn", QStringLiteral("SN%1").arg(n)},
                {"payAmount", "100"},
                {"statusName", status},
                {"validPeriod_1", "2015-03-01"},
                {"validPeriod_2", "2016-02-29"},
                {"payTime", "2015-03-01 10:00:00"},
                {"activity_type", "12个月计划"},
                {"payAddress", "翠湖花园1栋1201"}};
    }
    static QJsonArray items(int from, int count)
    {
        QJsonArray list;
        for (int i = 0; i < count; ++i)
            list.append(item(from + i));
        return list;
    }
    void answerPage(const QString &model, int page, const server::ApiReply &reply)
    {
        // Each reply is keyed by model and page, so pages can be answered, delayed or failed one
        // at a time.
        server.on("GET",
                  QStringLiteral("/1.0/activity/activityOrderList?model=%1&page=%2").arg(model).arg(page),
                  reply);
    }
    static server::ApiReply rows(const QJsonArray &list, int delay = 0)
    {
        // An optional delay in milliseconds lets a page arrive after later requests.
        return server::ApiReply::json(QJsonObject{{"result", 0}, {"activityList", list}}).delayed(delay);
    }
    bool rowCount(ERecordViewController *screen, int count)
    {
        return testsupport::waitFor([&] { return screen->rows().size() == count; });
    }
    // The detail's "去预存" button; hidden too when `visibleOnly` is false.
    pf::Button *payButton(ERecordDetailViewController *detail, bool visibleOnly = true) const
    {
        // With visibleOnly false, a hidden "去预存" button is still found, which is how its frame is
        // read when it is not shown.
        return showingIn<pf::Button>(detail->view(), QStringLiteral("去预存"), visibleOnly);
    }
    pf::TableView *table(ERecordViewController *screen) const
    {
        return firstIn<pf::TableView>(screen->view());
    }
    void pull(ERecordViewController *screen)
    {
        // Paging runs on the fixture's clock, which is moved on half a second after each trigger.
        screen->paging()->refreshTableHeaderDidTriggerRefresh(nullptr);
        clock->advance(0.5);
    }
    void more(ERecordViewController *screen)
    {
        screen->paging()->loadMoreTableFooterDidTriggerLoadMore(nullptr);
        clock->advance(0.5);
    }
};

} // namespace

TEST_F(RecordsTest, SampleOrdersWithTheirTextsAndImages)
{
    // No page is scripted, so the fixture's default orders fill the list: 5 rows.
    ERecordViewController *screen = open("PropertyActivity");
    ASSERT_TRUE(rowCount(screen, 5));
    EXPECT_TRUE(requestsTo("GET", "/1.0/activity/activityOrderList")
                    .last()
                    .target.contains("model=PropertyActivity&page=1&pagesize=10"));
    EXPECT_TRUE(shows("冲抵物业费"));
    // The row prints the amount with two decimals, while the detail below prints it as sent,
    // "100元".
    EXPECT_TRUE(shows("预存金额: 100.00元"));
    EXPECT_TRUE(shows("冲抵周期: 2015-03-01至2016-02-29"));
    screenshot(QStringLiteral("records-%1").arg(int(pf::Screen::bounds().height())));
    const std::vector<std::pair<QString, QString>> images = {
        {"交易成功", "record_suc"},  {"待付款", "record_wait"},   {"已付款", "record_payment"},
        {"已退款", "record_refund"}, {"已取消", "record_cancle"}, {QString(), "record_cancle"}};
    for (const auto &[status, image] : images)
        EXPECT_EQ(ERecordModel::statusImage(status), image) << status.toStdString();

    // The unpaid order of 100: its detail shows the amount as sent and offers "去预存".
    ASSERT_TRUE(tapRow("预存金额: 100.00元"));
    settle();
    auto *detail = dynamic_cast<ERecordDetailViewController *>(navigation->topViewController());
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(shows("订单详情"));
    EXPECT_NE(showingIn(detail->view(), "100元"), nullptr);
    pf::Label *status = showingIn(detail->view(), "待付款");
    ASSERT_NE(status, nullptr);
    // The pending status is drawn in red and offers "去预存".
    EXPECT_EQ(status->textColor(), pf::Color::redColor());
    EXPECT_NE(payButton(detail), nullptr);
    EXPECT_TRUE(shows("冲抵周期:2015-03-01至2016-02-29"));
    EXPECT_TRUE(shows("交易订单号:PA201503020002"));
    EXPECT_TRUE(shows("下单时间:2015-03-02 09:00:00"));
    // The pay link is filled in after the detail opens, so it is polled for.
    ASSERT_TRUE(testsupport::waitFor([&] { return !detail->payLink().isEmpty(); }));
    EXPECT_TRUE(detail->payLink().startsWith(server.pagesBaseUrl() + "/planpay/"))
        << detail->payLink().toStdString();
    EXPECT_EQ(detail->flow()->doneMessage().right(2), QStringLiteral("付\n"));
    screenshot(QStringLiteral("record-detail-%1").arg(int(pf::Screen::bounds().height())));
}

TEST_F(RecordsTest, DetailOfEachStatusAndKind)
{
    struct Case {
        QString status;
        bool button;
        pf::Color color;
    };
    for (const Case &c :
         {Case{"交易成功", false, pf::Color::greenColor()}, Case{"已付款", true, pf::Color::redColor()},
          Case{"已退款", false, pf::Color::redColor()}}) {
        auto detail = std::make_unique<ERecordDetailViewController>();
        detail->statusName = c.status;
        detail->payAmount = "1080.5";
        detail->activityType = "PropertyFees";
        detail->payAddressArrear = "翠湖花园2栋201";
        detail->startTime = "2015-03-01";
        detail->endTime = "2016-02-29";
        ERecordDetailViewController *shown = push(std::move(detail));
        SCOPED_TRACE(c.status.toStdString());
        EXPECT_EQ(payButton(shown) != nullptr, c.button);
        pf::Label *status = showingIn(shown->view(), c.status);
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->textColor(), c.color);
        EXPECT_TRUE(shows("冲抵往期费用地址:翠湖花园2栋201"));
        EXPECT_TRUE(shows("冲抵时长:2015-03-01至2016-02-29"));
        // The amount is shown as set, "1080.5", without added decimals.
        EXPECT_NE(showingIn(shown->view(), "1080.5元"), nullptr);
    }

    // A parking order with a plate grows its box; without one it does not scroll.
    auto parking = std::make_unique<ERecordDetailViewController>();
    parking->activityType = "ParkingFees";
    parking->statusName = "待付款";
    parking->carNumber = "粤A12345";
    parking->carportType = "地下车库";
    parking->parkActivityType = "停车费冲抵计划";
    ERecordDetailViewController *withPlate = push(std::move(parking));
    EXPECT_TRUE(shows("冲抵车牌：粤A12345"));
    EXPECT_TRUE(shows("车库类型：地下车库"));
    EXPECT_TRUE(shows("停车费冲抵计划"));
    ASSERT_NE(payButton(withPlate), nullptr);
    // With a plate, the button sits at y 406 and the content is 476 tall. Without a plate, below,
    // the button is at 286 and the content size is empty, so the page does not scroll.
    EXPECT_EQ(payButton(withPlate)->frame().y(), 406);
    EXPECT_EQ(firstIn<pf::ScrollView>(withPlate->view())->contentSize(), QSizeF(320, 476));
    screenshot(QStringLiteral("record-detail-parking-%1").arg(int(pf::Screen::bounds().height())));
    // Its pay check takes the parking path.
    answer("GET", "/1.0/activity/checkParkingPropertyPaycan", {{"is_can_click", "no"}});
    ASSERT_TRUE(driver().tap(payButton(withPlate)));
    ASSERT_TRUE(waitForAlert("温馨提示"));

    auto plain = std::make_unique<ERecordDetailViewController>();
    plain->activityType = "ParkingFees";
    plain->statusName = "交易成功";
    ERecordDetailViewController *withoutPlate = push(std::move(plain));
    // The success status hides the button, so it is found only by taking hidden buttons too.
    ASSERT_NE(payButton(withoutPlate, false), nullptr);
    EXPECT_EQ(payButton(withoutPlate, false)->frame().y(), 286);
    EXPECT_EQ(firstIn<pf::ScrollView>(withoutPlate->view())->contentSize(), QSizeF());
    EXPECT_FALSE(driver().visibleTexts().contains("冲抵车牌：粤A12345"));
}

TEST_F(RecordsTest, ParkingRowsHandTheirPlateToTheDetail)
{
    QJsonObject withPlate = item(1, "待付款");
    withPlate.insert("car_number", "粤A12345");
    withPlate.insert("payAddressParking", "翠湖花园车库");
    withPlate.insert("parkingType", "地下车库");
    QJsonObject withoutPlate = item(2);
    withoutPlate.insert("payAmount", "200");
    answerPage("ParkingFees", 1, rows({withPlate, withoutPlate}));
    ERecordViewController *screen = open("ParkingFees");
    ASSERT_TRUE(rowCount(screen, 2));
    EXPECT_TRUE(shows("冲抵时长: 2015-03-01至2016-02-29"));
    // A row without car_number keeps a null plate, not an empty one.
    EXPECT_TRUE(screen->rows().at(1).carNumber.isNull());
    ASSERT_TRUE(tapRow("预存金额: 100.00元"));
    settle();
    auto *detail = dynamic_cast<ERecordDetailViewController *>(navigation->topViewController());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->carNumber, "粤A12345");
    EXPECT_EQ(detail->payAddressArrear, "翠湖花园车库");
    // The parking detail takes its plan title from the row's activity_type.
    EXPECT_EQ(detail->parkActivityType, "12个月计划");
    EXPECT_TRUE(shows("冲抵停车费地址:翠湖花园车库"));
}

TEST_F(RecordsTest, EmptyFirstPageShowsTheNotice)
{
    // A first page with no activityList counts as empty.
    answerPage("PropertyFees", 1, server::ApiReply::json(QJsonObject{{"result", 0}, {"other", 1}}));
    ERecordViewController *screen = open("PropertyFees");
    ASSERT_TRUE(shows("您当前没有预存记录"));
    // The empty notice takes the table's place, so no table remains in the view.
    EXPECT_EQ(table(screen), nullptr);
    EXPECT_TRUE(shows("冲抵往期费用"));
}

TEST_F(RecordsTest, PagingFailuresAndLatePages)
{
    // A full first page of 10 rows.
    answerPage("PropertyFees", 1, rows(items(1, 10)));
    ERecordViewController *screen = open("PropertyFees");
    ASSERT_TRUE(rowCount(screen, 10));

    // An empty load-more page leaves the rows; the next load-more asks the following page.
    answerPage("PropertyFees", 2, rows({}));
    more(screen);
    // Two list requests so far: page 1 and the empty page 2.
    ASSERT_TRUE(waitForRequest("GET", "/1.0/activity/activityOrderList", 2));
    idle();
    EXPECT_EQ(screen->rows().size(), 10);
    // An empty page still counts, so the next load-more asks for page 3.
    EXPECT_EQ(screen->paging()->pageNumber(), 2);

    // A failed page puts the number back: the next load-more asks it again.
    answerPage("PropertyFees", 3, server::ApiReply::failure(1, "服务器忙"));
    more(screen);
    ASSERT_TRUE(testsupport::waitFor([&] { return hud() && hud()->text() == "服务器忙"; }));
    // The failed page 3 sets the number back to 2, so the retry below asks page 3 again.
    EXPECT_EQ(screen->paging()->pageNumber(), 2);
    answerPage("PropertyFees", 3, rows(items(11, 3)));
    more(screen);
    ASSERT_TRUE(rowCount(screen, 13));
    EXPECT_TRUE(requestsTo("GET", "/1.0/activity/activityOrderList").last().target.contains("page=3"));

    // A page asked before a refresh arrives late: dropped.
    answerPage("PropertyFees", 4, rows(items(20, 5), 600));
    // Page 4 is asked with a 600 ms delay, and the refresh below overtakes it.
    more(screen);
    answerPage("PropertyFees", 1, rows(items(1, 2)));
    pull(screen);
    ASSERT_TRUE(rowCount(screen, 2));
    // Waiting 900 ms outlasts page 4's delay. Its rows must not be appended to the refreshed two.
    idle(900);
    EXPECT_EQ(screen->rows().size(), 2);
    // The refresh resets paging to page 1.
    EXPECT_EQ(screen->paging()->pageNumber(), 1);

    // A refresh whose first page is empty gives way to the notice.
    answerPage("PropertyFees", 1, rows({}));
    // A refresh whose first page is empty removes the table and shows the notice again.
    pull(screen);
    ASSERT_TRUE(shows("您当前没有预存记录"));
    EXPECT_EQ(table(screen), nullptr);
}
