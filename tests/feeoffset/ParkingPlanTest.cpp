// The parking plan screen: the stored or first parking address, the plate, garage types and months with
// one plan reply filtered by months, the checks before the repeat check, and the hand-over.
#include "app/account/ModificationAddressViewController.h"
#include "app/common/StoredParkingAddress.h"
#include "app/feeoffset/PrestoreParkingViewController.h"
#include "platform/ui/ScrollView.h"
#include "tests/feeoffset/PlanFixture.h"

namespace {

class ParkingPlanTest : public PlanFixture {
protected:
    // Presents the screen in its own flow, as the entry list does.
    PrestoreParkingViewController *present()
    {
        // The screen becomes the root of its own flow with the bar hidden, presented from the test
        // navigation. flow is kept so tests can see what the screen pushes on it.
        auto *screen = new PrestoreParkingViewController;
        flow = new pf::NavigationController(screen);
        flow->setNavigationBarHidden(true);
        navigation->presentViewController(flow, false);
        settle();
        return screen;
    }
    // What the screen shows beside its captions.
    QString address() const { return textBeside(QStringLiteral("缴费地址")); }
    // The captions include the trailing " : ", and the value label is the one next to the caption.
    pf::Label *typeLabel() const { return labelBeside(QStringLiteral("车库类型 : ")); }
    pf::Label *monthsLabel() const { return labelBeside(QStringLiteral("冲抵时长 : ")); }
    QString textBeside(const QString &caption) const
    {
        pf::Label *value = labelBeside(caption);
        // Gives an empty string when no label sits beside the caption, so addressShown can poll
        // until it is non-empty.
        return value ? value->text() : QString();
    }
    pf::TextField *plate(PrestoreParkingViewController *screen) const
    {
        // The plate is the first text field in the screen's view.
        return firstIn<pf::TextField>(screen->view());
    }
    ColorPopupView *popup() const { return driver().find<ColorPopupView>(); }
    // The plan area under the months, shown or not.
    pf::View *planArea() const
    {
        // The second argument false lets the caption be found even while hidden, so planArea works
        // whether plans show or not; plansVisible omits it.
        pf::Label *caption = showing(QStringLiteral("选择您的预存周期："), false);
        return caption ? caption->superview() : nullptr;
    }
    bool plansVisible() const { return showing(QStringLiteral("选择您的预存周期：")) != nullptr; }
    bool addressShown(PrestoreParkingViewController *)
    {
        // The address label fills once the stored or first parking address has loaded.
        return testsupport::waitFor([&] { return !address().isEmpty(); });
    }
    bool chooseType(PrestoreParkingViewController *screen, const QString &row)
    {
        delegate->hideLoading();
        screen->buttonPressed(PrestoreParkingViewController::TypeButton);
        // The popup's rows are laid out a turn of the event loop after the popup shows.
        return testsupport::waitFor(
            [&] { return popup() && popup()->title == "请选择停车费类型" && tapRow(row); });
    }
    bool plansShown(PrestoreParkingViewController *)
    {
        return testsupport::waitFor([&] { return plansVisible(); });
    }
    void chooseMonths(PrestoreParkingViewController *screen, int index)
    {
        screen->buttonPressed(PrestoreParkingViewController::MonthsButton);
        ASSERT_NE(popup(), nullptr);
        EXPECT_EQ(popup()->title, "请选择缴费的月数");
        // The months popup lists 12, 6 and 24 in that order, so index 2 picks 24 months and index
        // 1 picks 6.
        EXPECT_EQ(popup()->data, (QStringList{"12个月", "6个月", "24个月"}));
        const QString row = popup()->data.at(index);
        EXPECT_TRUE(testsupport::waitFor([&] { return tapRow(row); }));
    }
    QStringList planIds(PrestoreParkingViewController *screen) const
    {
        QStringList ids;
        for (const EReduceModel &plan : screen->planTable()->plans())
            ids.append(plan.ID);
        return ids;
    }

    // Set by present() and replaced by each later call; null before it.
    pf::NavigationController *flow = nullptr;
};

} // namespace

TEST_F(ParkingPlanTest, TypeMonthsPlansAndHandOver)
{
    PrestoreParkingViewController *screen = present();
    ASSERT_TRUE(addressShown(screen));
    EXPECT_TRUE(shows("缴停车费"));
    // The address is region, community, building and room joined together, while regionName stores
    // the region part alone.
    EXPECT_EQ(address(), "广东省广州市天河区翠湖花园1栋1201");
    EXPECT_EQ(plate(screen)->text(), "粤A12345");
    EXPECT_EQ(StoredParkingAddress::regionName(), "广东省广州市天河区");
    // Plans stay hidden until a garage type is chosen.
    EXPECT_FALSE(plansVisible());

    ASSERT_TRUE(chooseType(screen, "地下车库 : ¥150/月"));
    ASSERT_TRUE(plansShown(screen));
    // Choosing a type asks for plans with the monthly fee as reduction, here 150, for community
    // 1001.
    EXPECT_TRUE(requestsTo("GET", "/1.0/activity/parkingFeesActivity")
                    .last()
                    .target.contains("reduction=150&community_id=1001"));
    EXPECT_EQ(typeLabel()->text(), "地下车库");
    EXPECT_TRUE(shows("¥150/月"));
    // Months default to 12, which keeps plans 31 and 34. The total is fee × months, 150 × 12 =
    // 1800.00, and the table is 90 per row plus 70, so 250 for two rows.
    EXPECT_EQ(monthsLabel()->text(), "12个月");
    EXPECT_EQ(planIds(screen), (QStringList{"31", "34"}));
    EXPECT_TRUE(shows("冲抵停车费合计：1800.00元"));
    EXPECT_EQ(screen->planTable()->table()->frame().height(), 90 * 2 + 70);
    // Row 1 is chosen so the test can show that a months change resets the choice to row 0.
    screen->planTable()->didSelectRowAtIndexPath(screen->planTable()->table(), {0, 1});

    // 24 months: the same reply refiltered, the first row chosen again.
    const qsizetype plansAsked = requestsTo("GET", "/1.0/activity/parkingFeesActivity").size();
    chooseMonths(screen, 2);
    EXPECT_EQ(requestsTo("GET", "/1.0/activity/parkingFeesActivity").size(), plansAsked);
    // At 24 months only plan 33 remains, and the total is 150 × 24 = 3600.00.
    EXPECT_EQ(planIds(screen), (QStringList{"33"}));
    EXPECT_EQ(screen->planTable()->chosenRow(), 0);
    EXPECT_TRUE(shows("冲抵停车费合计：3600.00元"));
    chooseMonths(screen, 1);
    EXPECT_EQ(planIds(screen), (QStringList{"32"}));
    // The test ends at 24 months, for the screenshot and the hand-over.
    chooseMonths(screen, 2);
    screenshot(QStringLiteral("parking-plans"));

    delegate->hideLoading();
    // The compute button lies below the fold, so the scroll view is moved to the bottom before the
    // button is tapped by its text.
    pf::ScrollView *scroll = firstIn<pf::ScrollView>(screen->view());
    scroll->setContentOffset(scroll->maximumContentOffset());
    ASSERT_TRUE(driver().tapText("计算相关预存信息"));
    // The confirmation screen appears on the flow only after the repeat check's reply.
    ASSERT_TRUE(testsupport::waitFor(
        [&] { return dynamic_cast<ECalculateViewController *>(flow->topViewController()); }));
    const auto check = requestsTo("POST", "/1.0/activity/checkParkingRepeatOrder").last();
    // The repeat check posts the plate and the community id.
    EXPECT_EQ(fields(check).value("car_number"), "粤A12345");
    EXPECT_EQ(fields(check).value("community_id"), "1001");
    const PlanHandOver &h = dynamic_cast<ECalculateViewController *>(flow->topViewController())->handOver;
    EXPECT_EQ(h.model, "ParkingFees");
    // The hand-over carries plan 33 for 24 months: 150.00 a month, invest 36000.00 and profit
    // 3600. The address drops the region, and the room is 1201.
    EXPECT_EQ(h.rateID, "33");
    EXPECT_EQ(h.monthReduceMoney, "150.00");
    EXPECT_EQ(h.reduceTime, "24");
    EXPECT_EQ(h.investMoney, "36000.00");
    EXPECT_EQ(h.profit, "3600");
    EXPECT_EQ(h.address, "翠湖花园1栋1201");
    EXPECT_EQ(h.roomName, "1201");
    EXPECT_EQ(h.roomID, "1201");
    EXPECT_EQ(h.carNumber, "粤A12345");
    EXPECT_EQ(h.carType_id, "2");
    // A parking hand-over leaves the community rate and the skyvane id unset.
    EXPECT_FALSE(h.communityRate.has_value());
    EXPECT_FALSE(h.skyvaneId.has_value());

    // Back on the plan screen, back dismisses the whole flow.
    flow->popToRootViewController(false);
    settle();
    // backPressed with a null sender dismisses the presented flow, so nothing is left presented.
    screen->backPressed(nullptr);
    settle();
    EXPECT_EQ(navigation->presentedViewController(), nullptr);
}

TEST_F(ParkingPlanTest, PlateAndTheChecksInOrder)
{
    PrestoreParkingViewController *screen = present();
    ASSERT_TRUE(addressShown(screen));
    pf::TextField *plate = this->plate(screen);
    plate->setText("粤BRA88");
    // A plate is capped at 7 characters. With 6 typed, inserting at 6 is allowed; with 7,
    // inserting at 7 is refused, while replacing one character at 6 keeps 7 and is allowed.
    EXPECT_TRUE(screen->textFieldShouldChangeCharacters(plate, 6, 0, "8"));
    plate->setText("粤BRA888");
    EXPECT_FALSE(screen->textFieldShouldChangeCharacters(plate, 7, 0, "8"));
    EXPECT_TRUE(screen->textFieldShouldChangeCharacters(plate, 6, 1, "9"));

    struct Case {
        QString plate;
        QString type;
        QString months;
        QString toast;
    };
    // The cases follow the order of the checks: empty plate, then 6 and 8 characters, then type,
    // then months. Each toast shows that every earlier check passed.
    const QList<Case> cases{{"", "地下车库", "12个月", "车牌号不能为空"},
                            {"粤BRA88", "地下车库", "12个月", "车牌号填写错误，请检测"},
                            {"粤BRA8888", "地下车库", "12个月", "车牌号填写错误，请检测"},
                            {"粤BRA888", "", "12个月", "车库类型未选择"},
                            {"粤BRA888", "地下车库", "", "缴费时长未选择"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.toast.toStdString());
        delegate->hideLoading();
        plate->setText(c.plate);
        // The labels are set directly, not through the popups, so each case fails exactly one
        // check.
        typeLabel()->setText(c.type);
        monthsLabel()->setText(c.months);
        screen->buttonPressed(PrestoreParkingViewController::ComputeButton);
        EXPECT_TRUE(toasted(c.toast));
    }
    // None of the failing cases reached the repeat check.
    EXPECT_TRUE(requestsTo("POST", "/1.0/activity/checkParkingRepeatOrder").isEmpty());

    // A plate that has joined already; with no plan rows a free plate hands nothing over.
    delegate->hideLoading();
    // The last case left the months empty. With them set again all local checks pass, and the
    // repeat check answers that 粤A67890 has joined.
    monthsLabel()->setText("12个月");
    plate->setText("粤A67890");
    screen->buttonPressed(PrestoreParkingViewController::ComputeButton);
    EXPECT_TRUE(toasted(PrestoreParkingViewController::kJoined));
    plate->setText("粤BRA888");
    screen->buttonPressed(PrestoreParkingViewController::ComputeButton);
    // The second repeat-check request is for the free plate. idle lets its reply finish, and with
    // no plan rows loaded nothing is pushed.
    ASSERT_TRUE(waitForRequest("POST", "/1.0/activity/checkParkingRepeatOrder", 2));
    idle();
    EXPECT_EQ(flow->topViewController(), screen);
}

TEST_F(ParkingPlanTest, FeesOfTheTypes)
{
    PrestoreParkingViewController *screen = present();
    ASSERT_TRUE(addressShown(screen));
    // A fee of 99.99 is sent as reduction=99.99, and with the default 12 months the total is 99.99
    // × 12 = 1199.88.
    ASSERT_TRUE(chooseType(screen, "临时车位 : ¥99.99/月"));
    ASSERT_TRUE(plansShown(screen));
    EXPECT_TRUE(
        requestsTo("GET", "/1.0/activity/parkingFeesActivity").last().target.contains("reduction=99.99&"));
    EXPECT_TRUE(shows("冲抵停车费合计：1199.88元"));
    // totalText formats fee × months with two decimals.
    EXPECT_EQ(PrestoreParkingViewController::totalText(150, 24), "冲抵停车费合计：3600.00元");

    // Another type clears the months; a fee of 0 hides the plans after the reply.
    ASSERT_TRUE(chooseType(screen, "免费车位 : ¥0/月"));
    // A zero fee toasts kZeroFee and leaves the plan list empty and hidden.
    EXPECT_TRUE(toasted(PrestoreParkingViewController::kZeroFee));
    EXPECT_FALSE(plansVisible());
    EXPECT_TRUE(screen->planTable()->plans().isEmpty());

    // Another address clears the type and the months.
    screen->selectedParkingAddressCell(QJsonObject{{"id", "7002"},
                                                   {"community_id", "1001"},
                                                   {"communityName", "翠湖花园"},
                                                   {"build_id", "3001"},
                                                   {"buildName", "1栋"},
                                                   {"room", "1202"},
                                                   {"car_number", "粤A67890"},
                                                   {"regions", QJsonArray{QJsonObject{{"name", "广东省"}}}}});
    // Selecting an address clears the type and the months, takes that address's plate, and stores
    // it as the parking address.
    EXPECT_TRUE(typeLabel()->text().isEmpty());
    EXPECT_TRUE(monthsLabel()->text().isEmpty());
    EXPECT_EQ(plate(screen)->text(), "粤A67890");
    EXPECT_EQ(StoredParkingAddress::address()->value("id").toString(), "7002");

    // A plan reply that arrives after the resident chose another address is dropped.
    server.on("GET", "/1.0/activity/parkingFeesActivity",
              server::ApiReply::json(
                  QJsonObject{{"result", 0},
                              {"activityList", QJsonArray{QJsonObject{{"id", "31"}, {"month", 12}}}}})
                  .delayed(400));
    ASSERT_TRUE(chooseType(screen, "地下车库 : ¥150/月"));
    // This is the third plans request; the two type choices above made the first two.
    ASSERT_TRUE(waitForRequest("GET", "/1.0/activity/parkingFeesActivity", 3));
    screen->selectedParkingAddressCell(
        QJsonObject{{"id", "7001"}, {"community_id", "1001"}, {"room", "1201"}});
    // 800 ms covers the 400 ms delay, so the stale reply has arrived by the checks below.
    idle(800);
    EXPECT_EQ(screen->dataArray().size(), 4); // still the sample reply before it
    EXPECT_FALSE(plansVisible());
}

TEST_F(ParkingPlanTest, TwoTapsOnTheGarageTypeAskOnceAndOpenOnePicker)
{
    PrestoreParkingViewController *screen = present();
    ASSERT_TRUE(addressShown(screen));
    delegate->hideLoading();
    settle();
    pf::Button *type = nullptr;
    // The type button is matched by tag and by lying inside the screen's view.
    for (pf::Button *button : driver().findAll<pf::Button>()) {
        if (button->tag() == PrestoreParkingViewController::TypeButton &&
            button->isDescendantOf(screen->view()))
            type = button;
    }
    ASSERT_NE(type, nullptr);
    const qsizetype asked = requestsTo("GET", "/1.0/parkingFeesType").size();
    ASSERT_TRUE(driver().tap(type));
    clock->advance(0.05);
    driver().tap(type);
    ASSERT_TRUE(testsupport::waitFor([&] { return popup() != nullptr; }));
    settle();
    // Two taps 50 ms apart make one fee-type request and open one popup.
    EXPECT_EQ(requestsTo("GET", "/1.0/parkingFeesType").size(), asked + 1);
    EXPECT_EQ(driver().findAll<ColorPopupView>().size(), 1u);
}

TEST_F(ParkingPlanTest, NoParkingAddressOpensTheFormAndItsAnswerClearsThePlans)
{
    // An empty address list makes the screen push the address form instead of showing an address.
    server.on("GET", "/1.0/parkingAddress", server::ApiReply::json(QJsonArray{}));
    PrestoreParkingViewController *screen = present();
    ASSERT_TRUE(testsupport::waitFor([&] { return flow->topViewController() != screen; }));
    auto *form = dynamic_cast<ModificationAddressViewController *>(flow->topViewController());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->modelMod, 4);
    flow->popViewController(false);
    settle();

    plate(screen)->setText("粤BRA888");
    // The plate is filled and the plan area forced visible, so the form's answer can be seen to
    // clear both.
    ASSERT_NE(planArea(), nullptr);
    planArea()->setHidden(false);
    EXPECT_TRUE(plansVisible());
    ASSERT_TRUE(
        screen->addAddressFinshSelectedArrayName({"广东省", "广州市", "天河区", "翠湖花园", "2栋", "301"},
                                                 {"44", "4401", "440106", "1001", "3002", ""}));
    // The entered address is shown and its community id kept, and the region is stored, but no
    // stored parking address is set from it.
    EXPECT_FALSE(plansVisible());
    EXPECT_TRUE(plate(screen)->text().isEmpty());
    EXPECT_EQ(address(), "广东省广州市天河区翠湖花园2栋301");
    EXPECT_EQ(screen->communityID(), "1001");
    EXPECT_EQ(StoredParkingAddress::regionName(), "广东省广州市天河区");
    EXPECT_FALSE(StoredParkingAddress::address().has_value());
    // The garage types of the entered community.
    ASSERT_TRUE(chooseType(screen, "地面车位 : ¥100/月"));
}
