/*
 * Tests the two payment result pages: the order result page and the electricity page that can show
 * a purchase code. open dismisses any cashier already presented, presents a new one, and pushes
 * the page. It then waits until the page has drawn its status, which it fetches from the scripted
 * server. scriptStatus sets the reply for one order number, and entry builds one info entry with
 * fixed amounts and an optional status. The tests cover which endpoint is asked, which statuses
 * draw the paid figures, where finish and back lead for each model, the purchase code, an unpaid
 * electricity order, and screenshots.
 */
#include "app/cashier/result/PayResultViewController.h"
#include "app/cashier/result/PaySucceViewController.h"
#include "app/cashier/result/PaySuccessViewController.h"
#include "app/common/ServiceHotline.h"
#include "platform/foundation/SettingsStore.h"
#include "platform/ui/ScrollView.h"
#include "tests/cashier/CashierFixture.h"

#include <QJsonArray>

namespace {

class PayResultTest : public CashierFixture {
protected:
    // The page pushed above a cashier, once its status has been drawn.
    template <class Page> Page *open(const QString &sn, const QString &strType = QString(), int model = 0)
    {
        pf::ViewController *home = delegate->window()->rootViewController();
        // Only one cashier is shown at a time, so each call starts from the home screen with one
        // new cashier; the clock step lets the dismissal finish first.
        if (home->presentedViewController()) {
            home->dismissViewController(false);
            clock->advance(1);
        }
        root = presentCashier();
        auto *page = new Page;
        page->strOrderSN = sn;
        page->strType = strType;
        page->model = model;
        navigation->pushViewController(page, false);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void.
        EXPECT_TRUE(testsupport::waitFor([page] { return page->viewTop() != nullptr; }));
        return page;
    }

    // Scripts the status of `sn`: "info" holds `entries`.
    void scriptStatus(const QString &path, const QString &sn, const QJsonArray &entries)
    {
        // The route matches the path and the raw "?sn=" query exactly, and the reply carries
        // result 0 with the given info array.
        server.on("GET", path + "?sn=" + sn, server::ApiReply::json({{"result", 0}, {"info", entries}}));
    }

    static QJsonObject entry(const QJsonValue &status)
    {
        QJsonObject info{{"amount", "128.00"},
                         {"bank_pay", "118.00"},
                         {"red_packet_pay", "10.00"},
                         {"modelNames", "物业费"},
                         {"paymentNames", "银联手机"}};
        // An undefined status leaves the key out entirely, giving the "no status" case.
        if (!status.isUndefined())
            info.insert("status", status);
        return info;
    }

    // The cashier presented by the latest open; leaving to the root is checked against it.
    TestCashier *root = nullptr;
};

TEST_F(PayResultTest, TheStatusIsAskedWhereTheOrderKindSays)
{
    struct Case {
        QString strType;
        QString path;
    } cases[] = {{"0", "/1.0/othersFeesStatus"},
                 {"2", "/1.0/othersFeesStatus"},
                 {"1", "/1.0/orderStatus"},
                 {QString(), "/1.0/orderStatus"}};
    for (const Case &c : cases) {
        open<PaySucceViewController>("WY201405010001", c.strType);
        EXPECT_EQ(server.requests().last().path, c.path) << c.strType.toStdString();
        EXPECT_EQ(server.requests().last().queryValue("sn"), QString("WY201405010001"));
    }
    // The electricity page asks the same endpoint whatever it is given.
    open<PaySuccessViewController>("DF201405010001", "1");
    EXPECT_EQ(server.requests().last().path, "/1.0/othersFeesStatus");
    // An order number is one value of the address, whatever it holds.
    for (const char *sn : {"WY1&sn=WY2", "WY 1#x"}) {
        open<PaySucceViewController>(sn, "0");
        EXPECT_EQ(server.requests().last().queryValue("sn"), QString(sn));
        EXPECT_EQ(server.requests().last().path, "/1.0/othersFeesStatus");
    }
}

TEST_F(PayResultTest, OnlyAPaidStatusDrawsThePaidFigures)
{
    // The failure text shows this number with its ten digits regrouped: "400-800-1234" becomes
    // "4008-001-234".
    pf::SettingsStore::standard().setValue(ServiceHotline::kSettingKey, "400-800-1234");
    struct Case {
        const char *sn;
        QJsonArray info;
        bool paid;
    } cases[] = {
        {"S1", {entry("1")}, true},
        {"S99", {entry("99")}, true},
        {"S96", {entry("96")}, false},
        {"S0", {entry("0")}, false},
        {"SNONE", {entry(QJsonValue::Undefined)}, false},
        {"SEMPTY", {}, false},
    };
    for (const Case &c : cases) {
        scriptStatus("/1.0/orderStatus", c.sn, c.info);
        auto *page = open<PaySucceViewController>(c.sn);
        const QStringList rows = labelTexts(page->viewTop());
        SCOPED_TRACE(c.sn);
        EXPECT_EQ(page->isPaid(), c.paid);
        EXPECT_EQ(rows.first(), c.paid ? "订单缴费成功 !" : "订单缴费失败 !");
        EXPECT_EQ(rows.value(1), QString("订单编号 : ") + c.sn);
        if (c.paid) {
            // The paid rows take the type and the three amounts straight from the entry, each
            // amount written as "￥…元".
            EXPECT_EQ(rows.mid(2), (QStringList{"订单类型 : 物业费", "应缴金额：￥128.00元",
                                                "实付金额：￥118.00元", "红包使用金额：￥10.00元"}));
        } else {
            // Unpaid: only the title, the number and one more row, with the help text in the
            // bottom view instead of the amounts.
            EXPECT_EQ(rows.size(), 3);
            EXPECT_TRUE(
                labelTexts(page->viewBottom())
                    .contains("系统开小差了，如果扣款成功，请联系小区管理处，或致电4008-001-234处理。"));
        }
    }
}

TEST_F(PayResultTest, FinishAndBackLeaveByModel)
{
    enum Outcome { AtRoot, Dismissed, Stays };
    struct Case {
        int model;
        bool back;
        Outcome outcome;
    } cases[] = {{0, false, AtRoot},   {0, true, AtRoot}, {1, false, Dismissed},
                 {1, true, Dismissed}, {2, false, Stays}, {2, true, Stays}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "model " << c.model << (c.back ? " back" : " finish"));
        auto *page = open<PaySucceViewController>("WY201405010001", "1", c.model);
        ASSERT_TRUE(c.back ? tapBack(page) : driver().tap(page->finishButton()));
        clock->advance(1);
        pf::ViewController *home = delegate->window()->rootViewController();
        switch (c.outcome) {
        case AtRoot:
            EXPECT_EQ(navigation->topViewController(), root);
            EXPECT_EQ(home->presentedViewController(), navigation);
            break;
        case Dismissed:
            EXPECT_EQ(home->presentedViewController(), nullptr);
            break;
        case Stays:
            EXPECT_EQ(navigation->topViewController(), page);
            break;
        }
    }
    // Model 1 on a stack that nothing presented (a tab's own stack) has nothing to close: it goes back to
    // the stack's root, so the page can always be left.
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "back" : "finish");
        // The stack here is the window's root rather than presented, so model 1 has nothing to
        // dismiss.
        delegate->window()->rootViewController()->dismissViewController(false);
        clock->advance(1);
        auto *stack = new pf::NavigationController(new pf::ViewController);
        stack->setNavigationBarHidden(true);
        delegate->window()->setRootViewController(stack);
        auto *page = new PaySucceViewController;
        page->strOrderSN = "WY201405010001";
        page->strType = "1";
        page->model = 1;
        stack->pushViewController(page, false);
        ASSERT_TRUE(testsupport::waitFor([page] { return page->viewTop() != nullptr; }));
        ASSERT_TRUE(back ? tapBack(page) : driver().tap(page->finishButton()));
        clock->advance(1);
        // Only the stack's root is left, the same outcome for finish and back.
        EXPECT_EQ(stack->viewControllers().size(), 1u);
        // Restores a plain root so the fixture's later presentation starts from home.
        delegate->window()->setRootViewController(new pf::ViewController);
    }
    // The page reports its view to usage analytics as it comes and goes.
    EXPECT_TRUE(devices->analytics.events().contains("begin PaySucceView"));
    EXPECT_TRUE(devices->analytics.events().contains("end PaySucceView"));
}

TEST_F(PayResultTest, ThePurchaseCodeShowsInOneLineHoweverOftenItIsAsked)
{
    auto *page = open<PaySuccessViewController>("DF201405010001");
    EXPECT_EQ(labelTexts(page->viewTop()).mid(0, 2), (QStringList{"支付成功 !", "订单编号: DF201405010001"}));
    // Tapped twice: each tap sends a new request, and the label is updated, not added again.
    for (int tap = 1; tap <= 2; ++tap) {
        const qsizetype before = server.requests().size();
        ASSERT_TRUE(driver().tapText(PaySuccessViewController::kCodeButtonTitle));
        ASSERT_TRUE(testsupport::waitFor(
            [&] { return page->codeLabel() != nullptr && server.requests().size() > before; }));
        ASSERT_TRUE(testsupport::waitFor([&] { return page->rechargeCode == "4415928301"; }));
        EXPECT_EQ(server.requests().last().path, "/1.0/powerRechargeCode");
        // Exactly one code line after each tap, so a repeated request leaves no duplicate label.
        EXPECT_EQ(labelTexts(page->viewBottom()).count("买电码：4415928301"), 1);
    }
    // Back returns to the root whatever the page was given.
    page->model = 2;
    ASSERT_TRUE(tapBack(page));
    clock->advance(1);
    EXPECT_EQ(navigation->topViewController(), root);
}

TEST_F(PayResultTest, AnUnpaidElectricityOrderOffersOnlyTheWayBack)
{
    auto *page = open<PaySuccessViewController>("DF201406010001");
    EXPECT_EQ(labelTexts(page->viewTop()),
              (QStringList{"支付失败 !", "订单编号: DF201406010001", "订单类型 : 电费"}));
    // No code button is offered when the order is unpaid.
    EXPECT_EQ(driver().findByText(PaySuccessViewController::kCodeButtonTitle), nullptr);
    const qsizetype before = server.requests().size();
    ASSERT_TRUE(driver().tap(page->finishButton()));
    clock->advance(1);
    EXPECT_EQ(navigation->topViewController(), root);
    // Finishing sends no request; it only returns to the root.
    EXPECT_EQ(server.requests().size(), before);
}

TEST_F(PayResultTest, BothPagesInBothViewsOnBothHeights)
{
    pf::SettingsStore::standard().setValue(ServiceHotline::kSettingKey, "400-800-1234");
    for (const int height : {480, 568}) {
        pf::Screen::setHeight(height);
        delegate = std::make_unique<PVAppDelegate>(*devices);
        delegate->window()->setRootViewController(new pf::ViewController);
        delegate->window()->makeKeyAndVisible();
        scriptStatus("/1.0/orderStatus", "WY201406019696",
                     {QJsonObject{{"status", "96"}, {"modelNames", "物业费"}}});
        open<PaySucceViewController>("WY201405010001");
        screenshot(QString("result-paid-%1").arg(height));
        open<PaySucceViewController>("WY201406019696");
        screenshot(QString("result-failed-%1").arg(height));
        auto *electricity = open<PaySuccessViewController>("DF201405010001");
        driver().tapText(PaySuccessViewController::kCodeButtonTitle);
        // Waits for the code so the paid screenshot includes its line.
        ASSERT_TRUE(testsupport::waitFor([&] { return !electricity->rechargeCode.isEmpty(); }));
        screenshot(QString("electricity-paid-%1").arg(height));
        open<PaySuccessViewController>("DF201406010001");
        screenshot(QString("electricity-failed-%1").arg(height));
    }
}

} // namespace
