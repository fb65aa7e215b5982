// The web pages a resident opens, each reached as the resident reaches it against the local server and
// looked at in the app's window on both screen heights: the page's text is drawn inside its web view's
// frame once the page has loaded, not a blank area.
#include "app/cashier/road/PropertyConfirmationViewController.h"
#include "app/feeoffset/ECalculateViewController.h"
#include "app/feeoffset/EInvestmentViewController.h"
#include "app/feeoffset/EReduceViewController.h"
#include "app/webcontainer/TenWebPayViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/web/WebSetup.h"
#include "platform/web/WebView.h"
#include "tests/feeoffset/PlanLook.h"
#include "tests/window/ResidentWindowFixture.h"

namespace {

static testsupport::BeforeApplication prepareResidentWebPagesEngine([] { pf::prepareWebEngine(); });

class ResidentWebPagesWindowTest;

// One page: how the resident gets there; answers the navigation stack the page's screen is on top of.
struct ResidentWebPage {
    const char *name;
    pf::NavigationController *(ResidentWebPagesWindowTest::*open)();
};

void PrintTo(const ResidentWebPage &page, std::ostream *out)
{
    *out << page.name;
}

class ResidentWebPagesWindowTest : public ResidentWindowFixture,
                                   public testing::WithParamInterface<std::tuple<ResidentWebPage, int>> {
public:
    pf::NavigationController *notices() { return homeGridPage("社区公告"); }
    pf::NavigationController *activities() { return homeGridPage("社区活动"); }
    // The notices, then "刷新" and eight seconds.
    pf::NavigationController *refreshedNotices()
    {
        pf::NavigationController *stack = notices();
        if (!stack || !waitForPage(stack))
            return nullptr;
        if (!tapText("刷新"))
            return nullptr;
        clock->advance(8);
        return stack;
    }
    pf::NavigationController *tenpay()
    {
        QPointer<OrderSureViewController> confirmation = openOrderConfirmation();
        if (!confirmation)
            return nullptr;
        payMonth(confirmation, "2014-03", "财付通快捷支付，支持储蓄卡和信用卡");
        if (HasFatalFailure())
            return nullptr;
        pf::NavigationController *stack = confirmation->navigationController();
        QPointer<PropertyConfirmationViewController> cashier =
            waitForTopOf<PropertyConfirmationViewController>(stack);
        if (!cashier || !waitUntil([&] { return cashier->payButton() != nullptr; }))
            return nullptr;
        if (!tap(cashier->payButton()))
            return nullptr;
        return waitForTopOf<TenWebPayViewController>(stack) ? stack : nullptr;
    }
    // The fee-offset plan screen, pushed as the plan entry list pushes it; the second plan for room
    // 3栋501, its agreement ticked, ordered, then "去预存".
    pf::NavigationController *deposit()
    {
        auto *stack = new pf::NavigationController(new pf::ViewController);
        stack->setNavigationBarHidden(true);
        frame()->presentViewController(stack, false);
        stack->pushViewController(
            pf::ScreenRegistry::shared().create(QStringLiteral("EReduceViewController")).release(), false);
        settle();
        // Each step that fails says which.
        const auto step = [&](bool done, const char *what) {
            if (!done)
                ADD_FAILURE() << "the road to the deposit page stops at " << what;
            return done;
        };
        if (!step(tapText("地址列表"), "地址列表"))
            return nullptr;
        settle();
        if (!step(tapCell("房间:3栋501"), "房间:3栋501"))
            return nullptr;
        settle();
        QPointer<EReduceViewController> plans = waitForTopOf<EReduceViewController>(stack);
        if (!step(plans && tapCell("24个月稳健计划"), "24个月稳健计划"))
            return nullptr;
        settle();
        auto *plansScroll = planlook::firstIn<pf::ScrollView>(driver(), plans->view());
        if (!step(plansScroll != nullptr, "the plans' scroll view"))
            return nullptr;
        plansScroll->setContentOffset(plansScroll->maximumContentOffset());
        settle();
        if (!step(tapText("确认预存金额"), "确认预存金额"))
            return nullptr;
        QPointer<ECalculateViewController> order = waitForTopOf<ECalculateViewController>(stack);
        if (!step(order != nullptr, "确认预存金额"))
            return nullptr;
        auto *orderScroll = planlook::firstIn<pf::ScrollView>(driver(), order->view());
        if (!step(orderScroll != nullptr, "the confirmation's scroll view"))
            return nullptr;
        orderScroll->setContentOffset(orderScroll->maximumContentOffset());
        settle();
        if (!step(tap(planlook::tickBox(driver())) && tapText("预存"), "预存"))
            return nullptr;
        QPointer<EInvestmentViewController> payStep = waitForTopOf<EInvestmentViewController>(stack);
        if (!step(payStep && tapText("去预存"), "去预存"))
            return nullptr;
        return stack;
    }
    pf::NavigationController *agreement() { return personalPage("用户协议"); }
    pf::NavigationController *privacy() { return personalPage("隐私条款"); }

protected:
    int screenHeight() const override { return std::get<1>(GetParam()); }

    pf::NavigationController *homeGridPage(const QString &item)
    {
        return tapGridItem(item) ? homeNavigation() : nullptr;
    }
    pf::NavigationController *personalPage(const QString &row)
    {
        if (!tapText("我"))
            return nullptr;
        settle();
        // The agreement rows are near the list's end, below the fold of the shorter screen.
        pf::NavigationController *stack = frame()->navigationControllers().at(4);
        for (pf::TableView *list : driver().findAll<pf::TableView>()) {
            if (list->isDescendantOf(stack->topViewController()->view()))
                list->setContentOffset(list->maximumContentOffset());
        }
        settle();
        return tapCell(row) ? stack : nullptr;
    }

    // The web view of the screen on top of `stack` once its page has loaded.
    pf::WebView *waitForPage(pf::NavigationController *stack)
    {
        pf::WebView *web = nullptr;
        waitUntil([&] {
            web = nullptr;
            for (pf::WebView *view : driver().findAll<pf::WebView>()) {
                if (stack->topViewController() && view->isDescendantOf(stack->topViewController()->view()))
                    web = view;
            }
            return web && !web->isLoading() && web->url().isValid();
        });
        return web && !web->isLoading() ? web : nullptr;
    }
};

// How many pixels inside `area` are dark, as a page's text is.
int darkPixels(const QImage &image, const QRect &area)
{
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 110;
    return dark;
}

TEST_P(ResidentWebPagesWindowTest, ThePageShowsInsideItsWebViewsFrame)
{
    SKIP_WITHOUT_WINDOW_DISPLAY();
    const ResidentWebPage page = std::get<0>(GetParam());
    showLoggedIn();
    if (HasFatalFailure())
        return;
    pf::NavigationController *stack = (this->*page.open)();
    ASSERT_NE(stack, nullptr);
    pf::WebView *web = waitForPage(stack);
    ASSERT_NE(web, nullptr);
    settle();
    // Each page sets dark text on a light ground at its top: before the engine draws the page, the frame
    // shows the web view's own blank ground, or a spinner in its middle.
    const auto pageTop = [&] {
        const QRect frame = windowtest::pixelRect(*host, web, 2);
        return QRect(frame.left(), frame.top(), frame.width(), frame.height() / 4);
    };
    const QImage image = windowtest::waitForPixels(
        *host, *clock, [&](const QImage &shot) { return darkPixels(shot, pageTop()) > 150; });
    keepPicture(image, page.name);
    EXPECT_GT(darkPixels(image, pageTop()), 150) << web->url().toString().toStdString();
}

const ResidentWebPage kResidentWebPages[] = {
    {"notices", &ResidentWebPagesWindowTest::notices},
    {"notices_refreshed", &ResidentWebPagesWindowTest::refreshedNotices},
    {"activities", &ResidentWebPagesWindowTest::activities},
    {"tenpay", &ResidentWebPagesWindowTest::tenpay},
    {"deposit", &ResidentWebPagesWindowTest::deposit},
    {"agreement", &ResidentWebPagesWindowTest::agreement},
    {"privacy", &ResidentWebPagesWindowTest::privacy},
};

INSTANTIATE_TEST_SUITE_P(PagesOnBothHeights, ResidentWebPagesWindowTest,
                         testing::Combine(testing::ValuesIn(kResidentWebPages), testing::Values(480, 568)),
                         [](const testing::TestParamInfo<std::tuple<ResidentWebPage, int>> &info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::to_string(std::get<1>(info.param));
                         });

} // namespace
#include <QPointer>
