// The property-fee plan screen: its states in order with the requests behind them, the no-address form,
// replies for an address already left, and the hand-over to the order confirmation.
#include "app/feeoffset/EChangeCommunityViewController.h"
#include "app/feeoffset/OffsetAddressCard.h"
#include "app/feeoffset/OffsetAddressForm.h"
#include "app/feeoffset/PlanTable.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/web/WebSetup.h"
#include "tests/feeoffset/PlanFixture.h"

// Drives the property-fee plan screen against the scripted server of PlanFixture and checks what
// it draws and asks for. The tests cover the order of the address, repeat-check and monthly-fee
// requests and the card and plan table they produce. They also cover the joined notice and the
// zero-fee toast, and the dropping of a slow reply for an address already left. The no-address
// form is exercised through its pickers, checks and save. The confirm button's hand-over to
// ECalculateViewController is read from its handOver fields. The web engine is prepared by this
// static object before the application is built, so every test here runs with it.
static testsupport::BeforeApplication prepare([] { pf::prepareWebEngine(); });

namespace {

// Helpers poll the live screen through the fixture's driver rather than holding state. Server
// answers set with answer or server.on before a screen opens are what that screen's requests
// receive.
class PropertyFeePlanTest : public PlanFixture {
protected:
    // The monthly line at the top of the plan panel; null text while no panel shows.
    QString monthly() const { return textStartingWith(QStringLiteral("每月冲抵物业费")); }
    // Waits until the plan panel of the shown address is drawn.
    bool panelShown(EReduceViewController *)
    {
        // The screen argument is not used. Readiness is judged only by the monthly line having
        // text, which covers both the plan table and the zero-fee case, where the line still
        // shows.
        return testsupport::waitFor([&] { return !monthly().isEmpty(); });
    }
    pf::ScrollView *scroll(EReduceViewController *screen) const
    {
        // Takes the first scroll view under the screen's view; the content size and offset checks
        // rely on that being the page's outer scroller.
        return firstIn<pf::ScrollView>(screen->view());
    }
    bool hudShows(const QString &text)
    {
        // Polls until a HUD exists and its text matches exactly, so a toast with other text or
        // none at all ends as a failed wait.
        return testsupport::waitFor([&] { return hud() && hud()->text() == text; });
    }
    void answerAddresses(const QJsonArray &list)
    {
        // The reply wraps the given array under addressList. An empty array is what sends the
        // screen to the no-address form.
        answer("GET", "/1.0/propertyAddress?is_activity=1", {{"addressList", list}});
    }
    void answerFee(const QString &room, const QJsonValue &fee, const QJsonArray &plans)
    {
        // The fee reply is a one-element array holding state, fee and the plan list. A reply that
        // is not an array is read as empty, as the left-address test shows.
        server.on("GET", QStringLiteral("/1.0/balance/advancePayfee?v=1&room_id=%1").arg(room),
                  server::ApiReply::json(
                      QJsonArray{QJsonObject{{"state", "1"}, {"fee", fee}, {"activityList", plans}}}));
    }
    static QJsonObject plan(const QString &id, const QJsonValue &invest)
    {
        // Every plan built here has the same earnings, total, period and community rate; only the
        // id, name and invest amount vary.
        return {{"id", id},
                {"name1", QStringLiteral("方案%1").arg(id)},
                {"text1", "说明"},
                {"invest_money", invest},
                {"earnings", "350"},
                {"earningsTotal", "10350"},
                {"mitigate_starttime", "2015-03-01"},
                {"mitigate_endtime", "2016-02-29"},
                {"community_rate", "3.5"}};
    }
    pf::Button *formButton(int tag) const
    {
        // Form buttons are told apart by tag, using OffsetAddressForm's tag constants. When no
        // button carries the tag this returns null, and the caller's tap assertion then fails.
        for (pf::Button *b : driver().findAll<pf::Button>()) {
            if (b->tag() == tag)
                return b;
        }
        return nullptr;
    }
    bool pick(OffsetAddressForm *form, const QString &title, const QString &row)
    {
        // Both steps poll: first for a popup with the expected title, then for the popup still
        // being there while the named row is tapped. False means either wait ran out.
        if (!testsupport::waitFor([&] { return form->popup() && form->popup()->title == title; }))
            return false;
        return testsupport::waitFor([&] { return form->popup() && tapRow(row); });
    }
};

} // namespace

TEST_F(PropertyFeePlanTest, FirstAddressThenRepeatCheckThenFeeAndPlans)
{
    // Taking the request count before opening means targetsSince sees only this screen's requests.
    const qsizetype from = server.requests().size();
    EReduceViewController *screen = openPlanScreen();
    ASSERT_TRUE(panelShown(screen));
    const QStringList seen = targetsSince(from);
    // The order matters: the repeat check is sent only after the address list, and the fee only
    // after the check.
    EXPECT_EQ(seen.mid(0, 3), (QStringList{"GET /1.0/propertyAddress", "GET /1.0/activity/checkRepeatOrder",
                                           "GET /1.0/balance/advancePayfee"}));
    EXPECT_TRUE(requestsTo("GET", "/1.0/propertyAddress")
                    .last()
                    .target.contains("v=2&is_activity=1&page=1&pagesize=10"));
    EXPECT_TRUE(requestsTo("GET", "/1.0/activity/checkRepeatOrder")
                    .last()
                    .target.contains("model=PropertyActivity&skyvane_unit=4001"));
    EXPECT_TRUE(requestsTo("GET", "/1.0/balance/advancePayfee")
                    .last()
                    .target.contains("v=1&room_id=4001&month=1&community_id=1001"));

    // The card: the regions joined without a space; the monthly line with the fee as sent.
    EXPECT_TRUE(shows("冲抵物业费"));
    EXPECT_TRUE(shows("小区:翠湖花园"));
    EXPECT_TRUE(shows("房间号:1栋1201"));
    EXPECT_TRUE(shows("广东省广州市天河区"));
    EXPECT_TRUE(shows("冲抵物业费地址:"));
    EXPECT_TRUE(shows("增加冲抵物业费地址"));
    EXPECT_TRUE(shows("预存记录"));
    EXPECT_EQ(monthly(), "每月冲抵物业费350.00元");
    EXPECT_TRUE(shows("选择您的预存周期"));
    EXPECT_EQ(screen->planTable()->plans().size(), 3);
    // Three rows of 90 plus 70 is 340, which equals one chosen row of 160 and two of 90, the same
    // total as rowsHeight.
    EXPECT_EQ(screen->planTable()->table()->frame().height(), 90 * 3 + 70);
    // The scroll content is the table's 340 plus the screen height less 60, so the test holds on
    // each screen size it is run at.
    EXPECT_EQ(scroll(screen)->contentSize().height(), 340 + pf::Screen::bounds().height() - 60);
    screenshot(QStringLiteral("plan-card-%1").arg(int(pf::Screen::bounds().height())));

    // The third plan chosen and confirmed: the hand-over in the plan's own values.
    screen->planTable()->didSelectRowAtIndexPath(screen->planTable()->table(), {0, 2});
    // Choosing the third row moves the tall row but keeps the total at 340.
    EXPECT_EQ(screen->planTable()->rowsHeight(), 90 + 90 + 160);
    // Scrolling to the end brings the confirm button into view so tapText can reach it.
    scroll(screen)->setContentOffset(scroll(screen)->maximumContentOffset());
    ASSERT_TRUE(driver().tapText("确认预存金额"));
    settle();
    auto *confirmation = dynamic_cast<ECalculateViewController *>(navigation->topViewController());
    ASSERT_NE(confirmation, nullptr);
    const PlanHandOver &h = confirmation->handOver;
    EXPECT_EQ(h.rateID, "13");
    // Compared as exact text, so a figure passed through a float and reprinted would fail here.
    EXPECT_EQ(h.investMoney, "1234567.89");
    EXPECT_EQ(h.profit, "43209.88");
    EXPECT_EQ(h.monthReduceMoney, "350.00");
    EXPECT_EQ(h.address, "翠湖花园1栋1201");
    EXPECT_EQ(h.model, "PropertyActivity");
    EXPECT_EQ(h.skyvaneId, "SK1001");
    EXPECT_EQ(h.regionName, "广东省广州市天河区");
    EXPECT_EQ(h.communityRate, "3.5");
    // The property path leaves these optional fields unset; they are only filled on other paths.
    EXPECT_FALSE(h.reduceTime.has_value());
    EXPECT_FALSE(h.skyvaneBills.has_value());
    EXPECT_FALSE(h.carNumber.has_value());
}

TEST_F(PropertyFeePlanTest, JoinedAddressShowsTheNoticeAndAsksNoFee)
{
    // verify 1 in the repeat check is what selects the joined notice instead of the fee request.
    answer("GET", "/1.0/activity/checkRepeatOrder", {{"verify", 1}});
    openPlanScreen();
    ASSERT_TRUE(shows(EReduceViewController::kJoined));
    // Letting the event loop idle gives any stray fee request time to be sent before the check
    // below.
    idle();
    EXPECT_TRUE(requestsTo("GET", "/1.0/balance/advancePayfee").isEmpty());
    EXPECT_EQ(showing("选择您的预存周期"), nullptr);
    pf::Label *joined = showing(EReduceViewController::kJoined);
    ASSERT_NE(joined, nullptr);
    // The notice's container is placed at y 200, full width, 100 tall.
    EXPECT_EQ(joined->superview()->frame(), QRectF(0, 200, 320, 100));
    screenshot(QStringLiteral("plan-joined-%1").arg(int(pf::Screen::bounds().height())));
}

TEST_F(PropertyFeePlanTest, ZeroFeeHidesThePlansWithTheToast)
{
    // Each of these forms counts as a zero fee: the text zero, zero with decimals, an empty string
    // and the number 0.
    for (const QJsonValue &fee : {QJsonValue("0"), QJsonValue("0.00"), QJsonValue(""), QJsonValue(0)}) {
        answerFee("4001", fee, {plan("11", "10000")});
        // Called before each pass opens a fresh screen, so each pass waits for a toast of its own.
        delegate->hideLoading();
        EReduceViewController *screen = openPlanScreen();
        ASSERT_TRUE(panelShown(screen));
        EXPECT_TRUE(hudShows(EReduceViewController::kZeroFee));
        EXPECT_EQ(showing<pf::Button>("确认预存金额"), nullptr);
        EXPECT_TRUE(screen->planTable()->table()->isHidden());
        // Only the table and the confirm button go; the monthly line stays.
        EXPECT_FALSE(monthly().isEmpty());
        // The screen is popped without animation so the next pass pushes a fresh one.
        navigation->popViewController(false);
        settle();
    }
    EXPECT_EQ(hud()->state(), pf::ProgressHud::State::Error);
}

TEST_F(PropertyFeePlanTest, AReplyForALeftAddressIsDroppedAndNoTwoPanelsShow)
{
    // The first address's check is slow; the resident picks another address meanwhile.
    server.on("GET", "/1.0/activity/checkRepeatOrder?skyvane_unit=4001",
              server::ApiReply::json(QJsonObject{{"result", 0}, {"verify", 1}}).delayed(600));
    answerFee("4003", "120", {plan("11", "10000"), plan("12", "2000")});
    EReduceViewController *screen = openPlanScreen();
    ASSERT_TRUE(waitForRequest("GET", "/1.0/activity/checkRepeatOrder"));
    // Room 4003 is picked while room 4001's check is still delayed 600 ms, so its joined reply
    // would arrive late.
    screen->sentCommunityID("1001", "翠湖花园", "3002", "2栋", "4003", "201", "SK1001", "广东省广州市天河区",
                            "8103");
    ASSERT_TRUE(panelShown(screen));
    // The fee is printed as sent, "120", with no decimals added.
    EXPECT_EQ(monthly(), "每月冲抵物业费120元");
    // 900 ms outlasts the 600 ms delay, so the late check for 4001 has surely arrived and must
    // have been dropped.
    idle(900);
    EXPECT_EQ(showing(EReduceViewController::kJoined), nullptr);
    EXPECT_TRUE(shows("房间号:2栋201"));
    // One panel: the plans' or the joined notice.
    EXPECT_EQ(driver().findAllByText("选择您的预存周期").size() +
                  driver().findAllByText(EReduceViewController::kJoined).size(),
              1u);

    // A monthly-fee reply that is not a list counts as empty: the panel stays as it was.
    server.on("GET", "/1.0/balance/advancePayfee?v=1&room_id=4004",
              server::ApiReply::json(QJsonObject{{"result", 0}, {"fee", "9"}}));
    // The fourth room's fee reply is an object, not a list.
    screen->sentCommunityID("1002", "天河公馆", "3003", "A座", "4004", "101", "SK1002", "", "8104");
    // The count is 2 because fees were asked for rooms 4003 and 4004 only; room 4001's fee was
    // never asked.
    ASSERT_TRUE(waitForRequest("GET", "/1.0/balance/advancePayfee", 2));
    idle();
    EXPECT_EQ(showing("选择您的预存周期"), nullptr);
}

TEST_F(PropertyFeePlanTest, ShorterPlanListAndConfirmWithoutPlans)
{
    EReduceViewController *screen = openPlanScreen();
    ASSERT_TRUE(panelShown(screen));
    screen->planTable()->didSelectRowAtIndexPath(screen->planTable()->table(), {0, 2});
    // Another address offers one plan: the choice comes back into range.
    answerFee("4003", "120", {plan("21", "500")});
    screen->sentCommunityID("1001", "翠湖花园", "3002", "2栋", "4003", "201", "SK1001", "", "8103");
    ASSERT_TRUE(testsupport::waitFor([&] { return monthly().contains("120"); }));
    // The third row was chosen, but the new list has one plan, so the choice falls back to row 0.
    EXPECT_EQ(screen->planTable()->chosenRow(), 0);
    ASSERT_TRUE(driver().tapText("确认预存金额"));
    settle();
    auto *confirmation = dynamic_cast<ECalculateViewController *>(navigation->topViewController());
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(confirmation->handOver.rateID, "21");
    // The plan's "500" is handed over with two decimals.
    EXPECT_EQ(confirmation->handOver.investMoney, "500.00");
    navigation->popViewController(false);
    settle();

    // A fee with no plans: confirming does nothing.
    answerFee("4004", "280.00", {});
    screen->sentCommunityID("1002", "天河公馆", "3003", "A座", "4004", "101", "SK1002", "", "8104");
    ASSERT_TRUE(testsupport::waitFor([&] { return monthly().contains("280"); }));
    // With an empty plan list there is nothing to hand over, so the tap pushes nothing and the
    // plan screen stays on top.
    ASSERT_TRUE(driver().tapText("确认预存金额"));
    settle();
    EXPECT_EQ(navigation->topViewController(), screen);
}

TEST_F(PropertyFeePlanTest, NoAddressFormPicksAndSaves)
{
    answerAddresses({});
    EReduceViewController *screen = openPlanScreen();
    // An empty address list shows the form in place of the card.
    ASSERT_TRUE(shows("请确认冲抵历史欠费的地址:"));
    OffsetAddressForm *form = screen->form();
    EXPECT_EQ(form->villageLabel()->text(), "翠湖花园");
    EXPECT_TRUE(shows("温馨提示 ："));
    screenshot(QStringLiteral("plan-no-address-%1").arg(int(pf::Screen::bounds().height())));

    // Room first: too early. Save without a building, then without a room.
    ASSERT_TRUE(driver().tap(formButton(OffsetAddressForm::Room)));
    // The room picker needs a building first, so pressing it now gives only the too-early toast.
    EXPECT_TRUE(hudShows(OffsetAddressForm::kPickTooEarly));
    ASSERT_TRUE(driver().tap(formButton(OffsetAddressForm::Save)));
    EXPECT_TRUE(hudShows(OffsetAddressForm::kNoBuilding));
    ASSERT_TRUE(driver().tap(formButton(OffsetAddressForm::Building)));
    ASSERT_TRUE(pick(form, "选择楼栋", "1栋"));
    // Picking a building also sets the form's skyvane_id from that building's data.
    EXPECT_EQ(form->skyvane_id, "SK1001");
    ASSERT_TRUE(driver().tap(formButton(OffsetAddressForm::Save)));
    EXPECT_TRUE(hudShows(OffsetAddressForm::kNoRoom));

    // The units of one building, then of another: the first row of the second list.
    ASSERT_TRUE(driver().tap(formButton(OffsetAddressForm::Room)));
    // The room popup is opened, then removed directly so that nothing is chosen from it.
    ASSERT_TRUE(testsupport::waitFor([&] { return form->popup() && form->popup()->title == "选择房间号"; }));
    form->popup()->removeFromSuperview();
    ASSERT_TRUE(driver().tap(formButton(OffsetAddressForm::Building)));
    ASSERT_TRUE(pick(form, "选择楼栋", "2栋"));
    ASSERT_TRUE(driver().tap(formButton(OffsetAddressForm::Room)));
    ASSERT_TRUE(pick(form, "选择房间号", "201"));
    // The room id comes from the second building's list, not from the first building picked.
    EXPECT_EQ(form->roomID, "4003");

    // Pressing the building picker again empties the room.
    ASSERT_TRUE(driver().tap(formButton(OffsetAddressForm::Building)));
    // Pressing the building picker clears a chosen room, so the room has to be picked again after
    // the building.
    EXPECT_EQ(form->roomTextField()->text(), "");
    ASSERT_TRUE(pick(form, "选择楼栋", "2栋"));
    ASSERT_TRUE(driver().tap(formButton(OffsetAddressForm::Room)));
    ASSERT_TRUE(pick(form, "选择房间号", "201"));

    // The reply for the list asked after saving uses room_id 4109, not the form's 4003. The POST's
    // 4003 below therefore comes from the form.
    answerAddresses({QJsonObject{{"id", "9001"},
                                 {"community_id", "1001"},
                                 {"communityName", "翠湖花园"},
                                 {"build", "2栋"},
                                 {"build_id", "3002"},
                                 {"room", "201"},
                                 {"room_id", "4109"}}});
    // Counting list requests now lets the later wait look for exactly one more.
    const qsizetype lists = requestsTo("GET", "/1.0/propertyAddress").size();
    ASSERT_TRUE(driver().tap(formButton(OffsetAddressForm::Save)));
    ASSERT_TRUE(waitForRequest("POST", "/1.0/propertyAddress"));
    const auto saved = fields(requestsTo("POST", "/1.0/propertyAddress").last());
    EXPECT_EQ(saved.value("is_activity"), "1");
    EXPECT_EQ(saved.value("v"), "2");
    EXPECT_EQ(saved.value("community_id"), "1001");
    // The saved skyvane_id is empty after picking building 2栋.
    EXPECT_EQ(saved.value("skyvane_id"), "");
    EXPECT_EQ(saved.value("build"), "2栋");
    EXPECT_EQ(saved.value("room"), "201");
    EXPECT_EQ(saved.value("build_id"), "3002");
    EXPECT_EQ(saved.value("room_id"), "4003");
    EXPECT_EQ(saved.value("customer"), "张三");
    // The id card field is only checked for being present.
    EXPECT_TRUE(saved.contains("id_card"));
    // "保存成功" in the toast, and the list asked again: the card replaces the form.
    EXPECT_TRUE(hudShows("保存成功"));
    // The save is followed by a fresh address list, which replaces the form with the card.
    ASSERT_TRUE(waitForRequest("GET", "/1.0/propertyAddress", int(lists) + 1));
    ASSERT_TRUE(shows("房间号:2栋201"));
    EXPECT_EQ(showing("请确认冲抵历史欠费的地址:"), nullptr);
}

TEST_F(PropertyFeePlanTest, ANewCommunityEmptiesTheFields)
{
    answerAddresses({});
    EReduceViewController *screen = openPlanScreen();
    ASSERT_TRUE(shows("请确认冲抵历史欠费的地址:"));
    OffsetAddressForm *form = screen->form();
    ASSERT_TRUE(driver().tap(formButton(OffsetAddressForm::Building)));
    ASSERT_TRUE(pick(form, "选择楼栋", "1栋"));
    // Taking a new community returns true, clears the building and relabels the village.
    EXPECT_TRUE(form->didPressedSaveButtonGetCommunityID("1003", "海岸城", "广东省深圳市南山区"));
    EXPECT_EQ(form->bulidTextField()->text(), "");
    EXPECT_EQ(form->villageLabel()->text(), "海岸城");
    ASSERT_TRUE(driver().tap(formButton(OffsetAddressForm::Save)));
    // The building being empty again brings back the no-building check on save.
    EXPECT_TRUE(hudShows(OffsetAddressForm::kNoBuilding));
    // The chooser is pushed with the refresh flag off, as a plain community chooser.
    delegate->setIsRefashRequest(true);
    ASSERT_TRUE(driver().tap(formButton(OffsetAddressForm::Community)));
    settle();
    // Pushing the chooser clears the delegate's refresh flag that was set just above.
    EXPECT_FALSE(delegate->isRefashRequest());
    EXPECT_TRUE(shows("设置冲抵地址"));
}
