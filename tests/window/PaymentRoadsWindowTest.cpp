// Payments a resident makes in the app's window against the server program itself, each from the home
// screen to where the payment ends, and then found in the records list that shows it: property fees
// through UnionPay (the plug-in stand-in's "确认支付", then the result page), electricity through WeChat
// (its stand-in's sheet, paid or cancelled) and a fee-offset deposit (its pay page's "确认支付", then
// "预存完成"; once with the server program restarted while the pay page is open). Screens are held by
// QPointer across the event loop: a stack may delete what it pops.
#include "app/bills/ElectricityMainViewController.h"
#include "app/bills/IBuyElecNowViewController.h"
#include "app/bills/PayBillRecordViewController.h"
#include "app/bills/PowerCardCell.h"
#include "app/cashier/entry/FeeEntryPanel.h"
#include "app/cashier/result/PaySucceViewController.h"
#include "app/cashier/road/ConfirmPayViewController.h"
#include "app/cashier/road/PropertyConfirmationViewController.h"
#include "app/feeoffset/ECalculateViewController.h"
#include "app/feeoffset/EInvestmentViewController.h"
#include "app/feeoffset/ENeedPayViewController.h"
#include "app/feeoffset/EPropertyViewController.h"
#include "app/feeoffset/ERecordViewController.h"
#include "app/feeoffset/EReduceListViewController.h"
#include "app/propertyfee/PaymentRecordViewController.h"
#include "app/propertyfee/PropertyManagementFeeViewController.h"
#include "app/shell/personal/OrderListViewController.h"
#include "app/webcontainer/PVWebView.h"
#include "app/webcontainer/PVWebViewController.h"
#include "platform/device/StandInUnionPayScreen.h"
#include "platform/device/StandInWeChatSheet.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/web/WebSetup.h"
#include "tests/app/PayPages.h"
#include "tests/feeoffset/PlanLook.h"
#include "tests/support/ServerProgram.h"
#include "tests/window/ResidentWindowFixture.h"
#include "tests/window/WebClicks.h"

#include <QPointer>

namespace {

static testsupport::BeforeApplication preparePaymentRoadsEngine([] { pf::prepareWebEngine(); });

class PaymentRoadsFixture;

struct PaymentRoad {
    const char *name;
    void (PaymentRoadsFixture::*pay)();
};

void PrintTo(const PaymentRoad &road, std::ostream *out)
{
    *out << road.name;
}

class PaymentRoadsFixture : public ResidentWindowFixture {
public:
    // 首页 → E缴费 → 缴往期物业费 → 立即缴费, 2014-03 with 银联, 付款, the plug-in's "确认支付": the result
    // page, whose 完成 leads back to the fee screen without that month; then 我 → 订单记录 → 缴费记录
    // lists the order as paid.
    void unionPayPropertyFees()
    {
        pf::NavigationController *fees = propertyFeeScreens();
        ASSERT_NE(fees, nullptr);
        const auto arrears = [&] { return buttonTagged(fees->topViewController(), 102); };
        ASSERT_TRUE(waitUntil([&] { return arrears() != nullptr; }));
        settle();
        ASSERT_TRUE(tapFound(arrears, QStringLiteral("the arrears block")));
        QPointer<OrderSureViewController> confirmation = waitForTopOf<OrderSureViewController>(fees);
        ASSERT_NE(confirmation, nullptr);
        ASSERT_TRUE(waitUntil([&] { return confirmation->panel() != nullptr; }));
        settle();
        payMonth(confirmation, "2014-03", "银联手机支付，无需开通网银");
        if (HasFatalFailure())
            return;
        QPointer<PropertyConfirmationViewController> cashier =
            waitForTopOf<PropertyConfirmationViewController>(fees);
        ASSERT_FALSE(cashier.isNull());
        ASSERT_TRUE(waitUntil([&] { return cashier->payButton() != nullptr; }));
        settle();
        ASSERT_TRUE(tap(cashier->payButton()));
        ASSERT_NE(waitForTopOf<pf::StandInUnionPayScreen>(fees), nullptr);
        ASSERT_TRUE(tapText("确认支付"));
        const QString sn = cashier->sn;
        QPointer<PaySucceViewController> result = waitForTopOf<PaySucceViewController>(fees);
        const QStringList rows = paypages::resultRows(driver(), result);
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_EQ(rows.first(), "订单缴费成功 !");
        EXPECT_TRUE(rows.contains("订单编号 : " + sn)) << rows.join('|').toStdString();
        keepPicture(windowtest::grabHost(*host), "unionpay-result");
        // 完成 goes back to the fee screen, which owes the month paid no more.
        ASSERT_TRUE(waitUntil([&] { return result->finishButton() != nullptr; }));
        ASSERT_TRUE(tap(result->finishButton()));
        ASSERT_NE(waitForTopOf<PropertyManagementFeeViewController>(fees), nullptr);
        EXPECT_TRUE(waitUntil([&] { return driver().findByText("待缴费月数 ：2个月") != nullptr; }));
        EXPECT_NE(driver().findByText("待缴费金额 ：216.00元"), nullptr);
        settle();
        keepPicture(windowtest::grabHost(*host), "unionpay-fees-after");
        // Back on the home screen, whose tab bar the pushed screens hide.
        fees->dismissViewController(false);
        settle();
        homeNavigation()->popToRootViewController(false);
        settle();

        auto *records = personalRecords<PaymentRecordViewController>("缴费记录");
        ASSERT_NE(records, nullptr);
        ASSERT_TRUE(waitUntil([&] {
            for (const ContributionModel &row : records->dataArray())
                if (row.sn == sn)
                    return row.statusName == "已付款" && row.model == "PropertyFees";
            return false;
        }));
    }

    // 首页 → 商铺买电 → 立即买电 → 10元 → 微信 → 支付 → 确认支付: WeChat opens over the window with the
    // order's number and amount; its `button` ("确认支付" or "取消") closes it and the resident is back on
    // the cashier, whose pay button works again; the card's 买电记录 lists the order as `status`.
    void weChatElectricity(const QString &button, const QString &status)
    {
        QPointer<ConfirmPayViewController> cashier = electricityCashier("微信支付，需安装微信5.0以上版本");
        ASSERT_FALSE(cashier.isNull());
        QPointer<ElectricityMainViewController> home =
            dynamic_cast<ElectricityMainViewController *>(homeNavigation()->viewControllers().at(1));
        ASSERT_FALSE(home.isNull());
        const pf::StandInWeChat &weChat = app->delegate().devices().weChat;
        const qsizetype before = weChat.payRequests().size();
        ASSERT_TRUE(tap(cashier->payButton()));
        ASSERT_TRUE(waitUntil([&] { return weChat.sheet() && weChat.sheet()->hasOrder(); }));
        ASSERT_EQ(weChat.payRequests().size(), before + 1);
        EXPECT_TRUE(weChat.payRequests().last().prepayId.startsWith("wx"));
        const QString sn = cashier->sn;
        const QString meter = cashier->meter;
        const QStringList texts = driver().visibleTexts();
        for (const QString &text :
             QStringList{pf::StandInWeChatSheet::kHeading, "订单号：" + sn, QString("金额：￥9.80")})
            EXPECT_TRUE(texts.contains(text))
                << text.toStdString() << " among " << texts.join('|').toStdString();
        // On the pixels: the sheet's green pay button and dark text on its heading and order lines.
        const QImage shown = windowtest::waitForPixels(
            *host, *clock, [&](const QImage &image) { return weChatSheetShown(image, weChat.sheet()); });
        EXPECT_TRUE(weChatSheetShown(shown, weChat.sheet()));
        keepPicture(shown, "wechat-sheet");
        EXPECT_FALSE(spinning());

        // The phone takes a moment to switch to WeChat, in which no touch reaches the sheet: the tap
        // waits until it does.
        ASSERT_TRUE(tap(inWeChatSheet(button)));
        ASSERT_TRUE(waitUntil([&] { return !weChat.sheet() && cashier && !cashier->isPaying(); }));
        settle();
        EXPECT_EQ(homeNavigation()->topViewController(), cashier.data());
        // Back in the foreground the app asks the server what it asks on every return; then nothing spins.
        EXPECT_TRUE(waitUntil([&] { return !spinning(); }));
        keepPicture(windowtest::grabHost(*host),
                    "wechat-back-on-cashier-" + QString(button == "取消" ? "cancelled" : "paid"));

        homeNavigation()->popToViewController(home, false);
        settle();
        // The list loads its cards again as it comes back: the card's row once it is there again.
        PowerCardCell *card = nullptr;
        waitUntil([&] {
            settle();
            card = nullptr;
            for (PowerCardCell *cell : driver().findAll<PowerCardCell>()) {
                if (cell->card().value("meter").toString() == meter && cell->isVisibleOnScreen())
                    card = cell;
            }
            return card != nullptr;
        });
        ASSERT_NE(card, nullptr) << meter.toStdString();
        ASSERT_TRUE(tap(card->actionButton(PowerCardCell::Action::Records)));
        QPointer<PayBillRecordViewController> records =
            waitForTopOf<PayBillRecordViewController>(homeNavigation());
        ASSERT_FALSE(records.isNull());
        ASSERT_TRUE(waitUntil([&] {
            for (const PowerFeesModel &row : records->dataArray)
                if (row.sn == sn)
                    return row.status == status;
            return false;
        })) << sn.toStdString()
            << " among " << records->dataArray.size();
        EXPECT_TRUE(driver().visibleTexts().contains(PowerFeesModel::statusText(status)));
    }
    void weChatElectricityPaid() { weChatElectricity("确认支付", "1"); }
    void weChatElectricityCancelled() { weChatElectricity("取消", "0"); }

    // 首页 → E缴费 → 保本保收益冲抵计划 → 冲抵往期费用 → 查询欠费清单 → 确认预存金额 → 同意 → 预存 → 去预存:
    // the pay page's "确认支付", back, "预存完成"; then 预存记录 lists the order as paid.
    void feeOffsetDeposit() { deposit(false); }
    // The same with the server program restarted while the pay page is open: the page left open pays.
    void feeOffsetDepositAcrossRestart() { deposit(true); }
    void deposit(bool restartWhileOpen)
    {
        QString sn;
        QPointer<PVWebViewController> payPage = depositPage(&sn);
        ASSERT_NE(payPage, nullptr);
        QPointer<ENeedPayViewController> pastDue =
            dynamic_cast<ENeedPayViewController *>(homeNavigation()->viewControllers().at(3));
        ASSERT_FALSE(pastDue.isNull());
        EXPECT_FALSE(pageShows(payPage, "已支付", 0));
        keepPicture(windowtest::grabHost(*host), "deposit-pay-page");
        if (restartWhileOpen) {
            const QString origin = program.origin();
            ASSERT_EQ(program.startOver(), origin) << program.output().toStdString();
        }
        ASSERT_TRUE(clickOnPage(payPage, "a.pay"));
        ASSERT_TRUE(pageShows(payPage, "已支付"));
        // Back in the page's history, the paid order's page says so and offers no payment again.
        ASSERT_TRUE(tap(payPage->btnBack()));
        ASSERT_TRUE(waitUntil(
            [&] { return !payPage->webview()->isLoading() && !payPage->webview()->url().hasQuery(); }));
        EXPECT_TRUE(pageShows(payPage, "已支付"));
        EXPECT_FALSE(pageShows(payPage, "确认支付", 0));
        keepPicture(windowtest::grabHost(*host), "deposit-page-back");
        homeNavigation()->popViewController(false);
        settle();
        ASSERT_TRUE(alertButton("预存提示", "预存完成"));
        // A paid plan comes with the insurer's offer.
        ASSERT_TRUE(alertButton("提示", "放弃"));
        EXPECT_FALSE(spinning());

        homeNavigation()->popToViewController(pastDue, false);
        settle();
        tapText("预存记录");
        QPointer<ERecordViewController> records = waitForTopOf<ERecordViewController>(homeNavigation());
        ASSERT_NE(records, nullptr);
        ASSERT_TRUE(waitUntil([&] {
            for (const ERecordModel &row : records->rows())
                if (row.orderSn == sn)
                    return row.statusName == "交易成功";
            return false;
        }));
    }

    // The electricity cashier with WeChat, the server's pay reply without the fields of a pay request: the
    // resident is told, nothing spins, nothing goes to WeChat and the pay button works again.
    void weChatReplyWithoutItsFields()
    {
        server.on("POST", "/1.0/pay/unionPay",
                  server::ApiReply::json(QJsonObject{{"result", 0}, {"token_id", "T1"}}));
        QPointer<ConfirmPayViewController> cashier = electricityCashier("微信支付，需安装微信5.0以上版本");
        ASSERT_FALSE(cashier.isNull());
        const qsizetype before = app->delegate().devices().weChat.payRequests().size();
        ASSERT_TRUE(tap(cashier->payButton()));
        EXPECT_TRUE(told(ConfirmPayViewController::kWeChatRequestFailed));
        EXPECT_FALSE(spinning());
        keepPicture(windowtest::grabHost(*host), "wechat-reply-without-fields");
        EXPECT_EQ(app->delegate().devices().weChat.payRequests().size(), before);
        ASSERT_FALSE(cashier.isNull());
        EXPECT_FALSE(cashier->isPaying());
        EXPECT_EQ(homeNavigation()->topViewController(), cashier.data());
    }
    // The deposit's pay page, "模拟支付失败", back, "预存完成": "预存失败", nothing spins.
    void depositPayFails()
    {
        QString sn;
        QPointer<PVWebViewController> payPage = depositPage(&sn);
        ASSERT_NE(payPage, nullptr);
        ASSERT_TRUE(clickOnPage(payPage, "a.fail"));
        ASSERT_TRUE(pageShows(payPage, "支付失败"));
        homeNavigation()->popViewController(false);
        settle();
        ASSERT_TRUE(alertButton("预存提示", "预存完成"));
        EXPECT_TRUE(told("预存失败"));
        EXPECT_FALSE(spinning());
        keepPicture(windowtest::grabHost(*host), "deposit-failed");
        EXPECT_EQ(driver().find<pf::AlertView>(), nullptr);
    }

protected:
    int screenHeight() const override { return 568; }
    // Whether the app talks to the server program in a process of its own, or to the test's own server
    // (whose routes a test can replace).
    virtual bool againstProgram() const = 0;

    void beforeStart() override
    {
        ResidentWindowFixture::beforeStart();
        if (againstProgram())
            useServerProgram();
    }
    void TearDown() override
    {
        if (againstProgram()) {
            EXPECT_TRUE(program.running()) << "the server program ended during the test";
        }
        ResidentWindowFixture::TearDown();
    }

    // 首页 → 商铺买电 → 立即买电 → 10元 → the channel showing `channel` → 支付: the electricity cashier.
    ConfirmPayViewController *electricityCashier(const QString &channel)
    {
        if (!tapGridItem("商铺买电"))
            return nullptr;
        QPointer<ElectricityMainViewController> home =
            waitForTopOf<ElectricityMainViewController>(homeNavigation());
        if (!home || !waitUntil([&] { return !home->dataArray.isEmpty(); }))
            return nullptr;
        settle();
        auto *card = driver().find<PowerCardCell>();
        if (!card || !tap(card->actionButton(PowerCardCell::Action::Buy)))
            return nullptr;
        QPointer<IBuyElecNowViewController> purchase =
            waitForTopOf<IBuyElecNowViewController>(homeNavigation());
        if (!purchase || !waitUntil([&] { return purchase->panel() != nullptr; }))
            return nullptr;
        settle();
        pf::Button *amountRow = nullptr;
        for (pf::Button *button : driver().findAll<pf::Button>()) {
            if (button->tag() == IBuyElecNowViewController::kAmountRowTag &&
                button->isDescendantOf(purchase->scrollView()))
                amountRow = button;
        }
        if (!tap(amountRow) ||
            !waitUntil([&] { return purchase->popup() && tapCell("10元", purchase->popup()); }))
            return nullptr;
        settle();
        pf::ScrollView *page = purchase->scrollView();
        page->setContentOffset(page->maximumContentOffset());
        settle();
        if (!tapCell(channel, purchase->panel()->payTable()))
            return nullptr;
        settle();
        page->setContentOffset(page->maximumContentOffset());
        settle();
        if (!tap(purchase->panel()->btnPay()))
            return nullptr;
        QPointer<ConfirmPayViewController> cashier = waitForTopOf<ConfirmPayViewController>(homeNavigation());
        if (!cashier || !waitUntil([&] { return cashier->payButton() != nullptr; }))
            return nullptr;
        settle();
        return cashier;
    }
    // 首页 → E缴费 → 保本保收益冲抵计划 → 冲抵往期费用 → 查询欠费清单 → 确认预存金额 → 同意 → 预存 → 去预存:
    // the plan's pay page, showing "确认支付"; `sn` is the order's number.
    PVWebViewController *depositPage(QString *sn)
    {
        auto *pastDue = pastDuePlanScreen();
        if (!pastDue)
            return nullptr;
        auto *scroll = planlook::firstIn<pf::ScrollView>(driver(), pastDue->view());
        if (!scroll)
            return nullptr;
        scroll->setContentOffset(scroll->maximumContentOffset());
        settle();
        if (!tapText("确认预存金额"))
            return nullptr;
        QPointer<ECalculateViewController> order = waitForTopOf<ECalculateViewController>(homeNavigation());
        auto *orderScroll = order ? planlook::firstIn<pf::ScrollView>(driver(), order->view()) : nullptr;
        if (!orderScroll)
            return nullptr;
        orderScroll->setContentOffset(orderScroll->maximumContentOffset());
        settle();
        if (!tap(planlook::tickBox(driver())) || !tapText("预存"))
            return nullptr;
        QPointer<EInvestmentViewController> payStep =
            waitForTopOf<EInvestmentViewController>(homeNavigation());
        if (!payStep)
            return nullptr;
        *sn = payStep->handOver.orderSn.value_or(QString());
        if (!tapText("去预存"))
            return nullptr;
        QPointer<PVWebViewController> payPage = waitForTopOf<PVWebViewController>(homeNavigation());
        return payPage && pageShows(payPage, "确认支付") ? payPage : nullptr;
    }
    // The shown view of WeChat's sheet showing `text` (its button, for a button's title).
    pf::View *inWeChatSheet(const QString &text) const
    {
        const pf::StandInWeChatSheet *sheet = app->delegate().devices().weChat.sheet();
        for (pf::View *view : driver().findAllByText(text)) {
            if (sheet && view->isDescendantOf(sheet) && view->isVisibleOnScreen())
                return view;
        }
        return nullptr;
    }
    // Whether the window's pixels show WeChat's sheet: its pay button green, and every line of its text
    // (the heading, the order's number and amount) drawn dark.
    bool weChatSheetShown(const QImage &image, const pf::StandInWeChatSheet *sheet) const
    {
        pf::View *pay = sheet ? inWeChatSheet(pf::StandInWeChatSheet::kPay) : nullptr;
        if (!pay)
            return false;
        const QRect button = windowtest::pixelRect(*host, pay, 2);
        if (windowtest::countColour(image, button, QColor(0x1A, 0xAD, 0x19)).inside <
            button.width() * button.height() / 2)
            return false;
        int lines = 0;
        for (pf::Label *label : driver().findAll<pf::Label>()) {
            if (!label->isDescendantOf(sheet) || label->text().isEmpty() || !label->isVisibleOnScreen())
                continue;
            const QRect area = windowtest::pixelRect(*host, label);
            int dark = 0;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x)
                    dark += image.valid(x, y) && qGray(image.pixel(x, y)) < 110;
            }
            if (dark < 30)
                return false;
            ++lines;
        }
        return lines >= 3;
    }
    // The fee-offset hub, from the home grid's "E缴费".
    EPropertyViewController *hub()
    {
        if (!tapGridItem("E缴费"))
            return nullptr;
        QPointer<EPropertyViewController> screen = waitForTopOf<EPropertyViewController>(homeNavigation());
        pf::Button *entry = nullptr;
        if (!screen || !waitUntil([&] { return (entry = buttonTagged(screen, 1)) != nullptr; }))
            return nullptr;
        settle();
        return screen;
    }
    // The hub's "缴往期物业费": the property-fee home, presented on a stack of its own.
    pf::NavigationController *propertyFeeScreens()
    {
        QPointer<EPropertyViewController> entries = hub();
        if (!entries || !tap(buttonTagged(entries, 1)))
            return nullptr;
        pf::NavigationController *fees = nullptr;
        waitUntil([&] {
            return (fees = dynamic_cast<pf::NavigationController *>(entries->presentedViewController())) !=
                   nullptr;
        });
        settle();
        return fees;
    }
    // The hub's plan list, "冲抵往期费用", its first address queried: the months and the plans shown.
    ENeedPayViewController *pastDuePlanScreen()
    {
        QPointer<EPropertyViewController> entries = hub();
        if (!entries || !tap(buttonTagged(entries, 4)))
            return nullptr;
        QPointer<EReduceListViewController> list = waitForTopOf<EReduceListViewController>(homeNavigation());
        pf::Button *pastDue = nullptr;
        if (!list || !waitUntil([&] { return (pastDue = buttonTagged(list, 1)) != nullptr; }) ||
            !tap(pastDue))
            return nullptr;
        QPointer<ENeedPayViewController> screen = waitForTopOf<ENeedPayViewController>(homeNavigation());
        if (!screen || !tapText("查询欠费清单"))
            return nullptr;
        if (!waitUntil([&] { return driver().visibleTexts().contains("往期费用12个月计划"); }))
            return nullptr;
        settle();
        return screen;
    }
    // Whether the web page of `page` shows `text` within `timeoutMs`.
    bool pageShows(PVWebViewController *page, const QString &text, int timeoutMs = testsupport::kEngineWaitMs)
    {
        return testsupport::waitFor(
            [&] {
                return page->webview()
                    ->evaluateJavaScriptAndWait("document.body ? document.body.innerText : ''",
                                                testsupport::timeLeftMs(testsupport::kEngineWaitMs))
                    .value_or(QString())
                    .contains(text);
            },
            timeoutMs);
    }
    // Clicks the element `selector` of `page`'s web page once nothing of the app covers it.
    bool clickOnPage(PVWebViewController *page, const QString &selector)
    {
        return windowtest::clickElement(
            driver(), [this] { clock->advance(0.25); }, page->webview(), selector);
    }
    // Taps `button` of the alert titled `title` once it shows.
    bool alertButton(const QString &title, const QString &button)
    {
        pf::AlertView *alert = nullptr;
        if (!waitUntil([&] {
                alert = driver().find<pf::AlertView>();
                return alert && alert->title() == title;
            }))
            return false;
        settle();
        const bool tapped = tapText(button);
        settle();
        return tapped;
    }
};

class PaymentRoadsWindowTest : public PaymentRoadsFixture, public testing::WithParamInterface<PaymentRoad> {
protected:
    bool againstProgram() const override { return true; }
};

TEST_P(PaymentRoadsWindowTest, PaysToItsEndAndTheRecordsListShowsIt)
{
    SKIP_WITHOUT_WINDOW_DISPLAY();
    showLoggedIn();
    if (HasFatalFailure())
        return;
    (this->*GetParam().pay)();
}

const PaymentRoad kPaymentRoads[] = {
    {"unionpay_property_fees", &PaymentRoadsFixture::unionPayPropertyFees},
    {"wechat_electricity_paid", &PaymentRoadsFixture::weChatElectricityPaid},
    {"wechat_electricity_cancelled", &PaymentRoadsFixture::weChatElectricityCancelled},
    {"fee_offset_deposit", &PaymentRoadsFixture::feeOffsetDeposit},
    {"fee_offset_deposit_across_a_restart", &PaymentRoadsFixture::feeOffsetDepositAcrossRestart},
};

INSTANTIATE_TEST_SUITE_P(Roads, PaymentRoadsWindowTest, testing::ValuesIn(kPaymentRoads),
                         [](const testing::TestParamInfo<PaymentRoad> &info) { return info.param.name; });

class PaymentFailuresWindowTest : public PaymentRoadsFixture,
                                  public testing::WithParamInterface<PaymentRoad> {
protected:
    bool againstProgram() const override { return false; }
};

TEST_P(PaymentFailuresWindowTest, EndsWithAMessageAndNoSpinner)
{
    SKIP_WITHOUT_WINDOW_DISPLAY();
    showLoggedIn();
    if (HasFatalFailure())
        return;
    (this->*GetParam().pay)();
}

const PaymentRoad kPaymentFailures[] = {
    {"wechat_reply_without_its_fields", &PaymentRoadsFixture::weChatReplyWithoutItsFields},
    {"deposit_pay_page_fails", &PaymentRoadsFixture::depositPayFails},
};

INSTANTIATE_TEST_SUITE_P(Failures, PaymentFailuresWindowTest, testing::ValuesIn(kPaymentFailures),
                         [](const testing::TestParamInfo<PaymentRoad> &info) { return info.param.name; });

} // namespace
