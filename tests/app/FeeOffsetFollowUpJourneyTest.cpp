// From the home grid into the fee-offset hub: the plan entry list, a past-due plan ordered up to its pay
// step, a parking plan ordered from its own flow, and, for the kind with a successful order, its totals,
// its pre-stored funds and one order's month-by-month offsets.
#include "app/feeoffset/ECalculateViewController.h"
#include "app/feeoffset/EInvestmentViewController.h"
#include "app/feeoffset/ENeedPayViewController.h"
#include "app/feeoffset/EPropertyReduceENextViewController.h"
#include "app/feeoffset/EPropertyReduceEViewController.h"
#include "app/feeoffset/EPropertyViewController.h"
#include "app/feeoffset/EReduceInfoViewController.h"
#include "app/feeoffset/EReduceListViewController.h"
#include "app/feeoffset/EReduceTwoViewController.h"
#include "app/feeoffset/PrestoreParkingViewController.h"
#include "app/views/ColorPopupView.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "tests/app/HomeJourneyFixture.h"
#include "tests/feeoffset/PlanLook.h"

namespace {

class FeeOffsetFollowUpJourneyTest : public HomeJourneyFixture {
protected:
    bool shows(const QString &text)
    {
        return testsupport::waitFor([&] { return driver().visibleTexts().contains(text); });
    }
    // Taps `find`'s view once it shows and nothing covers it, as a resident waits for it; a target that
    // stays covered fails the test with what covered it.
    bool tapWhenClear(const std::function<pf::View *()> &find, const QString &what)
    {
        return testsupport::tapWhenClear(
            driver(), [this] { clock->advance(0.25); }, find, what);
    }
    bool tapText(const QString &text)
    {
        return tapWhenClear([&] { return driver().findByText(text); }, u'"' + text + u'"');
    }
    // The list row or grid item showing `text`.
    bool tapCellShowing(const QString &text)
    {
        return tapWhenClear(
            [&]() -> pf::View * {
                if (pf::View *row = cellShowing<pf::TableViewCell>(text, nullptr))
                    return row;
                return cellShowing<pf::CollectionViewCell>(text, nullptr);
            },
            QStringLiteral("the row \"%1\"").arg(text));
    }
    template <class T> T *topOf(pf::NavigationController *navigation)
    {
        T *found = nullptr;
        testsupport::waitFor([&] {
            clock->advance(0.25);
            return (found = dynamic_cast<T *>(navigation->topViewController())) != nullptr;
        });
        settle();
        return found;
    }
    // Taps the button tagged `tag` on `screen`: the hub's and the entry list's rows are transparent
    // buttons over their texts, the parking rows buttons under their captions.
    bool tapButton(pf::ViewController *screen, int tag)
    {
        return tapWhenClear(
            [&]() -> pf::View * {
                for (pf::Button *button : driver().findAll<pf::Button>()) {
                    if (button->tag() == tag && button->isDescendantOf(screen->view()))
                        return button;
                }
                return nullptr;
            },
            QStringLiteral("the button tagged %1").arg(tag));
    }
    // Confirms the plan on the order confirmation and waits for the pay step.
    EInvestmentViewController *order(pf::NavigationController *navigation)
    {
        auto *confirmation = topOf<ECalculateViewController>(navigation);
        if (!confirmation ||
            !tapWhenClear([this] { return planlook::tickBox(driver()); },
                          QStringLiteral("the plan's tick")) ||
            !tapText("预存"))
            return nullptr;
        return topOf<EInvestmentViewController>(navigation);
    }
};

} // namespace

TEST_F(FeeOffsetFollowUpJourneyTest, HubPlansAndTheFollowUpOfASuccessfulKind)
{
    app->launch();
    logIn();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(tapCellShowing("E缴费"));
    auto *hub = waitForTop<EPropertyViewController>();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(shows("保本保收益冲抵计划"));
    shoot("feeoffset-10-hub.png");
    settle();
    ASSERT_TRUE(tapButton(hub, 4));
    auto *list = waitForTop<EReduceListViewController>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(shows("冲抵往期费用"));
    shoot("feeoffset-11-entry-list.png");

    // The past-due kind (no successful order yet): query, months, plans, confirm, order, pay step.
    ASSERT_TRUE(tapButton(list, 1));
    auto *pastDue = waitForTop<ENeedPayViewController>();
    ASSERT_NE(pastDue, nullptr);
    ASSERT_TRUE(tapText("查询欠费清单"));
    // The unpaid bills of the address's room, as the property-fee home lists them.
    ASSERT_TRUE(shows("冲抵往期费用合计: 336.75元"));
    ASSERT_EQ(pastDue->items().size(), 3);
    EXPECT_EQ(pastDue->skyvaneBills(), "B1,B2,B3,B5,B4");
    ASSERT_TRUE(shows("往期费用12个月计划"));
    shoot("feeoffset-12-past-due.png");
    auto *pastDueScroll = planlook::firstIn<pf::ScrollView>(driver(), pastDue->view());
    ASSERT_NE(pastDueScroll, nullptr);
    pastDueScroll->setContentOffset(pastDueScroll->maximumContentOffset());
    settle();
    ASSERT_TRUE(tapText("确认预存金额"));
    EInvestmentViewController *pastDueStep = order(homeNavigation());
    ASSERT_NE(pastDueStep, nullptr);
    ASSERT_TRUE(shows("预存金额:5000.00元"));
    EXPECT_EQ(pastDueStep->handOver.skyvaneBills, "B1,B2,B3,B5,B4");
    homeNavigation()->popToViewController(list, false);
    settle();

    // The parking kind: its own flow, the address, plate, garage type, months, compute and order.
    ASSERT_TRUE(tapButton(list, 3));
    pf::NavigationController *flow = nullptr;
    ASSERT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.25);
        return (flow = dynamic_cast<pf::NavigationController *>(list->presentedViewController())) != nullptr;
    }));
    settle();
    auto *parking = dynamic_cast<PrestoreParkingViewController *>(flow->viewControllers().front());
    ASSERT_NE(parking, nullptr);
    ASSERT_TRUE(shows("粤A12345"));
    ASSERT_TRUE(tapButton(parking, PrestoreParkingViewController::TypeButton));
    ASSERT_TRUE(testsupport::waitFor([&] { return driver().find<ColorPopupView>() != nullptr; }));
    ASSERT_TRUE(tapCellShowing("地下车库 : ¥150/月"));
    ASSERT_TRUE(shows("选择您的预存周期："));
    settle();
    ASSERT_TRUE(shows("停车费12个月计划"));
    EXPECT_TRUE(driver().visibleTexts().contains("冲抵停车费合计：1800.00元"));
    auto *parkingScroll = planlook::firstIn<pf::ScrollView>(driver(), parking->view());
    ASSERT_NE(parkingScroll, nullptr);
    parkingScroll->setContentOffset(parkingScroll->maximumContentOffset());
    settle();
    shoot("feeoffset-13-parking.png");
    ASSERT_TRUE(tapText("计算相关预存信息"));
    EInvestmentViewController *parkingStep = order(flow);
    ASSERT_NE(parkingStep, nullptr);
    ASSERT_TRUE(shows("预存金额:18000.00元"));
    flow->popToRootViewController(false);
    settle();
    parking->backPressed(nullptr);
    settle();
    ASSERT_EQ(list->presentedViewController(), nullptr);

    // The property-fee kind holds a successful order: its totals and what follows them.
    ASSERT_TRUE(tapButton(list, 2));
    auto *totals = waitForTop<EReduceTwoViewController>();
    ASSERT_NE(totals, nullptr);
    // Its one successful order of 10000.00 on plan 11, which earns 350.00.
    ASSERT_TRUE(shows("10000.00元"));
    EXPECT_TRUE(driver().visibleTexts().contains("10350.00元"));
    EXPECT_TRUE(driver().visibleTexts().contains("350.00元"));
    shoot("feeoffset-14-totals.png");
    ASSERT_TRUE(tapText(">>预存资金明细"));
    auto *funds = waitForTop<EReduceInfoViewController>();
    ASSERT_NE(funds, nullptr);
    ASSERT_TRUE(shows("累计预存金额10000.00元"));
    ASSERT_TRUE(shows("您共为 1 个冲抵物业费地址成功预存"));
    homeNavigation()->popViewController(false);
    settle();
    ASSERT_TRUE(tapText("物业费冲抵明细"));
    auto *orders = waitForTop<EPropertyReduceEViewController>();
    ASSERT_NE(orders, nullptr);
    ASSERT_TRUE(testsupport::waitFor([&] { return orders->rows().size() == 1; }));
    EXPECT_EQ(orders->rows().first().orderSn, "PA201503010001");
    ASSERT_TRUE(tapCellShowing("预存金额:10000.00元"));
    auto *offsets = waitForTop<EPropertyReduceENextViewController>();
    ASSERT_NE(offsets, nullptr);
    EXPECT_EQ(offsets->orderID, "0001");
    ASSERT_TRUE(testsupport::waitFor([&] {
        pf::TableView *months = planlook::firstIn<pf::TableView>(driver(), offsets->view());
        return months && months->numberOfRowsInSection(0) == 12;
    }));
    ASSERT_TRUE(shows("每月冲抵物业费: 300.00元"));
    shoot("feeoffset-15-offsets.png");
}
