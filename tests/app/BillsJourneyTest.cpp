// A resident without a meter card opens the electricity home from the home grid, registers a card on the
// first-card form, buys 100 yuan of electricity with a red packet through the UnionPay stand-in, asks the
// purchase code on the result page and finds the purchase paid, with that code, in the card's records.
#include "app/bills/ElectricityMainViewController.h"
#include "app/bills/FirstAddBillViewController.h"
#include "app/bills/IBuyElecNowViewController.h"
#include "app/bills/PayBillRecordViewController.h"
#include "app/bills/PayBilllRecordDetaiViewController.h"
#include "app/bills/PowerCardCell.h"
#include "app/cashier/result/PaySuccessViewController.h"
#include "app/cashier/road/ConfirmPayViewController.h"
#include "app/common/LMUserDetail.h"
#include "app/views/ColorPopupView.h"
#include "platform/device/StandInUnionPayPlugin.h"
#include "platform/device/StandInUnionPayScreen.h"
#include "platform/foundation/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "tests/app/AppFixture.h"

namespace {

class BillsJourneyTest : public AppFixture {
protected:
    pf::NavigationController *homeStack() const { return frame()->navigationControllers().at(0); }
    template <class T> T *waitForTop()
    {
        T *top = nullptr;
        testsupport::waitFor(
            [&] {
                clock->advance(0.5);
                top = qobject_cast<T *>(homeStack()->topViewController());
                return top != nullptr;
            },
            15000);
        settle();
        return top;
    }
    void logIn(const QString &mobile)
    {
        app->launch();
        swipeThroughIntro();
        ASSERT_TRUE(testsupport::waitFor([&] { return frame()->presentedViewController() != nullptr; }));
        submitLogIn(mobile);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(testsupport::waitFor([&] {
            return LMUserDetail::getUserDetail() && LMUserDetail::getUserDetail()->mobile == mobile;
        }));
        for (int i = 0; i < 20 && frame()->presentedViewController(); ++i) {
            clock->advance(0.5);
            QCoreApplication::processEvents();
        }
        ASSERT_EQ(frame()->presentedViewController(), nullptr);
        clock->advance(3);
    }
    bool tapGridItem(const QString &text)
    {
        testsupport::waitFor([&] { return driver().findByText(text) != nullptr; });
        pf::View *view = driver().findByText(text);
        while (view && !dynamic_cast<pf::CollectionViewCell *>(view))
            view = view->superview();
        return view && driver().tap(view);
    }
    bool tapCell(const QString &text, pf::View *within)
    {
        for (pf::View *view : driver().findAllByText(text)) {
            if (!view->isDescendantOf(within))
                continue;
            for (pf::View *cell = view; cell; cell = cell->superview()) {
                if (dynamic_cast<pf::TableViewCell *>(cell)) {
                    driver().tap(cell);
                    return true;
                }
            }
        }
        return false;
    }
};

} // namespace

TEST_F(BillsJourneyTest, AFirstCardThenElectricityWithARedPacketThroughUnionPay)
{
    pf::SettingsStore::standard().setValue(pf::StandInUnionPayPlugin::kGatewaySetting,
                                           QString(server.baseUrl() + "/unionpay/gateway"));
    logIn("13900139000");
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(tapGridItem("商铺买电"));
    // No card yet: the first-card form.
    auto *form = waitForTop<FirstAddBillViewController>();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(testsupport::waitFor([&] { return !form->community_id.isEmpty(); }));
    ASSERT_TRUE(driver().typeText(form->textnum(), "32345678903"));
    ASSERT_TRUE(driver().typeText(form->textname(), "李四"));
    form->viewTapped2();
    settle();
    shoot("bills-01-first-card.png");
    ASSERT_TRUE(driver().tap(form->confirmButton()));
    auto *home = waitForTop<ElectricityMainViewController>();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(testsupport::waitFor([&] { return home->dataArray.size() == 1; }));
    settle();
    shoot("bills-02-electricity-home.png");

    // Buy 100 yuan, 20 of them from red packets.
    auto *cell = driver().find<PowerCardCell>();
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(driver().tap(cell->actionButton(PowerCardCell::Action::Buy)));
    auto *purchase = waitForTop<IBuyElecNowViewController>();
    ASSERT_NE(purchase, nullptr);
    ASSERT_TRUE(testsupport::waitFor([&] { return purchase->panel() != nullptr; }));
    settle();
    ASSERT_TRUE(driver().tap(driver().findByTag(IBuyElecNowViewController::kAmountRowTag)));
    ASSERT_TRUE(
        testsupport::waitFor([&] { return purchase->popup() && tapCell("100元", purchase->popup()); }));
    settle();
    purchase->panel()->textPay()->setText(QString());
    ASSERT_TRUE(driver().typeText(purchase->panel()->textPay(), "20"));
    driver().pressKey(Qt::Key_Return);
    settle();
    EXPECT_EQ(purchase->redPacketText(), "20.00");
    EXPECT_EQ(purchase->panel()->sumPayLabel()->text(), "合计：80.00元");
    pf::ScrollView *page = purchase->scrollView();
    page->setContentOffset(
        QPointF(0, std::max<qreal>(0, page->contentSize().height() - page->frame().height())));
    settle();
    shoot("bills-03-purchase.png");
    ASSERT_TRUE(driver().tap(purchase->panel()->btnPay()));
    auto *cashier = waitForTop<ConfirmPayViewController>();
    ASSERT_NE(cashier, nullptr);
    EXPECT_EQ(cashier->payName, "银联手机");
    EXPECT_EQ(cashier->community_id, "1001");
    driver().tap(cashier->payButton());
    ASSERT_NE(waitForTop<pf::StandInUnionPayScreen>(), nullptr);
    ASSERT_TRUE(driver().tapText("确认支付"));
    auto *result = waitForTop<PaySuccessViewController>();
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(testsupport::waitFor([&] { return result->codeButton() != nullptr; }, 10000));
    settle();
    ASSERT_TRUE(driver().tap(result->codeButton()));
    ASSERT_TRUE(testsupport::waitFor([&] { return !result->rechargeCode.isEmpty(); }));
    settle();
    shoot("bills-04-result-code.png");
    const QString code = result->rechargeCode;

    // The records of the card: the purchase, paid, with that code.
    homeStack()->popToViewController(home, false);
    settle();
    ASSERT_TRUE(testsupport::waitFor([&] { return home->dataArray.size() == 1; }));
    settle();
    cell = driver().find<PowerCardCell>();
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(driver().tap(cell->actionButton(PowerCardCell::Action::Records)));
    auto *records = waitForTop<PayBillRecordViewController>();
    ASSERT_NE(records, nullptr);
    ASSERT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.5);
        return records->dataArray.size() == 1;
    }));
    EXPECT_EQ(records->dataArray.first().status, "1");
    EXPECT_EQ(records->dataArray.first().amount, "100.00");
    settle();
    shoot("bills-05-records.png");
    records->didSelectRowAtIndexPath(records->tv(), pf::IndexPath::forRow(0, 0));
    auto *detail = waitForTop<PayBilllRecordDetaiViewController>();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(testsupport::waitFor([&] { return detail->viewheight > 0; }));
    EXPECT_EQ(detail->FRechargeCode, code);
    shoot("bills-06-record-detail.png");
}
