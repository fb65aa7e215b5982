// The two record screens that pay an unpaid order again under its own number: the road each channel
// name takes, what the Tenpay pages are handed by kind, and the rows, statuses and pay button.
#include "app/cashier/banks/MobileBankViewController.h"
#include "app/cashier/repay/PaymentPecordDetaiViewController.h"
#include "app/cashier/repay/RechargeRecordDetailViewController.h"
#include "app/cashier/result/PaySucceViewController.h"
#include "app/cashier/tenpay/TenpayPage.h"
#include "platform/device/StandInUnionPayScreen.h"
#include "platform/foundation/SettingsStore.h"
#include "platform/ui/ScreenRegistry.h"
#include "tests/cashier/CashierFixture.h"
#include "tests/cashier/RecordedTenpayPage.h"

#include <QRegularExpression>

namespace {

// The outcomes payAndCheck can tell apart after the pay tap. Refused and Nothing both leave the
// record on top with no bridge request, and differ only in the failure HUD.
enum class Road { UnionPay, TenpayPage, BankChooser, WeChat, Refused, Nothing };

// One record and the outcome its pay tap must reach. payType and strType are only checked on the
// TenpayPage and BankChooser roads, and unionCode only on the UnionPay road.
struct RepayCase {
    const char *id;
    Road road;
    int payType;       // handed to the Tenpay page or the bank chooser
    QString strType;   // the same
    QString unionCode; // the UnionPay bridge's "paymentCode"
};

class RepaymentTest : public CashierFixture {
protected:
    void SetUp() override
    {
        CashierFixture::SetUp();
        // Recording the Tenpay page under its screen name lets the checks read what the record
        // screen handed it through RecordedTenpayPage's properties.
        recordTenpayPage();
        // WeChat is marked installed and able to pay, so the WeChat cases reach the pay request
        // instead of stopping at an alert.
        pf::SettingsStore::standard().setValue(pf::StandInWeChat::kInstalledSetting, true);
        pf::SettingsStore::standard().setValue(pf::StandInWeChat::kCanPaySetting, true);
    }
    void TearDown() override
    {
        // Teardown runs in the reverse order of SetUp: the page registration goes before the
        // fixture's own teardown.
        forgetTenpayPage();
        CashierFixture::TearDown();
    }

    // setId runs before the screen enters the navigation controller, so the id is in place when
    // the view loads and sends its record request.
    template <class T> T *present(const std::function<void(T *)> &setId)
    {
        auto *screen = new T;
        setId(screen);
        navigation = new pf::NavigationController(screen);
        navigation->setNavigationBarHidden(true);
        delegate->window()->rootViewController()->presentViewController(navigation, false);
        return screen;
    }
    template <class T> T *open(const std::function<void(T *)> &setId)
    {
        T *screen = present<T>(setId);
        clock->advance(1);
        // EXPECT is used instead of ASSERT because gtest's fatal assertions only work in functions
        // that return void, and this one returns the screen.
        EXPECT_TRUE(testsupport::waitFor([&] { return screen->hasRecord(); }));
        clock->advance(1);
        return screen;
    }
    // Taps the pay button and checks the road taken.
    void payAndCheck(RepaymentViewController *screen, const RepayCase &c)
    {
        ASSERT_NE(screen->payButton(), nullptr);
        // The WeChat count is read before the tap so that the WeChat road looks for one new pay
        // request.
        const qsizetype weChatSent = devices->weChat.payRequests().size();
        ASSERT_TRUE(driver().tap(screen->payButton()));
        const auto top = [&] { return navigation->topViewController(); };
        // Each poll advances the virtual clock by one second, so queued replies and pushes can
        // arrive while waiting.
        const auto settle = [&](const std::function<bool()> &done) {
            return testsupport::waitFor([&] {
                clock->advance(1);
                return done();
            });
        };
        switch (c.road) {
        case Road::UnionPay:
            ASSERT_TRUE(settle([&] { return dynamic_cast<pf::StandInUnionPayScreen *>(top()) != nullptr; }));
            // last() is this case's request, because the calling loop clears requests after every
            // case.
            EXPECT_EQ(requestsTo("/1.0/pay/unionPay").last().formValue("SN"), screen->sn);
            EXPECT_EQ(requestsTo("/1.0/pay/unionPay").last().formValue("paymentCode"), c.unionCode);
            break;
        case Road::TenpayPage:
        case Road::BankChooser: {
            ASSERT_TRUE(settle([&] {
                return c.road == Road::TenpayPage
                           ? qobject_cast<RecordedTenpayPage *>(top()) != nullptr
                           : qobject_cast<MobileBankViewController *>(top()) != nullptr;
            }));
            // Reading through Qt properties lets the same checks cover both RecordedTenpayPage and
            // MobileBankViewController.
            EXPECT_EQ(top()->property("payType").toInt(), c.payType);
            EXPECT_EQ(top()->property("strType").toString(), c.strType);
            EXPECT_EQ(top()->property("SN").toString(), screen->sn);
            // The red packet is never sent again: the record's amount is the whole of it.
            EXPECT_EQ(top()->property("countPayStr").toString(), screen->amount);
            EXPECT_EQ(top()->property("strOrderTurePay").toString(), screen->amount);
            EXPECT_EQ(top()->property("strOrderRedPacket").toString(), "0");
            break;
        }
        case Road::WeChat:
            ASSERT_TRUE(settle([&] { return devices->weChat.payRequests().size() > weChatSent; }));
            // WeChat also goes through the unionPay bridge path, told apart only by its
            // paymentCode.
            EXPECT_EQ(requestsTo("/1.0/pay/unionPay").last().formValue("paymentCode"), "weixinMobile");
            break;
        case Road::Refused:
        case Road::Nothing:
            // One second is long enough for any request or push the tap would cause to show up
            // before the checks.
            clock->advance(1);
            EXPECT_TRUE(requestsTo("/1.0/pay/unionPay").isEmpty());
            EXPECT_EQ(top(), screen);
            // The failure HUD must be there for Refused and absent for Nothing.
            EXPECT_EQ(hud() && hud()->text() == "支付失败，请重新下单！", c.road == Road::Refused);
            break;
        }
    }
};

} // namespace

// Fee records 501 to 506 each name a channel. Case 505 names none of the known channels and must
// be refused with a HUD.
TEST_F(RepaymentTest, FeeRecordsTakeTheRoadOfTheirChannelName)
{
    const RepayCase cases[] = {
        {"501", Road::UnionPay, 0, {}, "unionpay"},
        {"502", Road::BankChooser, 1, "0", {}}, // 物业费
        {"503", Road::TenpayPage, 3, "0", {}},  // 停车费
        {"504", Road::WeChat, 0, {}, {}},
        {"505", Road::Refused, 0, {}, {}},     // a channel name outside the four
        {"506", Road::TenpayPage, 8, "0", {}}, // another kind: "VirtualRecharge"
    };
    for (const RepayCase &c : cases) {
        SCOPED_TRACE(c.id);
        auto *screen = open<PaymentPecordDetaiViewController>(
            [&](PaymentPecordDetaiViewController *s) { s->prId = c.id; });
        // Each fee record must load as awaiting payment, otherwise there is no pay button to tap.
        EXPECT_EQ(screen->statusName, "待付款");
        payAndCheck(screen, c);
        delegate->window()->rootViewController()->dismissViewController(false);
        clock->advance(1);
        // Clearing after each case keeps requestsTo in the next case limited to that case's own
        // requests.
        server.clearRequests();
    }
}

// Top-up records 701 to 708. Case 705 must make no request and show no HUD, unlike the refused fee
// record.
TEST_F(RepaymentTest, TopUpRecordsTakeTheRoadOfTheirChannelName)
{
    const RepayCase cases[] = {
        {"701", Road::UnionPay, 0, {}, "unionpay"}, // the record's own payment code
        {"702", Road::TenpayPage, 5, "1", {}},      {"703", Road::BankChooser, 5, "0", {}},
        {"704", Road::WeChat, 0, {}, {}},           {"705", Road::Nothing, 0, {}, {}},
        {"708", Road::TenpayPage, 6, "1", {}}, // "QQ充值"
    };
    for (const RepayCase &c : cases) {
        SCOPED_TRACE(c.id);
        auto *screen = open<RechargeRecordDetailViewController>([&](auto *s) { s->setRechargeID(c.id); });
        payAndCheck(screen, c);
        delegate->window()->rootViewController()->dismissViewController(false);
        clock->advance(1);
        server.clearRequests();
    }
}

// A UnionPay success opens the result page for the record's kind: strType "0" for fee record 501
// and "2" for top-up record 701. The page carries the record's number and model 0.
TEST_F(RepaymentTest, UnionPaySuccessOpensTheCommonResultPageOfItsKind)
{
    for (const auto &[id, strType] : {std::pair<QString, QString>{"501", "0"}, {"701", "2"}}) {
        SCOPED_TRACE(id.toStdString());
        RepaymentViewController *screen =
            id == "501" ? static_cast<RepaymentViewController *>(
                              open<PaymentPecordDetaiViewController>([&](auto *s) { s->prId = id; }))
                        : open<RechargeRecordDetailViewController>([&](auto *s) { s->setRechargeID(id); });
        ASSERT_TRUE(driver().tap(screen->payButton()));
        ASSERT_TRUE(testsupport::waitFor([&] {
            clock->advance(1);
            return dynamic_cast<pf::StandInUnionPayScreen *>(navigation->topViewController()) != nullptr;
        }));
        navigation->popToViewController(screen, false);
        devices->unionPay.answer("<upomp><respCode>0000</respCode></upomp>");
        clock->advance(1);
        auto *page = qobject_cast<PaySucceViewController *>(navigation->topViewController());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->strOrderSN, screen->sn);
        EXPECT_EQ(page->strType, strType);
        EXPECT_EQ(page->model, 0);
        delegate->window()->rootViewController()->dismissViewController(false);
        clock->advance(1);
    }
}

TEST_F(RepaymentTest, RowsStatusesAndThePayButton)
{
    {
        // Record 706 is a paid top-up: it has no pay button, but it still shows the notice and its
        // labels.
        auto *paid = open<RechargeRecordDetailViewController>([](auto *s) { s->setRechargeID("706"); });
        EXPECT_EQ(paid->payButton(), nullptr);
        // A paid UnionPay record still shows the notice, 15 points below the rows.
        ASSERT_NE(paid->noticeView(), nullptr);
        const QStringList texts = labelTexts(paid->view());
        EXPECT_TRUE(texts.contains("手机充值"));
        EXPECT_TRUE(texts.contains("实付金额 :"));
        screenshot("recharge-record-paid");
        delegate->window()->rootViewController()->dismissViewController(false);
        clock->advance(1);
    }
    {
        auto *unpaid = open<RechargeRecordDetailViewController>([](auto *s) { s->setRechargeID("702"); });
        ASSERT_NE(unpaid->payButton(), nullptr);
        // Unpaid: the payment time row is empty, so the order time is the only date shown.
        EXPECT_EQ(RechargeRecordDetailViewController::timesPutOut("0"), "");
        const QStringList texts = labelTexts(unpaid->view());
        EXPECT_TRUE(texts.contains("交易时间 :"));
        // Exactly one label starts with a 2014 date, so the empty payment time row adds none.
        EXPECT_EQ(texts.filter(QRegularExpression("^2014-\\d\\d-\\d\\d ")).size(), 1);
        screenshot("recharge-record-unpaid");
        delegate->window()->rootViewController()->dismissViewController(false);
        clock->advance(1);
    }
    {
        auto *cancelled = open<RechargeRecordDetailViewController>([](auto *s) { s->setRechargeID("707"); });
        EXPECT_EQ(cancelled->payButton(), nullptr);
        // A cancelled record shows its status in red and has no pay button.
        auto *status = qobject_cast<pf::Label *>(driver().findByText("订单已取消"));
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->textColor(), pf::Color::redColor());
        delegate->window()->rootViewController()->dismissViewController(false);
        clock->advance(1);
    }
    {
        auto *fee = open<PaymentPecordDetaiViewController>([](auto *s) { s->prId = "506"; });
        // Record 506 shows its channel name as stored, even though that name is a kind the record
        // screen does not otherwise name.
        EXPECT_TRUE(labelTexts(fee->view()).contains("VirtualRecharge"));
        screenshot("fee-record-unpaid");
        delegate->window()->rootViewController()->dismissViewController(false);
        clock->advance(1);
    }
    {
        auto *fee = open<PaymentPecordDetaiViewController>([](auto *s) { s->prId = "507"; });
        EXPECT_EQ(fee->payButton(), nullptr);
        EXPECT_EQ(fee->statusName, "已付款");
        screenshot("fee-record-paid");
    }
}

TEST_F(RepaymentTest, IdsArePercentEncodedInThePath)
{
    // present is used instead of open because an id like this may never load a record. Only the
    // outgoing path matters here.
    present<PaymentPecordDetaiViewController>([](auto *s) { s->prId = "5/../x?y"; });
    clock->advance(1);
    ASSERT_TRUE(testsupport::waitFor([&] { return !server.requests().isEmpty(); }));
    // The slash and question mark must arrive percent-encoded, so the id stays one path segment
    // and cannot add a query.
    EXPECT_TRUE(server.requests().last().target.contains("5%2F..%2Fx%3Fy"))
        << server.requests().last().target.toStdString();
}

// The record of an order whose bill another order paid while the record was open: the pay tap shows the
// server's words, opens no channel, makes no order, and the record then reads cancelled without the
// button. Its red packets are back in the balance.
TEST_F(RepaymentTest, AnOrderWhoseBillAnotherOrderPaidSaysSoAndMakesNothing)
{
    // Each call installs a fresh outcome and blocks on finish(), so the helpers run their requests
    // one at a time.
    const auto post = [this](const QString &path, const BaseHttpClient::Params &form) {
        outcome = std::make_shared<Outcome>();
        BaseHttpClient::httpPost(path, form, nullptr, suc(), failure());
        return finish().reply.toObject();
    };
    const auto feeOrder = [&](const QString &bill, const QString &amount, const QString &channel,
                              const QString &red, const QString &bank) {
        return post("/1.0/propertyFees", {{"skyvane_unit", "4001"},
                                          {"skyvane_bills", bill},
                                          {"payment_id", channel},
                                          {"amount", amount},
                                          {"red_packet_pay", red},
                                          {"bank_pay", bank}})
            .value("SN")
            .toString();
    };
    const auto balance = [&] {
        outcome = std::make_shared<Outcome>();
        BaseHttpClient::httpGet("/1.0/customerBalance", {}, nullptr, suc(), failure());
        // The balance is turned into whole cents with qRound64, so "12.30" becomes 1230 and
        // comparisons avoid floating-point error.
        return qRound64(finish().reply.toObject().value("balance").toString().toDouble() * 100);
    };
    const struct {
        const char *bill;
        const char *amount;
        const char *channel; // 银联手机, 财付通快捷支付, 财付通银行直连
        const char *bank;
    } cases[] = {
        {"B5", "15.00", "1", "12.00"}, {"B2", "20.25", "2", "17.25"}, {"B1", "100.50", "3", "97.50"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.channel);
        const qint64 before = balance();
        // The waiting order takes 3.00 from the red packet balance and leaves the rest to the
        // bank.
        const QString waiting = feeOrder(c.bill, c.amount, c.channel, "3.00", c.bank);
        ASSERT_FALSE(waiting.isEmpty());
        auto *screen = open<PaymentPecordDetaiViewController>([&](auto *s) { s->prId = waiting; });
        ASSERT_EQ(screen->statusName, "待付款");
        ASSERT_NE(screen->payButton(), nullptr);

        // Another order pays the bill, by red packets alone.
        ASSERT_FALSE(feeOrder(c.bill, c.amount, "2", c.amount, "0.00").isEmpty());
        // Clearing here leaves only the requests made by the pay tap for the checks below.
        server.clearRequests();

        ASSERT_TRUE(driver().tap(screen->payButton()));
        ASSERT_TRUE(testsupport::waitFor([&] {
            // Steps of a tenth of a second catch the HUD while it is showing.
            clock->advance(0.1);
            return hud() && hud()->text() == "订单已支付或已关闭";
        }));
        ASSERT_TRUE(testsupport::waitFor([&] {
            clock->advance(1);
            return screen->statusName == "订单已取消" && screen->payButton() == nullptr;
        }));
        auto *status = qobject_cast<pf::Label *>(driver().findByText("订单已取消"));
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->textColor(), pf::Color::redColor());
        EXPECT_EQ(navigation->topViewController(), screen);
        EXPECT_TRUE(devices->unionPay.starts().isEmpty());
        EXPECT_TRUE(requestsTo("/1.0/propertyFees").isEmpty());
        // The tap still makes exactly one bridge request. The server's refusal of it is what shows
        // the HUD.
        EXPECT_EQ(requestsTo("/1.0/pay/unionPay").size(), 1);
        // The balance was read before either order. The waiting order's 3.00 comes back and the
        // second order spends the full amount, so for case B5 the balance ends 1500 cents below
        // where it started.
        EXPECT_EQ(balance(), before - qRound64(QString(c.amount).toDouble() * 100));
        delegate->window()->rootViewController()->dismissViewController(false);
        clock->advance(1);
    }
}
