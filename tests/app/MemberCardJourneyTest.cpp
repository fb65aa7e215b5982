// The member card from the resident's side: join a merchant by scanning its code, pay a pending money
// transaction, find it among the card's records with its detail and receipt, and be told when the same
// code is scanned again.
#include "app/common/LMUserDetail.h"
#include "app/home/HomeCardSection.h"
#include "app/home/HomeViewController.h"
#include "app/merchants/PayViewController.h"
#include "app/merchants/ShopViewController.h"
#include "app/merchants/TransactionDetailController.h"
#include "app/merchants/TranstionController.h"
#include "app/webcontainer/AgreementController.h"
#include "platform/device/StandInDevices.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "tests/app/HomeJourneyFixture.h"
#include "tests/support/ShownText.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

class MemberCardJourneyTest : public HomeJourneyFixture {};

} // namespace

TEST_F(MemberCardJourneyTest, JoinPayFindTheRecordAndScanItAgain)
{
    app->launch();
    logIn();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(testsupport::waitFor([&] { return home()->cardSection()->cards().size() == 3; }));
    EXPECT_FALSE(holdsCard("麦香会员卡"));

    // A merchant not joined yet: the short form, then the card in the home list.
    scan("card-join");
    auto *join = waitForTop<ShopViewController>();
    ASSERT_TRUE(join);
    EXPECT_EQ(showntext::besideText(driver(), "商家名称"), "麦香面包坊");
    ASSERT_TRUE(driver().tapText("加入会员"));
    confirmAlert("确定要加入会员？");
    EXPECT_EQ(waitForMark(), "添加会员卡成功");
    ASSERT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.25);
        return holdsCard("麦香会员卡");
    }));
    EXPECT_EQ(top(), home());
    settle(3);

    // A pending money code: confirmed, then gone from the stack with "交易成功". The server settles it at
    // its clock's time, held in March 2026.
    server.setClock([] { return qint64(1773500000); });
    scan("card-pay-t");
    auto *pay = waitForTop<PayViewController>();
    ASSERT_TRUE(pay);
    EXPECT_TRUE(driver().findByText("36.00元"));
    ASSERT_TRUE(driver().tapText("确认支付"));
    confirmAlert("确定完成这次交易？");
    EXPECT_EQ(waitForMark(), "交易成功");
    settle(3);
    EXPECT_EQ(top(), home());
    // The home's card shows what the spend left.
    const auto goldBalance = [&] {
        for (const auto &card : home()->cardSection()->cards()) {
            if (card->cardname == QJsonValue("金桂咖啡金卡"))
                return card->amounts.toVariant().toString();
        }
        return QString();
    };
    EXPECT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.25);
        return goldBalance() == "232.50";
    })) << goldBalance().toStdString();

    // The card's money records, opened as the card screen opens them: the payment heads March.
    auto shop =
        std::make_shared<BusInfo>(BusInfo::initWithDic(QJsonObject{{"bid", "30001"}, {"name", "金桂咖啡"}}));
    auto occ = std::make_shared<BizCardInfo>(BizCardInfo::initWithDic(QJsonObject{{"cardid", "20001"}}));
    homeNavigation()->pushViewController(
        pf::ScreenRegistry::shared()
            .create("TranstionController", {{"shop", QVariant::fromValue(shop)},
                                            {"cid", "10001"},
                                            {"isPoints", false},
                                            {"occ", QVariant::fromValue(occ)}})
            .release(),
        false);
    auto *records = waitForTop<TranstionController>();
    ASSERT_TRUE(records);
    ASSERT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.25);
        return records->groups().count() > 0;
    }));
    settle();
    ASSERT_EQ(records->groups().sectionArray().first(), "2026-03");
    EXPECT_EQ(records->groups().at(0, 0).tid, QJsonValue("788"));
    ASSERT_TRUE(driver().tap(records->tv()->cellForRowAtIndexPath({0, 0})));
    auto *detail = waitForTop<TransactionDetailController>();
    ASSERT_TRUE(detail);
    ASSERT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.25);
        return !detail->dataDict().isEmpty();
    }));
    settle(2);
    EXPECT_EQ(detail->footerText(), "交易成功");
    ASSERT_TRUE(driver().findByText("小票"));
    ASSERT_TRUE(driver().tap(driver().findByText("小票")->superview())); // the label lies over its button
    auto *receipt = waitForTop<AgreementController>();
    ASSERT_TRUE(receipt);
    // The address names the resident by his token before the receipt's name.
    EXPECT_TRUE(
        QRegularExpression(QString("^http://localhost:%1/receipts/[0-9a-f]{32}-r788$").arg(server.port()))
            .match(receipt->websiteStr())
            .hasMatch())
        << receipt->websiteStr().toStdString();
    EXPECT_EQ(receipt->navTitle(), "小票");

    // The same code again: already done.
    homeNavigation()->popToRootViewController(false);
    settle(2);
    scan("card-pay-t");
    EXPECT_EQ(waitForMark(), "该交易已完成，无须重复交易");
    EXPECT_EQ(top(), home());
}
