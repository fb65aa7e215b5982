// Pictures of the plan screens on both window heights, for looking at.
#include "app/feeoffset/ERecordDetailViewController.h"
#include "platform/web/WebView.h"
#include "tests/feeoffset/PlanFixture.h"

namespace {

// Runs every test once for each window height given as the parameter.
class PlanScreenshots : public PlanFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        PlanFixture::SetUp();
        // The window is reopened at the parameter's height before the navigation controller is
        // presented on home. This way every push in the tests lands in a window of that height.
        reopenAt(GetParam());
        navigation = new pf::NavigationController(new pf::ViewController);
        navigation->setNavigationBarHidden(true);
        home->presentViewController(navigation, false);
    }
    // Appends the height to the picture name, so "plan-card" at 568 becomes "plan-card-568" and
    // the two heights' pictures stay apart.
    QString name(const char *screen) const
    {
        return QStringLiteral("%1-%2").arg(QLatin1String(screen)).arg(GetParam());
    }
};

} // namespace

TEST_P(PlanScreenshots, PlanScreenStates)
{
    EReduceViewController *screen = openPlanScreen();
    // Waits for the plan card's text before settling and taking the picture.
    ASSERT_TRUE(testsupport::waitFor([&] { return !textStartingWith("每月冲抵物业费").isEmpty(); }));
    settle();
    screenshot(name("plan-card"));
    // The canned reply is registered before sentCommunityID is called, so it is in place for
    // whatever request that call makes.
    answer("GET", "/1.0/activity/checkRepeatOrder", {{"verify", 1}});
    screen->sentCommunityID("1001", "翠湖花园", "3001", "1栋", "4002", "1202", "SK1001", "广东省广州市天河区",
                            "8102");
    ASSERT_TRUE(shows(EReduceViewController::kJoined));
    screenshot(name("plan-joined"));
    // An empty addressList is what leads to the no-address prompt checked below.
    answer("GET", "/1.0/propertyAddress?is_activity=1", {{"addressList", QJsonArray()}});
    screen->addressListIsNullCreateTheNoAddressView();
    ASSERT_TRUE(shows("请确认冲抵历史欠费的地址:"));
    settle();
    screenshot(name("plan-no-address"));
}

TEST_P(PlanScreenshots, ConfirmationPayStepAndRecords)
{
    auto confirmation = std::make_unique<ECalculateViewController>();
    PlanHandOver values = sampleHandOver();
    // Large amounts are used so the picture shows how long numbers fit.
    values.investMoney = "123456.78";
    values.profit = "4321.09";
    confirmation->handOver = values;
    ECalculateViewController *shown = push(std::move(confirmation));
    screenshot(name("confirmation"));
    ASSERT_TRUE(driver().tapText("《保本保收益冲抵协议》"));
    pf::WebView *deal = firstIn<pf::WebView>(shown->view());
    ASSERT_NE(deal, nullptr);
    // The wait's result is not asserted, so the picture is taken whether or not the page finished
    // within kEngineWaitMs.
    testsupport::waitFor([&] { return !deal->isLoading() && deal->title() != ""; },
                         testsupport::kEngineWaitMs);
    screenshot(name("confirmation-agreement"));

    auto payStep = std::make_unique<EInvestmentViewController>();
    values.orderSn = "PA1";
    // The newline in reduceTime puts the period on two lines in the picture.
    values.reduceTime = "2015-03至\n2016-02";
    payStep->handOver = values;
    push(std::move(payStep));
    screenshot(name("pay-step"));

    std::unique_ptr<pf::ViewController> records = pf::ScreenRegistry::shared().create(
        QStringLiteral("ERecordViewController"),
        {{QStringLiteral("activityType"), QStringLiteral("PropertyActivity")}});
    // A typed pointer is kept before ownership passes to the navigation controller, so the row
    // count can be polled afterwards.
    auto *list = dynamic_cast<ERecordViewController *>(records.get());
    navigation->pushViewController(records.release(), false);
    settle();
    // Waits for all five record rows, since the list fills in after the push.
    ASSERT_TRUE(testsupport::waitFor([&] { return list->rows().size() == 5; }));
    settle();
    screenshot(name("records"));
    ASSERT_TRUE(tapRow("预存金额: 100.00元"));
    settle();
    ASSERT_TRUE(shows("订单详情"));
    screenshot(name("record-detail"));
}

INSTANTIATE_TEST_SUITE_P(Heights, PlanScreenshots, ::testing::Values(480, 568));
