// What follows a successful plan order: the totals with the withdrawal page, the pre-stored fund details,
// the successful order lists and the two cost-detail screens.
#include "app/common/PagedOrderList.h"
#include "app/feeoffset/EDrawCashViewController.h"
#include "app/feeoffset/ENeedPropertyCell.h"
#include "app/feeoffset/ENeedPropertyViewController.h"
#include "app/feeoffset/EPropertyReduceECell.h"
#include "app/feeoffset/EPropertyReduceENextCell.h"
#include "app/feeoffset/EPropertyReduceENextViewController.h"
#include "app/feeoffset/EPropertyReduceEViewController.h"
#include "app/feeoffset/EPropertyReduceParkingECell.h"
#include "app/feeoffset/EReduceInfoViewController.h"
#include "app/feeoffset/EReduceTwoViewController.h"
#include "app/feeoffset/PrestoreParkingViewController.h"
#include "tests/feeoffset/PlanFixture.h"

namespace {

// Replies of the shapes these screens must show as the server sends them: amounts as texts and as
// numbers, one kind without totals, orders with and without cost details.
const char *const kReplies = R"([
  ["/1.0/activity/totalInvestmentmingxi?model=PropertyActivity", {"resultData": {"withdrawalAmount": "1050.5",
    "totalInvestAmount": "1000", "recievedInterest": "50.5", "totalInterestAmount": "350", "recivedPrincipal": "0",
    "hasPrincipal": "1000", "freezeAmount": "0"}}],
  ["/1.0/activity/totalInvestmentmingxi", {}],
  ["/1.0/activity/investmentDetails?model=PropertyActivity", {"resultData": [
    {"billingAddress": "翠湖花园1栋1202", "investAmount": "500", "orderInterestAmount": "17.5",
     "orderWithdrawalAmount": "517.5", "validPeriod_1": "2015-03-01", "validPeriod_2": "2016-02-29"},
    {"billingAddress": "翠湖花园1栋1202", "investAmount": "500", "orderInterestAmount": "33",
     "orderWithdrawalAmount": "533", "validPeriod_1": "2015-03-01", "validPeriod_2": "2017-02-28"}]}],
  ["/1.0/activity/investmentDetails", {"resultData": []}],
  ["/1.0/activity/propertyFeeCostDetail", {"status": 1, "payAmount": 1000, "discountPerMonth": "29.17",
    "dataList": [{"date": "2015-03", "discount": 12.5, "discountState": "已冲抵"},
                 {"date": "2015-04", "discount": "29.17", "discountState": "已冲抵"},
                 {"date": "2015-05", "discount": "29.17", "discountState": "待冲抵"}]}],
  ["/1.0/activity/propertyFeeCostDetail?order_id=0000", {"status": 0}],
  ["/1.0/activity/propertyArrearCostDetail", {"pay_or_not": 0}],
  ["/1.0/activity/propertyArrearCostDetail?order_id=0021", {"pay_or_not": 1, "payAmount": 1000,
    "discountPerMonth": "120.75", "arrearlist": {"dataList": [
      {"date": "2014-03", "tollitemname": "物业费", "discount": 12.5, "discountState": "已冲抵"},
      {"date": "2014-03", "tollitemname": "水费", "discount": "20.25", "discountState": "已冲抵"},
      {"date": "2014-04", "tollitemname": "物业费", "discount": "100.5", "discountState": "待冲抵"}]}}]
])";

// Every test starts with the kReplies routes registered. A path with a query and the same path
// without one are both given, so model=PropertyActivity gets full data while other kinds fall back
// to the bare path's reply.
class FollowUpTest : public PlanFixture {
protected:
    // The base set-up runs first, so these answers are added to the fixture's server.
    void SetUp() override
    {
        PlanFixture::SetUp();
        // The JSON text is parsed in each test's SetUp. If parsing fails, the array is empty and
        // no route is added.
        for (const QJsonValue &route : QJsonDocument::fromJson(kReplies).array())
            answer("GET", route[0].toString(), route[1].toObject());
    }
    template <class T> T *pushWith(std::unique_ptr<T> screen) { return push(std::move(screen)); }
    // The totals' figures, each above its caption.
    QString invested() const { return textAbove(QStringLiteral("累计预存金额")); }
    QString interest() const { return textAbove(QStringLiteral("累计到期获得收益")); }
    // Returns an empty string when no label is found; openTotals waits on exactly that to know the
    // totals have been drawn.
    QString textAbove(const QString &caption) const
    {
        pf::Label *figure = labelBeside(caption, -1);
        return figure ? figure->text() : QString();
    }
    // Returns only after the invested figure has text, that is, once the reply has been shown.
    EReduceTwoViewController *openTotals(const QString &kind)
    {
        auto screen = std::make_unique<EReduceTwoViewController>();
        screen->activityType = kind;
        EReduceTwoViewController *shown = push(std::move(screen));
        EXPECT_TRUE(testsupport::waitFor([&] { return !invested().isEmpty(); }));
        return shown;
    }
    // The texts of a table row's labels, in tree order.
    QStringList rowTexts(pf::View *screen, int row) const
    {
        QStringList texts;
        pf::TableView *table = firstIn<pf::TableView>(screen);
        if (pf::TableViewCell *cell = table ? table->cellForRowAtIndexPath({0, row}) : nullptr) {
            for (pf::Label *label : allIn<pf::Label>(cell))
                texts.append(label->text());
        }
        return texts;
    }
    // The total is handed over rather than fetched; FundDetailsWithTheHandedOverTotal checks that
    // this value is the one shown.
    EReduceInfoViewController *openFunds(const QString &kind, const QString &total)
    {
        auto screen = std::make_unique<EReduceInfoViewController>();
        screen->activityType = kind;
        screen->totalInvestAmount = total;
        EReduceInfoViewController *shown = push(std::move(screen));
        EXPECT_TRUE(testsupport::waitFor([&] { return !textStartingWith("累计预存金额").isEmpty(); }));
        return shown;
    }
    // Waits for either outcome of the first page: a table of orders or the "no successful order"
    // notice.
    EPropertyReduceEViewController *openOrders(const QString &kind)
    {
        auto screen = std::make_unique<EPropertyReduceEViewController>();
        screen->activityType = kind;
        EPropertyReduceEViewController *shown = push(std::move(screen));
        EXPECT_TRUE(testsupport::waitFor([&] {
            return firstIn<pf::TableView>(shown->view()) || !textStartingWith("您当前没有成功交易").isEmpty();
        }));
        return shown;
    }
    // Only id, orderSn and status vary with n; every other field is fixed, so rows differ only in
    // those three.
    static QJsonObject order(int n, const QString &status)
    {
        return {{"id", QString::number(n)},
                {"orderSn", QStringLiteral("SN%1").arg(n)},
                {"payAmount", "1000"},
                {"status", status},
                {"validPeriod_1", "2015-03-01"},
                {"validPeriod_2", "2016-02-29"},
                {"payTime", "2015-03-01 10:00:00"},
                {"activity_type", "12个月计划"},
                {"car_number", "粤A12345"},
                {"parkingType", "地下车库"},
                {"payAddressParking", "翠湖花园1栋1201"}};
    }
};

} // namespace

TEST_F(FollowUpTest, TotalsTextsByKind)
{
    openTotals("PropertyActivity");
    EXPECT_TRUE(shows("冲抵物业费"));
    // The withdrawal amount "1050.5" is shown with two decimals.
    EXPECT_TRUE(shows("1050.50元"));
    EXPECT_EQ(invested(), "1000.00元");
    EXPECT_EQ(interest(), "50.50元");
    // The reply's totalInterestAmount 350 appears nowhere on the screen.
    EXPECT_FALSE(driver().visibleTexts().join(" ").contains("350"));
    EXPECT_TRUE(requestsTo("GET", "/1.0/activity/totalInvestmentmingxi")
                    .last()
                    .target.contains("model=PropertyActivity"));
    screenshot(QStringLiteral("totals"));

    // The withdrawal page: the handed-over amount, and a button that sends nothing.
    ASSERT_TRUE(driver().tapText("提现  >"));
    settle();
    EXPECT_TRUE(shows("还未到期，暂时不能提现"));
    EXPECT_TRUE(shows("1050.50元"));
    const qsizetype sent = server.requests().size();
    ASSERT_TRUE(driver().tapText("提现"));
    idle();
    // The request count is unchanged after tapping, so the button sent nothing.
    EXPECT_EQ(server.requests().size(), sent);
    screenshot(QStringLiteral("withdrawal"));
    navigation->popViewController(false);
    settle();

    struct Case {
        QString kind;
        QString title;
        QString details;
        QString other;
    };
    // Each kind's title, detail-screen title and "other" button text. "Other" has no title and no
    // detail title.
    for (const Case &c : {Case{"PropertyFees", "冲抵往期费用", "往期费用冲抵明细", "为其他房产预存"},
                          Case{"ParkingFees", "冲抵停车费", "停车费冲抵明细", "为其他车牌预存"},
                          Case{"Other", "", "", "为其他房产预存"}}) {
        SCOPED_TRACE(c.kind.toStdString());
        // These kinds use the bare totals route, whose reply is {} without resultData.
        EReduceTwoViewController *totals = openTotals(c.kind);
        // A reply without "resultData": 0.00元 three times.
        EXPECT_EQ(invested(), "0.00元");
        EXPECT_EQ(interest(), "0.00元");
        EXPECT_EQ(driver().findAllByText("0.00元").size(), 3u);
        EXPECT_EQ(EReduceTwoViewController::offsetDetailTitle(c.kind), c.details);
        EXPECT_TRUE(shows(c.other));
        if (!c.title.isEmpty()) {
            EXPECT_TRUE(shows(c.title));
        }
        // What follows depends on the kind: parking presents a navigation controller rooted at the
        // parking pre-store screen, "Other" does nothing, and the rest push a screen that is
        // popped below.
        totals->buttonClicked(5);
        settle();
        if (c.kind == "ParkingFees") {
            auto *presented = dynamic_cast<pf::NavigationController *>(totals->presentedViewController());
            ASSERT_NE(presented, nullptr);
            EXPECT_NE(dynamic_cast<PrestoreParkingViewController *>(presented->viewControllers().front()),
                      nullptr);
            totals->dismissViewController(false);
            settle();
        } else if (c.kind == "Other") {
            EXPECT_EQ(navigation->topViewController(), totals);
            EXPECT_EQ(totals->presentedViewController(), nullptr);
        } else {
            navigation->popViewController(false);
            settle();
        }
        // Pops the totals screen itself so the next kind starts from the same stack.
        navigation->popViewController(false);
        settle();
    }

    // A missing key shows 0.00元 for that total.
    answer("GET", "/1.0/activity/totalInvestmentmingxi",
           {{"resultData", QJsonObject{{"withdrawalAmount", 88}, {"totalInvestAmount", "1000"}}}});
    // withdrawalAmount sent as the number 88 still shows as "88.00元", and the absent
    // recievedInterest leaves the field unset while the screen shows 0.00元.
    EReduceTwoViewController *partial = openTotals("PropertyFees");
    EXPECT_EQ(interest(), "0.00元");
    EXPECT_TRUE(shows("88.00元"));
    // The invest total is kept as the text the server sent.
    EXPECT_EQ(partial->totalInvestAmount, "1000");
    EXPECT_FALSE(partial->recievedInterest.has_value());
}

TEST_F(FollowUpTest, FundDetailsWithTheHandedOverTotal)
{
    openFunds("PropertyActivity", "1050.5");
    // The count comes from the two entries.
    ASSERT_TRUE(shows("您共为 2 个冲抵物业费地址成功预存"));
    EXPECT_TRUE(shows("预存资金明细"));
    // The handed-over total, not the entries' 1000.
    EXPECT_TRUE(shows("累计预存金额1050.50元"));
    EXPECT_TRUE(shows("预存金额:500.00元"));
    EXPECT_TRUE(shows("获得收益:17.50元"));
    EXPECT_TRUE(shows("冲抵周期:2015-03-01至2016-02-29"));
    screenshot(QStringLiteral("fund-details"));

    // PropertyFees gets the bare route's empty resultData, so the count is 0 while the handed
    // total is still shown.
    openFunds("PropertyFees", "1000");
    EXPECT_TRUE(shows("您共为 0 个冲抵物业费地址成功预存"));
    EXPECT_TRUE(shows("累计预存金额1000.00元"));

    EReduceInfoModel entry;
    entry.payAddress = "翠湖花园1栋1201";
    entry.investAmount = "1234567.89";
    entry.startTime = "2015-03-01";
    entry.endTime = "2016-02-29";
    // An entry without return or payout fields shows 0.00元 for both. Past-due fees label the span
    // 冲抵时长 and the address 冲抵往期费用地址.
    EXPECT_EQ(EReduceInfoViewController::lines(entry, "PropertyFees"),
              (QStringList{"冲抵往期费用地址:翠湖花园1栋1201", "预存金额:1234567.89元", "获得收益:0.00元",
                           "到期返还金额:0.00元", "冲抵时长:2015-03-01至2016-02-29"}));
    EXPECT_EQ(EReduceInfoViewController::lines(entry, "ParkingFees").first(),
              "冲抵停车费地址:翠湖花园1栋1201");
    // An unknown kind yields no lines.
    EXPECT_TRUE(EReduceInfoViewController::lines(entry, "Other").isEmpty());
}

TEST_F(FollowUpTest, SuccessfulOrdersAndWhatTheyOpen)
{
    QJsonArray page;
    // Status "99" goes to orders 3, 6 and 9. Orders 1 and 2 get "099" and "99 ", and the rest get
    // "1".
    for (int i = 1; i <= 10; ++i)
        page.append(order(i, i % 3 == 0 ? "99" : i == 1 ? "099" : i == 2 ? "99 " : "1"));
    // Order 10 becomes "99" as well, so four orders succeed (3, 6, 9 and 10). "099" and "99 " do
    // not count, because only the exact text matches.
    page.replace(9, order(10, "99"));
    answer("GET", "/1.0/activity/activityOrderList?page=1", {{"activityList", page}});
    EPropertyReduceEViewController *screen = openOrders("PropertyActivity");
    ASSERT_TRUE(testsupport::waitFor([&] { return screen->rows().size() == 4; }));
    EXPECT_TRUE(shows("物业费冲抵明细"));
    // The amount "1000" is shown as sent, without decimals.
    EXPECT_TRUE(shows("预存金额:1000元"));
    EXPECT_TRUE(shows("冲抵周期:2015-03-01至2016-02-29"));
    {
        pf::TableView *table = firstIn<pf::TableView>(screen->view());
        auto *row = dynamic_cast<EPropertyReduceECell *>(screen->cellForRowAtIndexPath(table, {0, 0}));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->noticeLabel->text(), "冲抵明细");
        EXPECT_EQ(row->activityTypeLabel->text(), "12个月计划");
    }
    screenshot(QStringLiteral("successful-orders"));

    answer("GET", "/1.0/activity/activityOrderList?page=2", {{"activityList", QJsonArray{order(11, "99")}}});
    // Triggers load-more directly; the half second lets the request go out.
    screen->paging()->loadMoreTableFooterDidTriggerLoadMore(nullptr);
    clock->advance(0.5);
    // Page 2 adds its one successful order to the four already shown.
    ASSERT_TRUE(testsupport::waitFor([&] { return screen->rows().size() == 5; }));
    EXPECT_TRUE(
        requestsTo("GET", "/1.0/activity/activityOrderList").last().target.contains("page=2&pagesize=10"));

    screen->didSelectRowAtIndexPath(firstIn<pf::TableView>(screen->view()), {0, 0});
    settle();
    auto *property = dynamic_cast<EPropertyReduceENextViewController *>(navigation->topViewController());
    ASSERT_NE(property, nullptr);
    // The first row is order 3, the first with status "99".
    EXPECT_EQ(property->orderID, "3");
    EXPECT_EQ(property->activityType, "PropertyActivity");
    navigation->popToRootViewController(false);
    settle();

    // The page-1 route from above still answers, so past-due fees show the same four orders.
    EPropertyReduceEViewController *pastDue = openOrders("PropertyFees");
    ASSERT_TRUE(testsupport::waitFor([&] { return pastDue->rows().size() == 4; }));
    EXPECT_TRUE(shows("冲抵时长:2015-03-01至2016-02-29"));
    pastDue->didSelectRowAtIndexPath(firstIn<pf::TableView>(pastDue->view()), {0, 1});
    settle();
    auto *arrears = dynamic_cast<ENeedPropertyViewController *>(navigation->topViewController());
    ASSERT_NE(arrears, nullptr);
    // The second row is order 6, and past-due fees open the arrears cost screen.
    EXPECT_EQ(arrears->orderID, "6");
    navigation->popToRootViewController(false);
    settle();

    EPropertyReduceEViewController *parking = openOrders("ParkingFees");
    ASSERT_TRUE(testsupport::waitFor([&] { return parking->rows().size() == 4; }));
    pf::TableView *parkingTable = firstIn<pf::TableView>(parking->view());
    ASSERT_NE(parkingTable, nullptr);
    EXPECT_EQ(parking->heightForRowAtIndexPath(parkingTable, {0, 0}), 190);
    auto *cell =
        dynamic_cast<EPropertyReduceParkingECell *>(parking->cellForRowAtIndexPath(parkingTable, {0, 0}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->payAddressLabel->frame().height(), 40);
    // The seventh line starts at 5 plus six steps of 25 points, which is 155.
    EXPECT_EQ(cell->activityTypeLabel->frame().top(), 5 + 25 * 6);
    EXPECT_TRUE(cell->noticeLabel->text().isEmpty());
    EXPECT_EQ(cell->accessoryType(), pf::TableViewCell::AccessoryType::DisclosureIndicator);
    QStringList texts;
    for (pf::Label *label : cell->lineLabels())
        texts.append(label->text());
    EXPECT_EQ(texts, (QStringList{"下单时间:2015-03-01 10:00:00", "预存金额:1000元",
                                  "冲抵时长:2015-03-01至2016-02-29", "车库类型:地下车库", "车牌号码:粤A12345",
                                  "冲抵地址:翠湖花园1栋1201", "12个月计划"}));
    // Selecting a parking row opens nothing.
    parking->didSelectRowAtIndexPath(parkingTable, {0, 0});
    settle();
    EXPECT_EQ(navigation->topViewController(), parking);

    // A first page without a successful order: the kind's notice, at y 44.
    answer("GET", "/1.0/activity/activityOrderList?page=1", {{"activityList", QJsonArray{order(1, "1")}}});
    openOrders("PropertyFees");
    pf::Label *notice = showing("您当前没有成功交易的“冲抵往期费用”订单");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->superview()->frame().top(), 44);
}

TEST_F(FollowUpTest, CostDetailsOfTheTwoKinds)
{
    // Past-due, pay_or_not 1: amounts with two decimals, four columns of 40 points.
    auto pastDue = std::make_unique<ENeedPropertyViewController>();
    pastDue->orderID = "0021";
    ENeedPropertyViewController *arrears = push(std::move(pastDue));
    ASSERT_TRUE(testsupport::waitFor([&] { return firstIn<pf::TableView>(arrears->view()) != nullptr; }));
    // payAmount 1000 is shown with two decimals on this screen.
    EXPECT_TRUE(shows("您的预存金额为: 1000.00元"));
    // The row has four columns: month, item, fee and state. The number 12.5 becomes "12.50".
    EXPECT_EQ(rowTexts(arrears->view(), 0), (QStringList{"2014-03", "物业费", "12.50", "已冲抵"}));
    ASSERT_FALSE(arrears->dataArray().isEmpty());
    EXPECT_EQ(arrears->dataArray().first().fee, "12.50");
    auto *arrearsRow = dynamic_cast<ENeedPropertyCell *>(
        arrears->cellForRowAtIndexPath(firstIn<pf::TableView>(arrears->view()), {0, 0}));
    ASSERT_NE(arrearsRow, nullptr);
    EXPECT_EQ(arrearsRow->itemNameLabel->text(), "物业费");
    EXPECT_EQ(arrearsRow->feeLabel->font().pointSize(), 12);
    EXPECT_TRUE(shows("冲抵往期费用金额为: 120.75元"));
    EXPECT_TRUE(shows("欠费项目"));
    EXPECT_EQ(arrears->heightForRowAtIndexPath(firstIn<pf::TableView>(arrears->view()), {0, 0}), 40);
    EXPECT_FALSE(spinning(arrears->view()));
    // The order id is sent in the query.
    EXPECT_TRUE(
        requestsTo("GET", "/1.0/activity/propertyArrearCostDetail").last().target.contains("order_id=0021"));
    screenshot(QStringLiteral("cost-details-past-due"));

    // The property-fee twin: as sent, three columns of 50 points.
    auto property = std::make_unique<EPropertyReduceENextViewController>();
    // Order 0001 has no route of its own, so it gets the bare propertyFeeCostDetail reply, whose
    // status is 1.
    property->orderID = "0001";
    property->activityType = "PropertyActivity";
    EPropertyReduceENextViewController *monthly = push(std::move(property));
    ASSERT_TRUE(testsupport::waitFor([&] { return firstIn<pf::TableView>(monthly->view()) != nullptr; }));
    pf::TableView *monthlyTable = firstIn<pf::TableView>(monthly->view());
    // Here the same 1000 is shown without decimals, and 12.5 below stays "12.5".
    EXPECT_TRUE(shows("您的预存金额为: 1000元"));
    EXPECT_EQ(rowTexts(monthly->view(), 0), (QStringList{"2015-03", "12.5", "已冲抵"}));
    ASSERT_FALSE(monthly->dataArray().isEmpty());
    const EPropertyReduceENextModel &entry = monthly->dataArray().first();
    EXPECT_EQ(entry.discount, "12.5");
    EXPECT_TRUE(entry.payAmount.isEmpty() && entry.total.isEmpty() && entry.status.isEmpty())
        << "only the month, the amount and the state come with an entry";
    auto *monthlyRow =
        dynamic_cast<EPropertyReduceENextCell *>(monthly->cellForRowAtIndexPath(monthlyTable, {0, 0}));
    ASSERT_NE(monthlyRow, nullptr);
    EXPECT_EQ(monthlyRow->reduceMoneyLabel->text(), "12.5");
    EXPECT_TRUE(shows("每月冲抵物业费: 29.17元"));
    EXPECT_TRUE(shows("冲抵金额"));
    EXPECT_EQ(monthly->heightForRowAtIndexPath(monthlyTable, {0, 0}), 50);
    // The table fills the screen below a 44-point bar.
    EXPECT_EQ(monthlyTable->frame().height(), pf::Screen::bounds().height() - 44);
    screenshot(QStringLiteral("cost-details-property"));

    // A status other than 1: the notice; another kind: no request.
    auto refused = std::make_unique<EPropertyReduceENextViewController>();
    // Order 0000 has its own route with status 0, so the screen shows the no-record notice.
    refused->orderID = "0000";
    refused->activityType = "PropertyActivity";
    push(std::move(refused));
    EXPECT_TRUE(shows(OffsetCostDetailScreen::kNoRecord));
    // Counted before pushing the PropertyFees screen, so the check shows that kind makes no
    // request.
    const qsizetype asked = requestsTo("GET", "/1.0/activity/propertyFeeCostDetail").size();
    auto other = std::make_unique<EPropertyReduceENextViewController>();
    other->orderID = "0001";
    other->activityType = "PropertyFees";
    push(std::move(other));
    idle();
    EXPECT_EQ(requestsTo("GET", "/1.0/activity/propertyFeeCostDetail").size(), asked);
    auto developing = std::make_unique<ENeedPropertyViewController>();
    // No order id is set; the ParkingFees model alone makes this screen show the "in development"
    // text.
    developing->model = "ParkingFees";
    push(std::move(developing));
    EXPECT_TRUE(shows("客官莫急,店小二正在开发中。"));

    // pay_or_not 0: "错误操作", and the screen leaves 1 s later; other values: "网络异常"; an empty
    // "arrearlist": the notice.
    struct Case {
        QJsonObject reply;
        QString shown;
        bool leaves;
    };
    for (const Case &c :
         {Case{{{"pay_or_not", 0}}, "错误操作", true}, Case{{{"pay_or_not", 2}}, "网络异常", false},
          Case{{{"payAmount", 1}}, "网络异常", false},
          Case{
              {{"pay_or_not", 1}, {"arrearlist", QJsonArray()}}, OffsetCostDetailScreen::kNoRecord, false}}) {
        answer("GET", "/1.0/activity/propertyArrearCostDetail", c.reply);
        // Clears the previous case's indicator before the next screen asks.
        delegate->hideLoading();
        auto screen = std::make_unique<ENeedPropertyViewController>();
        screen->orderID = "0007";
        ENeedPropertyViewController *shown = push(std::move(screen));
        // The no-record notice is on-screen text, while the other messages are toasts.
        if (c.shown == OffsetCostDetailScreen::kNoRecord)
            EXPECT_TRUE(shows(c.shown));
        else
            EXPECT_TRUE(toasted(c.shown));
        // After 0.9 s the screen is still on top; 0.2 s more crosses the 1 s mark, after which
        // only the "错误操作" case has left.
        clock->advance(0.9);
        EXPECT_EQ(navigation->topViewController(), shown);
        clock->advance(0.2);
        settle();
        EXPECT_EQ(navigation->topViewController() != shown, c.leaves);
        if (!c.leaves) {
            // A screen that stayed is popped so the next case starts from the same stack.
            navigation->popViewController(false);
            settle();
        }
    }
}
