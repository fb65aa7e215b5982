// The past-due plan screen: the query, the bill months with their amounts, the server's total, the
// ticks, unfolding a month, the answers that stop the query, and the hand-over with every bill.
#include "app/feeoffset/ENeedPayViewController.h"
#include "app/propertyfee/FileItemTableCell.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ScrollView.h"
#include "tests/feeoffset/PlanFixture.h"

namespace {

class PastDuePlanTest : public PlanFixture {
protected:
    ENeedPayViewController *openScreen()
    {
        auto *screen = push(std::make_unique<ENeedPayViewController>());
        // The screen is ready once its query button shows.
        EXPECT_TRUE(testsupport::waitFor([&] { return queryButton() != nullptr; }));
        return screen;
    }
    pf::Button *queryButton() const { return showing<pf::Button>(QStringLiteral("查询欠费清单")); }
    // The total line over the bill months, null text before the months are shown.
    QString total() const { return textStartingWith(QStringLiteral("冲抵往期费用合计")); }
    bool query(ENeedPayViewController *)
    {
        delegate->hideLoading();
        // The total line appears only after the repeat check and the arrears reply have both
        // passed.
        if (!driver().tapText("查询欠费清单"))
            return false;
        return testsupport::waitFor([&] { return !total().isEmpty(); });
    }
    // The bill months' table, the first in the screen's scroll view.
    pf::TableView *monthsTable(ENeedPayViewController *screen) const
    {
        return firstIn<pf::TableView>(screen->view());
    }
    pf::ScrollView *scroll(ENeedPayViewController *screen) const
    {
        return firstIn<pf::ScrollView>(screen->view());
    }
    // The plan area under the months.
    pf::View *planArea() const
    {
        // Unlike the parking helper, this finds the caption only while it is shown.
        pf::Label *caption = showing(QStringLiteral("选择您的预存周期"));
        return caption ? caption->superview() : nullptr;
    }
    static QJsonObject row(const QString &id, const QString &month, const QString &fee,
                           const QString &item = QStringLiteral("物业费"))
    {
        // Each bill row carries the same amount as both actualfee and fee.
        return {{"billid", id}, {"yearmonth", month}, {"actualfee", fee}, {"itemname", item}, {"fee", fee}};
    }
    static QJsonObject plan(const QString &id, const QJsonValue &invest)
    {
        // invest_money is passed as given, text or number, so tests can check that both are
        // formatted.
        return {{"id", id},
                {"name1", QStringLiteral("方案%1").arg(id)},
                {"text1", "说明"},
                {"invest_money", invest},
                {"earnings", "175"},
                {"earningsTotal", "5175"},
                {"mitigate_starttime", "2015-03-01"},
                {"mitigate_endtime", "2016-02-29"},
                {"community_rate", "3.5"}};
    }
    void answerArrears(const QJsonArray &rows, const QJsonValue &totalMoney, const QJsonArray &plans,
                       int delay = 0)
    {
        // The stub's total is the row count. An optional delay in milliseconds lets a test change
        // the address while the reply is pending.
        server.on("GET", "/1.0/arrears?v=3",
                  server::ApiReply::json(QJsonObject{{"result", 0},
                                                     {"total", rows.size()},
                                                     {"data", rows},
                                                     {"totalMoney", totalMoney},
                                                     {"activityList", plans}})
                      .delayed(delay));
    }
};

} // namespace

TEST_F(PastDuePlanTest, MonthsInFirstOrderServerTotalAndEveryBillHandedOver)
{
    // Bills 1 and 3 share 2014-03 and bill 2 is 2014-04. The total 123.4 differs from the rows'
    // sum, so the test can show which one the screen uses.
    answerArrears(
        {row("1", "2014-03", "100.5"), row("2", "2014-04", "15"), row("3", "2014-03", "20.25", "水费")},
        "123.4", {plan("21", "5000"), plan("22", 8000.5)});
    // Earlier requests are skipped, so the order check sees only this screen's requests.
    const qsizetype from = server.requests().size();
    ENeedPayViewController *screen = openScreen();
    EXPECT_TRUE(shows("冲抵往期费用"));
    EXPECT_TRUE(shows("缴费地址:"));
    EXPECT_TRUE(shows("增加缴费地址"));
    EXPECT_TRUE(shows("预存记录"));
    ASSERT_TRUE(query(screen));
    // The first three API calls run in order: address, then repeat check, then arrears.
    EXPECT_EQ(
        targetsSince(from).filter("GET /1.0/").mid(0, 3),
        (QStringList{"GET /1.0/propertyAddress", "GET /1.0/activity/checkRepeatOrder", "GET /1.0/arrears"}));
    EXPECT_TRUE(requestsTo("GET", "/1.0/activity/checkRepeatOrder")
                    .last()
                    .target.contains("model=PropertyFees&skyvane_unit=4001"));
    EXPECT_TRUE(requestsTo("GET", "/1.0/arrears")
                    .last()
                    .target.contains("v=3&address_id=8101&unit_id=&customerName="));
    // The indicator stops once the reply is shown.
    EXPECT_FALSE(spinning(screen->view()));

    ASSERT_EQ(screen->items().size(), 2);
    EXPECT_EQ(screen->items().at(0).titleNameSet, "2014-03");
    // Months are grouped in first-seen order, 2014-03 holding two bills, and bill ids follow month
    // by month: 1,3 then 2.
    EXPECT_EQ(screen->items().at(0).nodeChildren.size(), 2);
    EXPECT_EQ(screen->skyvaneBills(), "1,3,2");
    // The server's total, not the rows' 135.75.
    EXPECT_EQ(total(), "冲抵往期费用合计: 123.40元");
    // monthAmount sums a month's bills: 100.5 + 20.25 = 120.75.
    EXPECT_EQ(ENeedPayViewController::monthAmount(screen->items().at(0)), "120.75");
    EXPECT_EQ(monthsTable(screen)->frame(), QRectF(10, 225, 300, 160));
    ASSERT_NE(planArea(), nullptr);
    // The table starts at y 225 and is 160 high for two months, so the plan area begins at 385.
    // Content is 0.7 of the screen plus 160 plus the area's 350.
    EXPECT_EQ(planArea()->frame().top(), 385);
    EXPECT_EQ(planArea()->frame().height(), 170 + 180);
    EXPECT_EQ(scroll(screen)->contentSize().height(), 0.7 * pf::Screen::bounds().height() + 160 + 350);
    // Money is shown with two decimals: 8000.5 becomes 8000.50 and 175 becomes 175.00.
    EXPECT_EQ(screen->planTable()->plans().at(1).investMoney, "8000.50");
    EXPECT_EQ(screen->planTable()->plans().at(0).earnings, "175.00");

    // Ticks change nothing handed over.
    screen->didSelectRowAtIndexPath(monthsTable(screen), {0, 0});
    EXPECT_TRUE(screen->items().at(0).isChecked);
    EXPECT_EQ(screen->skyvaneBills(), "1,3,2");

    // The confirm button lies below the fold, so the scroll view is moved to the bottom first.
    scroll(screen)->setContentOffset(scroll(screen)->maximumContentOffset());
    ASSERT_TRUE(driver().tapText("确认预存金额"));
    settle();
    auto *confirmation = dynamic_cast<ECalculateViewController *>(navigation->topViewController());
    ASSERT_NE(confirmation, nullptr);
    const PlanHandOver &h = confirmation->handOver;
    // The hand-over uses the server total as the monthly amount, every bill whatever is ticked,
    // and plan 21, the first, by default. It carries the skyvane id but no reduce time or plate.
    EXPECT_EQ(h.model, "PropertyFees");
    EXPECT_EQ(h.monthReduceMoney, "123.40");
    EXPECT_EQ(h.skyvaneBills, "1,3,2");
    EXPECT_EQ(h.rateID, "21");
    EXPECT_EQ(h.profit, "175.00");
    EXPECT_EQ(h.investMoney, "5000.00");
    EXPECT_EQ(h.address, "翠湖花园1栋1201");
    EXPECT_EQ(h.skyvaneId, "SK1001");
    EXPECT_FALSE(h.reduceTime.has_value());
    EXPECT_FALSE(h.carNumber.has_value());
}

TEST_F(PastDuePlanTest, UnfoldingAMonthMovesThePlanArea)
{
    // 2014-03 has three bills and 2014-04 has one.
    answerArrears({row("1", "2014-03", "10"), row("2", "2014-03", "20"), row("3", "2014-03", "30"),
                   row("4", "2014-04", "5")},
                  "65", {plan("21", "5000")});
    ENeedPayViewController *screen = openScreen();
    ASSERT_TRUE(query(screen));
    ASSERT_NE(planArea(), nullptr);
    const qreal top = planArea()->frame().top();
    const qreal content = scroll(screen)->contentSize().height();
    auto *cell = dynamic_cast<FileItemTableCell *>(monthsTable(screen)->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(cell, nullptr);
    cell->detailButtonPressed();
    // Unfolding grows the table and the content by 150 at once, while the plan area moves by
    // animation.
    EXPECT_EQ(monthsTable(screen)->frame().height(), 160 + 150);
    EXPECT_EQ(scroll(screen)->contentSize().height(), content + 150);
    EXPECT_EQ(pf::Animation::running(), 1);
    // The unfold animation lasts about 0.3 s: it is still running at 0.29 and done at 0.31, when
    // the area has moved down 150.
    clock->advance(0.29);
    EXPECT_EQ(pf::Animation::running(), 1);
    clock->advance(0.02);
    EXPECT_EQ(pf::Animation::running(), 0);
    EXPECT_EQ(planArea()->frame().top(), top + 150);
    screenshot(QStringLiteral("past-due-unfolded"));

    // Folding takes half a second.
    cell = dynamic_cast<FileItemTableCell *>(monthsTable(screen)->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(cell, nullptr);
    // Folding through the screen's handler takes about 0.5 s: running at 0.45 and done at 0.51,
    // with the area and the content back where they were.
    screen->detailButttonPressed(cell->unfoldButton());
    clock->advance(0.45);
    EXPECT_EQ(pf::Animation::running(), 1);
    clock->advance(0.06);
    EXPECT_EQ(pf::Animation::running(), 0);
    EXPECT_EQ(planArea()->frame().top(), top);
    EXPECT_EQ(scroll(screen)->contentSize().height(), content);

    // The round button takes the content to 40 points in half a second.
    pf::Button *toTop = showing<pf::Button>(QStringLiteral("top"));
    ASSERT_NE(toTop, nullptr);
    // The round button sits at x 280, 80 points above the screen's bottom, and is 30 square.
    EXPECT_EQ(toTop->frame(), QRectF(280, pf::Screen::bounds().height() - 80, 30, 30));
    scroll(screen)->setContentOffset(QPointF(0, 300));
    driver().tap(toTop);
    // From offset 300 it scrolls to 40 within 0.51 s.
    clock->advance(0.51);
    EXPECT_EQ(scroll(screen)->contentOffset(), QPointF(0, 40));
}

TEST_F(PastDuePlanTest, AnswersThatStopTheQuery)
{
    struct Case {
        const char *name;
        QJsonObject repeat;
        QJsonObject arrears;
        QString toast; // or empty
        bool joined = false;
        bool alert = false;
    };
    // verify 1 means joined. verify 2 or no verify toasts. verify 0 with total 0 raises the alert,
    // and a total that is missing or negative toasts.
    const QList<Case> cases{
        {"joined", {{"verify", 1}}, {}, QString(), true},
        {"verify 2", {{"verify", 2}}, {}, "网络错误"},
        {"verify missing", {}, {}, "网络错误"},
        {"no arrears", {{"verify", 0}}, {{"total", 0}, {"data", QJsonArray()}}, QString(), false, true},
        {"total missing", {{"verify", 0}}, {{"data", QJsonArray()}}, "网络错误"},
        {"total negative", {{"verify", 0}}, {{"total", -1}}, "网络错误"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        answer("GET", "/1.0/activity/checkRepeatOrder", c.repeat);
        answer("GET", "/1.0/arrears?v=3", c.arrears);
        openScreen();
        delegate->hideLoading();
        ASSERT_TRUE(driver().tapText("查询欠费清单"));
        if (c.joined) {
            // Joined replaces the query button with the joined message.
            ASSERT_TRUE(shows(OffsetPlanScreen::kJoined));
            EXPECT_EQ(queryButton(), nullptr);
        } else if (c.alert) {
            ASSERT_TRUE(testsupport::waitFor([&] { return alert() && alert()->message() == "无欠费记录"; }));
            // Cancelling the alert leaves the query button for another try.
            EXPECT_TRUE(driver().tapText("取消"));
            EXPECT_NE(queryButton(), nullptr);
        } else {
            EXPECT_TRUE(toasted(c.toast));
            EXPECT_NE(queryButton(), nullptr);
        }
        // No case reaches the total line.
        EXPECT_TRUE(total().isEmpty());
        navigation->popViewController(false);
        settle();
    }
}

TEST_F(PastDuePlanTest, FewerPlansThanTheChosenRowAndRepliesForALeftAddress)
{
    answerArrears({row("1", "2014-03", "10")}, "10",
                  {plan("21", "5000"), plan("22", "8000"), plan("23", "9000")});
    ENeedPayViewController *screen = openScreen();
    ASSERT_TRUE(query(screen));
    // The third of three plans is chosen.
    screen->planTable()->didSelectRowAtIndexPath(screen->planTable()->table(), {0, 2});
    EXPECT_EQ(screen->planTable()->chosenRow(), 2);

    // A later reply with one plan: the first is chosen; with none, nothing is handed over.
    answerArrears({row("1", "2014-03", "10")}, "10", {plan("24", "7000")});
    // The refetched reply has one plan, which cannot keep row 2, so the choice falls back to plan
    // 24.
    screen->checkTheNeedPayList();
    ASSERT_TRUE(
        testsupport::waitFor([&] { return screen->planTable()->plans().size() == 1 && !total().isEmpty(); }));
    EXPECT_EQ(screen->planTable()->chosen()->ID, "24");
    answerArrears({row("1", "2014-03", "10")}, "10", {});
    screen->checkTheNeedPayList();
    ASSERT_TRUE(
        testsupport::waitFor([&] { return screen->planTable()->plans().isEmpty() && !total().isEmpty(); }));
    // With no plans, countTheMoney pushes nothing.
    screen->countTheMoney();
    settle();
    EXPECT_EQ(navigation->topViewController(), screen);

    // An arrears reply arriving after the resident chose another address is dropped; a failed reply
    // still stops the indicator.
    answerArrears({row("9", "2014-09", "99")}, "99", {plan("21", "5000")}, 400);
    screen->checkTheNeedPayList();
    ASSERT_TRUE(waitForRequest("GET", "/1.0/arrears", 4));
    // Another address is chosen while the delayed arrears reply is pending, so that reply's data
    // must not be shown.
    screen->sentCommunityID("1001", "翠湖花园", "3002", "2栋", "4003", "201", "SK1001", "广东省", "8103");
    // By 800 ms the stale reply has arrived, yet the total stays empty, the query button stays,
    // and the new room is shown.
    idle(800);
    EXPECT_TRUE(total().isEmpty());
    EXPECT_NE(queryButton(), nullptr);
    EXPECT_TRUE(shows("房间号:2栋201"));
    server.on("GET", "/1.0/arrears?v=3", server::ApiReply::failure(1, "服务维护中"));
    delegate->hideLoading();
    screen->checkTheNeedPayList();
    // A failure toasts the server's message and still stops the indicator.
    EXPECT_TRUE(toasted("服务维护中"));
    EXPECT_FALSE(spinning(screen->view()));
}
