// The payment records: the kind from `typeWY`, the filter bar and its picker, pages from `total`, rows
// by status, and a tap opening the fee record screen; the fee home's "缴费订单查询" opens it.
#include "app/cashier/repay/PaymentPecordDetaiViewController.h"
#include "app/propertyfee/PaymentRecordViewController.h"
#include "app/views/ColorPopupView.h"
#include "app/views/CustomCell.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "tests/propertyfee/FeeFixture.h"

// Fixture over FeeFixture, using its home, navigation, server, clock and settle; the helpers judge
// progress from the rows the controller holds and from the requests the server recorded.
class PaymentRecordsTest : public FeeFixture {
protected:
    // typeWY is written to the shared model before the controller is built, because the tests
    // expect the kind to be chosen from it. The records are pushed onto a new bar-less navigation
    // presented from home, so one dismiss from home removes the whole stack.
    PaymentRecordViewController *openRecords(const QString &typeWY)
    {
        SharedDataModel::sharedInstance().typeWY = typeWY;
        auto *records = new PaymentRecordViewController;
        navigation = new pf::NavigationController(new pf::ViewController);
        navigation->setNavigationBarHidden(true);
        home->presentViewController(navigation, false);
        navigation->pushViewController(records, false);
        settle();
        return records;
    }
    // Polls, moving the fake clock half a second each round, until the controller holds exactly
    // the given number of rows. On timeout the message gives the count and every model/page pair
    // asked, e.g. "0 rows after PropertyFees/1".
    testing::AssertionResult arrived(PaymentRecordViewController *records, qsizetype rows)
    {
        if (testsupport::waitFor([&] {
                clock->advance(0.5);
                return records->dataArray().size() == rows;
            }))
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << records->dataArray().size() << " rows after " << modelsAsked().join(' ').toStdString();
    }
    // Lists "model/page" for each /1.0/contribution request in the order sent; a missing query
    // value shows as "?".
    QStringList modelsAsked() const
    {
        QStringList models;
        for (const server::RecordedRequest &request : server.requests()) {
            if (request.path == "/1.0/contribution")
                models << request.queryValue("model").value_or("?") + "/" +
                              request.queryValue("page").value_or("?");
        }
        return models;
    }
};

TEST_F(PaymentRecordsTest, TheKindFollowsTypeWY)
{
    struct Case {
        QString typeWY;
        int selectedModel;
        QString model;
        qsizetype rows; // of the first page
        bool filterBar;
    };
    // Only "PayOfHistory" shows the filter bar, which moves the table down to y = 50. In the last
    // case the model value is empty, so the first request reads "/1".
    const Case cases[] = {
        {"PayOfHistory", 2, "PropertyFees", 9, true},
        {"PayOfPrepay", 3, "AdvanceFees", 6, false},
        {"PayOfParking", 1, "ParkingFees", 7, false},
        {"", 0, "", 10, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typeWY.toStdString());
        // Cleared for each case so that modelsAsked().first() is this case's first request.
        server.clearRequests();
        PaymentRecordViewController *records = openRecords(c.typeWY);
        ASSERT_TRUE(arrived(records, c.rows));
        EXPECT_EQ(records->selectedModel(), c.selectedModel);
        EXPECT_EQ(modelsAsked().first(), c.model + "/1");
        EXPECT_EQ(records->selectedTextField() != nullptr, c.filterBar);
        EXPECT_EQ(records->tv()->frame().y(), c.filterBar ? 50 : 0);
        if (c.typeWY == "PayOfHistory")
            screenshot("payment-records");
        home->dismissViewController(false);
        settle();
    }
}

TEST_F(PaymentRecordsTest, PagesComeFromTheTotalAndAFailedPageIsAskedAgain)
{
    PaymentRecordViewController *records = openRecords("");
    ASSERT_TRUE(arrived(records, 10));
    // Ten rows per page and 23 orders give ceil(23 / 10) = 3 pages.
    EXPECT_EQ(records->maxPage(), 3); // 23 orders
    // Only page 2 fails, with a 500.
    server.on("GET", "/1.0/contribution?page=2", server::ApiReply::failure(500, "busy"));
    records->loadMoreTableViewDataSource();
    clock->advance(1);
    // Two contribution requests: page 1 and the refused page 2.
    ASSERT_TRUE(testsupport::waitFor([&] { return modelsAsked().size() == 2; }));
    clock->advance(2);
    // After the failure the page index is still 1 and the first ten rows stay, so a later load
    // asks for page 2 again.
    EXPECT_EQ(records->mPageindex(), 1);
    EXPECT_EQ(records->dataArray().size(), 10);
}

TEST_F(PaymentRecordsTest, RowsShowStatusDateAmountAndKind)
{
    PaymentRecordViewController *records = openRecords("");
    ASSERT_TRUE(arrived(records, 10));
    // Row 0 holds an unpaid property-fee order of 88.00. Its cell shows a status title, an icon
    // and three lines, each behind a fixed label.
    auto *unpaid =
        dynamic_cast<CustomCell *>(records->tv()->cellForRowAtIndexPath(pf::IndexPath::forRow(0, 0)));
    ASSERT_NE(unpaid, nullptr);
    EXPECT_EQ(unpaid->headTitle(), "待付款");
    EXPECT_EQ(unpaid->headImage(), pf::Image::named("ico_pay_unpaid"));
    EXPECT_EQ(unpaid->content1(), "下单时间 : 2014-05-20");
    EXPECT_EQ(unpaid->content2(), "缴费金额 : 88.00");
    EXPECT_EQ(unpaid->content3(), "缴费类型 : 物业费");
    // Taken through the controller's own data-source method rather than the table; row 7 is a paid
    // order, so it gets the paid icon.
    auto *paid = dynamic_cast<CustomCell *>(
        records->cellForRowAtIndexPath(records->tv(), pf::IndexPath::forRow(7, 0)));
    ASSERT_NE(paid, nullptr);
    EXPECT_EQ(paid->headImage(), pf::Image::named("ico_pay_paid"));
    // A tap opens the fee record screen of the row's record.
    ASSERT_TRUE(tapCell("缴费金额 : 88.00"));
    settle();
    auto *detail = qobject_cast<PaymentPecordDetaiViewController *>(navigation->topViewController());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->prId, "501");
}

TEST_F(PaymentRecordsTest, TheFilterBarSwitchesBetweenParkingAndPropertyFees)
{
    PaymentRecordViewController *records = openRecords("PayOfHistory");
    ASSERT_TRUE(arrived(records, 9));
    records->selectButtonPressed();
    auto *popup = driver().findAll<ColorPopupView>().back();
    EXPECT_EQ(popup->title, "选择房间");
    // Each picker entry has 15 leading spaces; the field then shows the entry without them.
    EXPECT_EQ(popup->data, (QStringList{QString(15, ' ') + "停车费", QString(15, ' ') + "物业费"}));
    server.clearRequests();
    // Index 0 picks parking fees: the field reads 停车费 and only ParkingFees page 1 is asked,
    // loading seven rows.
    records->popupView(popup, 0);
    ASSERT_TRUE(arrived(records, 7));
    EXPECT_EQ(records->selectedTextField()->text(), "停车费");
    EXPECT_EQ(modelsAsked(), QStringList{"ParkingFees/1"});
    // An index past the two entries leaves the selected model at 1, the parking one.
    records->popupView(popup, 5);
    clock->advance(1);
    EXPECT_EQ(records->selectedModel(), 1);
}

TEST_F(PaymentRecordsTest, TheFeeHomeOpensTheRecords)
{
    PropertyManagementFeeViewController *feeHome = openHome();
    ASSERT_TRUE(homeDrawn(feeHome));
    ASSERT_TRUE(driver().tap(button(101)));
    settle();
    EXPECT_NE(qobject_cast<PaymentRecordViewController *>(navigation->topViewController()), nullptr);
}

TEST_F(PaymentRecordsTest, APullThatFailsSaysSoAndKeepsTheRowsShown)
{
    PaymentRecordViewController *records = openRecords("");
    ASSERT_TRUE(arrived(records, 10));
    // Every contribution request now gets an empty 503, while other paths reach their normal
    // replies.
    server.setFault([](const server::RecordedRequest &request) -> std::optional<server::ApiReply> {
        if (request.path == "/1.0/contribution")
            return server::ApiReply::empty(503);
        return std::nullopt;
    });
    const qsizetype asked = modelsAsked().size();
    // Calls the reload directly, with no pull gesture on screen.
    records->reloadTableViewDataSource(); // the pull's release
    // The HUD is polled in 0.1 s steps until it reaches its error state, and that state must carry
    // some text.
    ASSERT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.1);
        return hud() && hud()->state() == pf::ProgressHud::State::Error;
    }));
    EXPECT_FALSE(hud()->text().isEmpty());
    // Exactly one more request was sent, and the ten rows stay both in dataArray and in the table.
    EXPECT_EQ(modelsAsked().size(), asked + 1);
    EXPECT_EQ(records->dataArray().size(), 10);
    EXPECT_EQ(records->tv()->numberOfRowsInSection(0), 10);

    // The next pull that gets through replaces them with the first page.
    server.setFault({});
    records->reloadTableViewDataSource();
    ASSERT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.1);
        return modelsAsked().size() == asked + 2;
    }));
    clock->advance(1);
    // Still ten rows, not twenty: a good pull replaces the rows with page 1 and does not append to
    // them.
    EXPECT_EQ(records->dataArray().size(), 10);
}
