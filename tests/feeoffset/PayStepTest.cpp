// The pay step: the pay check, the pay page and the question after it, the result with the insurer's
// offer, and the links it refuses to open.
#include "app/feeoffset/PayCheckFlow.h"
#include "app/webcontainer/PVWebView.h"
#include "app/webcontainer/PVWebViewController.h"
#include "platform/foundation/Log.h"
#include "platform/web/WebView.h"
#include "tests/feeoffset/PlanFixture.h"

namespace {

class PayStepTest : public PlanFixture {
protected:
    EInvestmentViewController *open(const PlanHandOver &values)
    {
        auto screen = std::make_unique<EInvestmentViewController>();
        screen->handOver = values;
        return push(std::move(screen));
    }
    PlanHandOver order(const QString &url, const QString &model = QStringLiteral("PropertyActivity"))
    {
        PlanHandOver values = sampleHandOver(model);
        values.url = url;
        values.orderSn = QStringLiteral("PA1");
        values.reduceTime = QStringLiteral("2015-03至\n2016-02");
        return values;
    }
    PVWebViewController *page() const
    {
        return dynamic_cast<PVWebViewController *>(navigation->topViewController());
    }
    bool pageOpened()
    {
        return testsupport::waitFor([&] { return page() != nullptr; });
    }
    void back()
    {
        navigation->popViewController(false);
        settle();
    }
    QString pagePath() const { return server.baseUrl() + "/rulephone.html"; }
};

} // namespace

TEST_F(PayStepTest, SummaryOfEachKind)
{
    PlanHandOver values = order(pagePath());
    values.investMoney = "123456.78";
    values.profit = "4321.09";
    open(values);
    EXPECT_TRUE(shows("订单确认"));
    EXPECT_TRUE(shows("翠湖花园1栋1201"));
    EXPECT_TRUE(shows("￥350.00元"));
    EXPECT_TRUE(shows("2015-03至2016-02"));
    EXPECT_TRUE(shows("127777.87元"));
    EXPECT_TRUE(shows("123456.78元"));
    EXPECT_TRUE(shows("预存金额:123456.78元"));
    EXPECT_FALSE(driver().visibleTexts().contains("冲抵车牌:"));
    for (const char *text :
         {"冲抵地址:", "每月冲抵物业费:", "冲抵周期:", "到期返还金额:", "预存金额:", "去预存"})
        EXPECT_TRUE(driver().visibleTexts().contains(QString::fromUtf8(text))) << text;
    screenshot(QStringLiteral("pay-step-%1").arg(int(pf::Screen::bounds().height())));

    PlanHandOver parking = order(pagePath(), QStringLiteral("ParkingFees"));
    parking.carNumber = "粤A12345";
    ASSERT_NE(open(parking), nullptr);
    EXPECT_TRUE(shows("粤A12345"));
    EXPECT_TRUE(shows("冲抵车牌:"));
    EXPECT_TRUE(shows("每月冲抵停车费:"));
    EXPECT_TRUE(shows("冲抵时长:"));
    answer("GET", "/1.0/activity/checkParkingPropertyPaycan", {{"is_can_click", "no"}});
    ASSERT_TRUE(driver().tapText("去预存"));
    ASSERT_TRUE(waitForRequest("GET", "/1.0/activity/checkParkingPropertyPaycan"));
    EXPECT_TRUE(
        requestsTo("GET", "/1.0/activity/checkParkingPropertyPaycan").last().target.contains("ordersn=PA1"));
    EXPECT_TRUE(requestsTo("GET", "/1.0/activity/checkPropertyPaycan").isEmpty());
}

TEST_F(PayStepTest, PayCheckAnswers)
{
    EInvestmentViewController *screen = open(order(pagePath()));
    answer("GET", "/1.0/activity/checkPropertyPaycan", {{"is_can_click", "no"}});
    ASSERT_TRUE(driver().tapText("去预存"));
    ASSERT_TRUE(waitForAlert("温馨提示"));
    EXPECT_EQ(alert()->message(), PayCheckFlow::kAlreadyJoined);
    ASSERT_TRUE(driver().tap(alert()->buttonAtIndex(0)));
    clock->advance(pf::Window::kSettleDuration); // the alert closes
    EXPECT_EQ(page(), nullptr);

    for (const QJsonObject &reply : {QJsonObject{{"other", 1}}, QJsonObject{{"is_can_click", "maybe"}}}) {
        answer("GET", "/1.0/activity/checkPropertyPaycan", reply);
        delegate->hideLoading();
        ASSERT_TRUE(driver().tapText("去预存"));
        EXPECT_TRUE(toasted("网络异常"));
        EXPECT_EQ(page(), nullptr);
    }
    EXPECT_FALSE(screen->flow()->isShow());
}

TEST_F(PayStepTest, TheQuestionFollowsEachVisitOfThePayPageOnce)
{
    EInvestmentViewController *screen = open(order(pagePath()));
    answer("GET", "/1.0/activity/checkPropertyPaycan", {{"is_can_click", "ok"}});
    // A double tap checks once and opens one page.
    const std::size_t depth = navigation->viewControllers().size();
    ASSERT_TRUE(driver().tapText("去预存"));
    clock->advance(0.05);
    ASSERT_TRUE(driver().tapText("去预存"));
    ASSERT_TRUE(pageOpened());
    settle();
    EXPECT_EQ(navigation->viewControllers().size(), depth + 1);
    // The page's title and address come from the flow, and the address is the order's `url`.
    EXPECT_EQ(page()->mytitle(), "Fenmoor");
    EXPECT_EQ(page()->myurl(), pagePath());
    back();
    // Leaving the pay page is what raises the pay question.
    ASSERT_TRUE(waitForAlert("预存提示"));
    EXPECT_EQ(alert()->message(),
              "预存成功请点击“预存完成”按钮\n预存过程中遇到问题或未完成预存，请点击“关闭”按钮重新支付\n\n");
    // Closing the question asks for no result, so only the next 去预存 tap starts a new check.
    ASSERT_TRUE(driver().tap(alert()->buttonAtIndex(0))); // 关闭
    settle();
    // Coming back again without the page asks nothing.
    navigation->pushViewController(new pf::ViewController, false);
    back();
    EXPECT_EQ(alert(), nullptr);

    // "关闭" then "去预存": check, page and question again; "预存完成" asks for the result.
    ASSERT_TRUE(driver().tapText("去预存"));
    ASSERT_TRUE(pageOpened());
    back();
    ASSERT_TRUE(waitForAlert("预存提示"));
    // An `ok` of 0 means the deposit failed, so 预存完成 below ends in the 预存失败 toast.
    answer("GET", "/1.0/activity/activityPayAnBangSafe", {{"ok", 0}});
    // The second button, 预存完成, sends the result request with the order number.
    ASSERT_TRUE(driver().tap(alert()->buttonAtIndex(1)));
    ASSERT_TRUE(waitForRequest("GET", "/1.0/activity/activityPayAnBangSafe"));
    EXPECT_TRUE(
        requestsTo("GET", "/1.0/activity/activityPayAnBangSafe").last().target.contains("ordersn=PA1"));
    EXPECT_TRUE(toasted("预存失败"));
    // There are two checks in all, one for each visit: the double tap counted once.
    EXPECT_EQ(requestsTo("GET", "/1.0/activity/checkPropertyPaycan").size(), 2);
    // A failed result leaves the confirmation screen on top.
    EXPECT_EQ(navigation->topViewController(), screen);
}

TEST_F(PayStepTest, ResultAndTheInsurersOffer)
{
    EInvestmentViewController *screen = open(order(pagePath()));
    PayCheckFlow *flow = screen->flow();
    struct Case {
        QJsonObject reply;
        QString toast; // or the offer alert's message when `offer`
        bool offer;
    };
    const QString insurer = server.baseUrl() + "/rule.html";
    // `ok` is read the same as a string or a number: "0" fails and "1" pays, while any other value
    // or a missing `ok` gives the network fault toast.
    const std::vector<Case> cases = {
        {{{"ok", "0"}}, "预存失败", false},
        {{{"ok", 2}}, "网络异常", false},
        {{{"nothing", 1}}, "网络异常", false},
        // Paid, but no message: nothing further.
        {{{"ok", 1}, {"url", insurer}}, QString(), false},
        {{{"ok", 1}, {"url", insurer}, {"title", "保险"}, {"msg", "送您一份保险"}}, "送您一份保险", true},
        // A second offer shows the first offer's message.
        {{{"ok", "1"}, {"url", insurer}, {"title", "保险"}, {"msg", "第二条消息"}}, "送您一份保险", true},
    };
    for (const Case &c : cases) {
        answer("GET", "/1.0/activity/activityPayAnBangSafe", c.reply);
        delegate->hideLoading();
        // Every case reuses one route, so the wait below needs exactly one request more than were
        // already seen.
        const qsizetype asked = requestsTo("GET", "/1.0/activity/activityPayAnBangSafe").size();
        // Calls the flow's result check directly, skipping the pay page and the question.
        flow->checkIsPaySucesses("PA1");
        ASSERT_TRUE(waitForRequest("GET", "/1.0/activity/activityPayAnBangSafe", int(asked) + 1));
        if (c.offer) {
            ASSERT_TRUE(waitForAlert("提示"));
            EXPECT_EQ(alert()->message(), c.toast);
            EXPECT_EQ(alert()->buttonTitleAtIndex(0), "放弃");
            EXPECT_EQ(alert()->buttonTitleAtIndex(1), "领取");
            ASSERT_TRUE(driver().tap(alert()->buttonAtIndex(0)));
            clock->advance(pf::Window::kSettleDuration); // the alert closes
        } else if (!c.toast.isEmpty()) {
            EXPECT_TRUE(toasted(c.toast)) << c.toast.toStdString();
        } else {
            // Gives a late alert time to appear before checking that none did.
            idle();
            EXPECT_EQ(alert(), nullptr);
        }
    }
    // "领取" opens the insurer's page; coming back asks nothing.
    flow->checkIsPaySucesses("PA1");
    ASSERT_TRUE(waitForAlert("提示"));
    ASSERT_TRUE(driver().tap(alert()->buttonAtIndex(1)));
    ASSERT_TRUE(pageOpened());
    // The flag is set while the insurer's page is open; on the way back, no pay question follows.
    EXPECT_TRUE(flow->isComeBackWeb());
    EXPECT_EQ(page()->mytitle(), "保险");
    EXPECT_EQ(page()->myurl(), insurer);
    back();
    idle();
    EXPECT_EQ(alert(), nullptr);
}

// Links with a script, custom or file scheme, and a missing link, each end in the network fault
// toast, with no page and the show flag still false.
TEST_F(PayStepTest, OnlyHttpPagesOpen)
{
    answer("GET", "/1.0/activity/checkPropertyPaycan", {{"is_can_click", "ok"}});
    for (const QString &link : {QStringLiteral("javascript:alert(1)"), QStringLiteral("gallery:7"),
                                QStringLiteral("file:///etc/passwd"), QString()}) {
        PlanHandOver values = order(link);
        // For the empty entry, the url is left unset rather than set to an empty string.
        if (link.isEmpty())
            values.url = std::nullopt;
        EInvestmentViewController *screen = open(values);
        delegate->hideLoading();
        ASSERT_TRUE(driver().tapText("去预存"));
        EXPECT_TRUE(toasted("网络异常")) << link.toStdString();
        EXPECT_EQ(navigation->topViewController(), screen);
        EXPECT_FALSE(screen->flow()->isShow());
        // Pops each screen so every round starts from the same stack.
        back();
    }
}

TEST_F(PayStepTest, ThePayPagesConfirmPaysTheOrderAndThePageCannotReachThePhotoBridge)
{
    // An order made on the server: its pay page lives on an origin of its own.
    QJsonObject made;
    // Creates the order through the server's order route; the callback fills `made`, and the wait
    // below polls it.
    BaseHttpClient::httpPost("/1.0/activity/orderCreate",
                             {{"rate_id", "11"}, {"amount", "10000.00"}, {"skyvane_unit", "4005"}}, nullptr,
                             [&made](const QString &, const QJsonObject &reply) { made = reply; }, {});
    ASSERT_TRUE(testsupport::waitFor([&] { return !made.isEmpty(); }));
    PlanHandOver values = sampleHandOver();
    values.url = made.value("url").toString();
    values.orderSn = made.value("SN").toString();
    EXPECT_NE(QUrl(*values.url).port(), QUrl(server.baseUrl()).port());
    open(values);
    ASSERT_TRUE(driver().tapText("去预存"));
    ASSERT_TRUE(pageOpened());
    PVWebViewController *payPage = page();
    // The page title turning to 支付 is taken as the page having loaded.
    ASSERT_TRUE(testsupport::waitFor([&] { return payPage->webview()->title() == "支付"; }));

    // Only log lines written after this point are captured.
    pf::LogCapture log;
    // Navigating to the gallery scheme from inside the pay page must be refused and logged,
    // leaving the page's photo id empty.
    payPage->webview()->evaluateJavaScript("location.href = 'gallery:7';", nullptr, [](const QString &) {});
    ASSERT_TRUE(testsupport::waitFor([&] { return log.contains("photo request refused"); }));
    EXPECT_EQ(payPage->phtoID(), QString());

    // The body's text, or an empty string when there is no body or the evaluation yields nothing.
    const auto pageText = [&] {
        return payPage->webview()
            ->evaluateJavaScriptAndWait("document.body ? document.body.innerText : ''")
            .value_or(QString());
    };
    ASSERT_TRUE(testsupport::waitFor([&] { return pageText().contains("确认支付"); }));
    // Pressing the page's pay link makes the server side treat the order as paid.
    payPage->webview()->evaluateJavaScriptAndWait("document.querySelector('a.pay').click()");
    ASSERT_TRUE(testsupport::waitFor([&] { return pageText().contains("支付成功"); }));

    back();
    ASSERT_TRUE(waitForAlert("预存提示"));
    // 预存完成 now asks for the result of a paid order, whose reply carries the insurer's offer
    // message.
    ASSERT_TRUE(driver().tap(alert()->buttonAtIndex(1)));
    ASSERT_TRUE(waitForAlert("提示"));
    EXPECT_EQ(alert()->message(), "恭喜您获得一份免费的家庭财产保险，点击“领取”查看详情。");
}
