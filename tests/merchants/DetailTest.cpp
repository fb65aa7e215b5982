// The detail of one record: the row sets of points, recharges and spends, the spend's figures from the
// server, its coupons, the footer and the receipt page.
#include "app/merchants/TransactionCell.h"
#include "app/merchants/TransactionDetailController.h"
#include "app/merchants/TransactionMutiCell.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tests/merchants/MerchantFixture.h"
#include "tests/support/ShownText.h"

#include <QJsonDocument>
#include <QRegularExpression>

namespace {

class DetailTest : public MerchantFixture {
protected:
    // The controller is built directly instead of through the screen registry. The points flag
    // picks the points layout, and the shop name is set before the push because the first row
    // shows it. Ownership passes to the navigation stack.
    TransactionDetailController *openDetail(const QJsonObject &data, bool points)
    {
        auto detail = std::make_unique<TransactionDetailController>();
        auto record = std::make_shared<TransInfoData>(TransInfoData::initWithDic(data));
        detail->initWithTransInfoData(record, points, replyrecord::text(record->tid));
        detail->shopName = "金桂咖啡";
        auto *screen = detail.get();
        navigation->pushViewController(detail.release(), false);
        settle();
        return screen;
    }
    TransactionDetailController *openSpend(const QString &tid)
    {
        // Main type 2 is a spend, and opening one sends exactly one trsinfov3 request. The wait
        // lasts until that request's data has filled the screen.
        auto *screen = openDetail({{"tid", tid}, {"maintype", "2"}, {"tstatus", "1"}}, false);
        EXPECT_TRUE(waitForEnvelopes("transaction", "trsinfov3", 1));
        testsupport::waitFor([&] {
            clock->runPending();
            return !screen->dataDict().isEmpty();
        });
        settle();
        return screen;
    }
    // Row texts: "title=value" or "title=value|title=value"; a plain row its text.
    static QStringList rows(TransactionDetailController *screen)
    {
        QStringList texts;
        pf::TableView *table = screen->tv();
        for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
            // Cells come straight from the controller's data source instead of the table, so each
            // one is deleted after it is read.
            pf::TableViewCell *cell = screen->cellForRowAtIndexPath(table, {0, row});
            if (auto *one = dynamic_cast<TransactionCell *>(cell))
                texts << one->nameLbl()->text() + "=" + one->contentLbl()->text();
            else if (auto *two = dynamic_cast<TransactionMutiCell *>(cell))
                texts << two->lNameLbl()->text() + "=" + two->lContentLbl()->text() + "|" +
                             two->rNameLbl()->text() + "=" + two->rContentLbl()->text();
            else
                texts << cell->textLabel()->text();
            delete cell;
        }
        return texts;
    }
    QString shownReceipt()
    {
        auto *page = dynamic_cast<StandInScreen *>(topScreen());
        return page && page->madeAs == "AgreementController" && page->navTitle == "小票" ? page->websiteStr
                                                                                         : QString();
    }
};

} // namespace

TEST_F(DetailTest, ASpendWithItemsAndTwoCouponsHasTwelveRows)
{
    TransactionDetailController *screen = openSpend("716");
    EXPECT_EQ(showntext::barTitle(driver(), screen->topBarImageView()), "消费详情");
    const QStringList shown = rows(screen);
    // Twelve rows: nine of figures, the "优惠券" heading and one row for each of the two coupons.
    ASSERT_EQ(shown.size(), 12);
    EXPECT_EQ(shown.mid(0, 9),
              QStringList({"店铺名称=金桂咖啡", "交易编号=T716", "交易时间=2026-03-12 18:20:00",
                           "消费=58.50|余额=268.50", "应收=68.82|实收=58.50", "折扣=8.5|优惠=10.32",
                           "返现比例=5%|返现=2.93", "优惠券抵用金额=10.00",
                           "项目明细=拿铁*2\n提拉米苏*1\n美式咖啡（大杯，加浓，去冰，少糖）*1"}));
    EXPECT_EQ(shown.mid(9), QStringList({"优惠券", "满50减5元券(SN0001)", "咖啡代金券(SN0002)"}));
    // The item list grows its row; the others keep 35 points.
    EXPECT_GT(screen->heightForRowAtIndexPath(screen->tv(), {0, 8}), 43);
    EXPECT_EQ(screen->heightForRowAtIndexPath(screen->tv(), {0, 7}), 35);
    EXPECT_EQ(screen->footerText(), "交易成功");

    // Its receipt is a page of another origin, opened under "小票".
    ASSERT_TRUE(driver().findByText("小票"));
    ASSERT_TRUE(tapBarButton("小票"));
    settle();
    // The address names the resident by his token before the receipt's name.
    EXPECT_TRUE(
        QRegularExpression(QString("^http://localhost:%1/receipts/[0-9a-f]{32}-r716$").arg(server.port()))
            .match(shownReceipt())
            .hasMatch())
        << shownReceipt().toStdString();
}

TEST_F(DetailTest, ASpendWithOneCouponAndNoItemsHasTenRows)
{
    TransactionDetailController *screen = openSpend("714");
    const QStringList shown = rows(screen);
    // Ten rows: eight of figures, with a points row where cashback would be, then the heading and
    // one coupon.
    ASSERT_EQ(shown.size(), 10);
    EXPECT_EQ(shown.at(5), "折扣=无|优惠=0.00");
    EXPECT_EQ(shown.at(6), "积分比例=2%|积分=12");
    EXPECT_EQ(shown.at(7), "优惠券抵用金额=0.00");
    EXPECT_EQ(shown.at(8), "优惠券");
    // Without a receipt there is no "小票" button, and calling the action directly gives the "暂无小票"
    // mark.
    EXPECT_FALSE(driver().findByText("小票"));
    screen->receiptClicked();
    EXPECT_EQ(waitForMark(), "暂无小票");
}

TEST_F(DetailTest, DiscountsAndRatiosOfTheirEdges)
{
    // The discount is divided by ten to one decimal, so 85 shows as 8.5 and 99.9 as 10.0. A value
    // of 100, 0, empty or negative shows "无".
    const std::pair<QJsonValue, QString> discounts[] = {{"85", "8.5"}, {100, "无"},      {"0", "无"},
                                                        {"", "无"},    {"99.9", "10.0"}, {"-5", "无"}};
    for (const auto &[discount, shown] : discounts)
        EXPECT_EQ(TransactionDetailController::discountText(discount), shown) << shown.toStdString();
    // Rates show as whole percents, so 12.5 becomes 12%. Both 0 and 0.5 show "无".
    const std::pair<QJsonValue, QString> rates[] = {{"5", "5%"}, {0, "无"}, {"0.5", "无"}, {"12.5", "12%"}};
    for (const auto &[rate, shown] : rates)
        EXPECT_EQ(TransactionDetailController::rateText(rate), shown) << shown.toStdString();

    // A receipt that is not a web address counts as none.
    TransactionDetailController *screen = openSpend("712");
    EXPECT_EQ(rows(screen).at(5), "折扣=无|优惠=0.00");
    ASSERT_TRUE(driver().findByText("小票"));
    screen->receiptClicked();
    EXPECT_EQ(waitForMark(), "暂无小票");
    EXPECT_EQ(topScreen(), screen);
}

TEST_F(DetailTest, PointsRecordsAreTitledByTheirKind)
{
    struct Case {
        const char *cptypes;
        const char *subtype;
        const char *title;
    };
    // Type 1 with subtype 4 is a points recharge, 1 with 1 is a points reward, and 2 with 4 is a
    // points spend.
    for (const Case &c :
         {Case{"1", "4", "积分充值"}, Case{"1", "1", "积分奖励"}, Case{"2", "4", "积分消费"}}) {
        TransactionDetailController *screen = openDetail({{"tid", "613"},
                                                          {"cptypes", c.cptypes},
                                                          {"subtype", c.subtype},
                                                          {"clientpointsid", "CP613"},
                                                          {"points", "20"},
                                                          {"status", "1"},
                                                          {"creationtime", "0"}},
                                                         true);
        EXPECT_EQ(showntext::barTitle(driver(), screen->topBarImageView()), "积分详情");
        EXPECT_EQ(rows(screen), QStringList({"店铺名称=金桂咖啡", "交易编号=CP613",
                                             "交易时间=", QString::fromUtf8(c.title) + "=20"}));
        EXPECT_EQ(screen->footerText(), "交易成功");
        // Points records are shown from the record alone and never send a spend request.
        EXPECT_TRUE(envelopes("transaction", "trsinfov3").isEmpty());
        // No receipt for points.
        screen->receiptClicked();
        EXPECT_EQ(waitForMark(), "暂无小票");
        // Settling between cases lets each mark and screen finish before the next detail is
        // pushed.
        settle();
    }
}

TEST_F(DetailTest, ARechargeShowsItsOwnRowsAndOpensItsOwnReceipt)
{
    TransactionDetailController *screen = openDetail({{"tid", "715"},
                                                      {"tnum", "T715"},
                                                      {"maintype", "1"},
                                                      {"amount", "100.00"},
                                                      {"tstatus", "0"},
                                                      {"creationtime", "1773284700"},
                                                      {"itemlist", "储值卡充值 100 元\n赠送咖啡券一张"},
                                                      {"receipt", " http://localhost:1/receipts/r715 "}},
                                                     false);
    // A recharge, main type 1, is shown from its record alone, with a cash row and its item list.
    EXPECT_EQ(rows(screen), QStringList({"店铺名称=金桂咖啡", "交易编号=T715", "交易时间=2026-03-12 11:05:00",
                                         "现金充值=100.00", "项目明细=储值卡充值 100 元\n赠送咖啡券一张"}));
    // A status of 0 shows as cancelled.
    EXPECT_EQ(screen->footerText(), "交易取消");
    EXPECT_TRUE(envelopes("transaction", "trsinfov3").isEmpty());
    ASSERT_TRUE(tapBarButton("小票"));
    settle();
    // The receipt address is opened with its surrounding spaces trimmed.
    EXPECT_EQ(shownReceipt(), "http://localhost:1/receipts/r715");
}

TEST_F(DetailTest, AFailedSpendDetailLeavesTheScreen)
{
    navigation->pushViewController(new StandInScreen, false);
    TransactionDetailController *screen = openDetail({{"tid", "999"}, {"maintype", "2"}}, false);
    // Before the failed reply arrives, the spend shows six rows.
    EXPECT_EQ(rows(screen).size(), 6);
    EXPECT_EQ(waitForMark(), "交易不存在");
    settle();
    EXPECT_EQ(depth(), 2);
}
