// The order confirmation: its figures, the agreement, the order form of each kind and what each reply
// does to the indicator and the button.
#include "app/feeoffset/ERuleViewController.h"
#include "app/feeoffset/PlanKind.h"
#include "app/views/UIKeyboardCoView.h"
#include "platform/ui/ScrollView.h"
#include "platform/web/WebView.h"
#include "tests/feeoffset/PlanFixture.h"

namespace {

// Each test pushes a fresh confirmation screen built from a PlanHandOver, drives it through the
// tick box and the "预存" button, and inspects the POSTs it records.
class ConfirmationTest : public PlanFixture {
protected:
    // handOver is set before push(), so the screen is built from these values.
    ECalculateViewController *open(const PlanHandOver &values)
    {
        auto screen = std::make_unique<ECalculateViewController>();
        screen->handOver = values;
        return push(std::move(screen));
    }
    pf::Button *tickBox() const { return planlook::tickBox(driver()); }
    bool ticked() const { return planlook::ticked(driver()); }
    // Ticks the agreement and presses "预存".
    void order()
    {
        // The tick box toggles on each tap (see TheAgreementComesFirst), so it is tapped only when
        // it is not already ticked.
        if (!ticked()) {
            ASSERT_TRUE(driver().tap(tickBox()));
        }
        ASSERT_TRUE(ticked());
        ASSERT_TRUE(driver().tapText("预存"));
    }
    // Uses EXPECT rather than ASSERT so the caller keeps running. When nothing was posted it
    // returns an empty map, and the caller's comparison then fails.
    QMap<QString, QString> lastOrder(const QString &path)
    {
        EXPECT_TRUE(waitForRequest("POST", path));
        const auto found = requestsTo("POST", path);
        return found.isEmpty() ? QMap<QString, QString>() : fields(found.last());
    }
    static QStringList names(const server::RecordedRequest &request)
    {
        QStringList list;
        for (const auto &[name, value] : request.form)
            list.append(name);
        return list;
    }
};

} // namespace

TEST_F(ConfirmationTest, FiguresAndTheirTexts)
{
    PlanHandOver values = sampleHandOver();
    values.investMoney = "123456.78";
    values.profit = "4321.09";
    open(values);
    EXPECT_TRUE(shows("冲抵物业费"));
    pf::Label *investLabel = showing("123456.78元");
    ASSERT_NE(investLabel, nullptr);
    // Principal plus return in single precision.
    EXPECT_TRUE(shows("127777.87元"));
    EXPECT_TRUE(shows("350.00元"));
    // Each date shows at most its first seven characters, and the two are split by "至" and a line
    // break.
    EXPECT_TRUE(shows("2015-03至\n2016-02"));
    // The final "元" in the grey oblique face.
    const pf::AttributedString &invest = *investLabel->attributedText();
    // Black is the fallback passed in. The check is that the last character, the "元", is
    // explicitly gray.
    EXPECT_EQ(invest.colorAt(invest.length() - 1, pf::Color::black()), pf::Color::gray());
    EXPECT_EQ(invest.fontAt(invest.length() - 1, pf::Font()), pf::Font::named("Helvetica-BoldOblique", 17));
    // Captions of the property-fee screen; each failing text is streamed into the message.
    for (const char *text : {"您需预存金额", "到期返还本金和收益", "每月冲抵物业费", "冲抵周期", ">>规则说明",
                             "推荐人", "同意", "《保本保收益冲抵协议》"})
        EXPECT_TRUE(driver().visibleTexts().contains(QString::fromUtf8(text))) << text;

    // The parking sample; 10350.00 is its 10000.00 amount plus the 350 return.
    values = sampleHandOver(QStringLiteral("ParkingFees"));
    values.startTime = "2015";
    // A date shorter than seven characters shows whole ("2015"), and the long end date is cut to
    // "2016-02".
    values.endTime = "2016-02-29";
    open(values);
    EXPECT_TRUE(shows("冲抵停车费"));
    EXPECT_TRUE(shows("10350.00元"));
    EXPECT_TRUE(shows("2015至\n2016-02"));
    EXPECT_TRUE(shows("每月冲抵停车费"));
    // Parking labels its span 冲抵时长 where property fees say 冲抵周期.
    EXPECT_TRUE(shows("冲抵时长"));

    // Another model: no title, no captions, and "预存" does nothing once the agreement is ticked.
    values.model = "Other";
    open(values);
    // order() still ticks the box, so the empty request list shows the button itself does nothing
    // for this model.
    order();
    idle();
    // Every recorded request is checked, not just one path, so no order endpoint of any kind was
    // called.
    for (const server::RecordedRequest &request : server.requests())
        EXPECT_NE(request.method, "POST") << request.path.toStdString();
    EXPECT_FALSE(driver().visibleTexts().contains("您需预存金额"));
}

TEST_F(ConfirmationTest, TheAgreementComesFirst)
{
    ECalculateViewController *screen = open(sampleHandOver());
    // Before the agreement's title is tapped there is no web view and no "我已阅读" button.
    EXPECT_EQ(firstIn<pf::WebView>(screen->view()), nullptr);
    EXPECT_EQ(driver().findByText("我已阅读"), nullptr);
    ASSERT_TRUE(driver().tapText("《保本保收益冲抵协议》"));
    pf::WebView *deal = firstIn<pf::WebView>(screen->view());
    ASSERT_NE(deal, nullptr);
    // Waits until the page address is set, since the web view may appear before it loads.
    ASSERT_TRUE(testsupport::waitFor([&] { return !deal->url().isEmpty(); }));
    EXPECT_EQ(deal->url().toString(), server.baseUrl() + "/xieyiphone11.html");
    EXPECT_TRUE(deal->scalesPageToFit());
    screenshot(QStringLiteral("confirmation-agreement-%1").arg(int(pf::Screen::bounds().height())));
    // "我已阅读" only closes the page; it does not tick the box, which is why the next "预存" still
    // shows the alert.
    ASSERT_TRUE(driver().tapText("我已阅读"));
    EXPECT_EQ(firstIn<pf::WebView>(screen->view()), nullptr);
    EXPECT_EQ(driver().findByText("我已阅读"), nullptr);

    ASSERT_TRUE(driver().tapText("预存"));
    ASSERT_TRUE(waitForAlert("温馨提示"));
    EXPECT_EQ(alert()->message(), ECalculateViewController::kAgreementAlert);
    ASSERT_TRUE(driver().tap(alert()->buttonAtIndex(0)));
    clock->advance(pf::Window::kSettleDuration); // the alert closes
    // Ticked and unticked again: the alert comes back, and nothing was sent.
    ASSERT_TRUE(driver().tap(tickBox()));
    EXPECT_TRUE(ticked());
    ASSERT_TRUE(driver().tap(tickBox()));
    EXPECT_FALSE(ticked());
    ASSERT_TRUE(driver().tapText("预存"));
    ASSERT_TRUE(waitForAlert("温馨提示"));
    // After both alerts no order was posted.
    EXPECT_TRUE(requestsTo("POST", "/1.0/activity/orderCreate").isEmpty());
    screenshot(QStringLiteral("confirmation-%1").arg(int(pf::Screen::bounds().height())));
}

TEST_F(ConfirmationTest, OrderFormsOfTheThreeKinds)
{
    // Property fees: community_rate, no skyvane_id; an empty referrer sent empty.
    ECalculateViewController *screen = open(sampleHandOver());
    // The sample is a property-activity plan, which posts to orderCreate.
    order();
    auto form = lastOrder("/1.0/activity/orderCreate");
    // Compared as a whole map, so any extra field or missing key fails as well as a wrong value.
    EXPECT_EQ(form, (QMap<QString, QString>{{"community_id", "1001"},
                                            {"build", "1栋"},
                                            {"room", "1201"},
                                            {"amount", "10000.00"},
                                            {"reduction", "350.00"},
                                            {"earnings", "350"},
                                            {"community_rate", "3.5"},
                                            {"note", "from_iPhone"},
                                            {"skyvane_building", "3001"},
                                            {"skyvane_unit", "4001"},
                                            {"mitigate_starttime", "2015-03-01"},
                                            {"mitigate_endtime", "2016-02-29"},
                                            {"model", "PropertyActivity"},
                                            {"rate_id", "11"},
                                            {"inviter", ""}}));
    // A successful order moves the screen off the top of the stack.
    ASSERT_TRUE(testsupport::waitFor([&] { return navigation->topViewController() != screen; }));

    // Past-due fees: skyvane_id and skyvane_bills, no community_rate; a typed referrer as typed.
    PlanHandOver pastDue = sampleHandOver(QStringLiteral("PropertyFees"));
    // Sent in the given order, not sorted.
    pastDue.skyvaneBills = "B1,B3,B2";
    // Without a rate the form has no community_rate key at all, rather than an empty one.
    pastDue.communityRate = std::nullopt;
    ECalculateViewController *second = open(pastDue);
    // The referrer field is the screen's first text field; its text goes into inviter unchanged.
    ASSERT_TRUE(driver().typeText(firstIn<pf::TextField>(second->view()), "13800138000"));
    order();
    form = lastOrder("/1.0/activity/orderPayCreate");
    EXPECT_EQ(form.value("skyvane_id"), "SK1001");
    EXPECT_EQ(form.value("skyvane_bills"), "B1,B3,B2");
    EXPECT_FALSE(form.contains("community_rate"));
    EXPECT_EQ(form.value("inviter"), "13800138000");
    EXPECT_EQ(form.value("model"), "PropertyFees");

    // Parking fees: type_id, car_number, period; its room is the room text.
    PlanHandOver parking = sampleHandOver(QStringLiteral("ParkingFees"));
    parking.carNumber = "粤A12345";
    parking.carType_id = "2";
    parking.reduceTime = "12";
    // For parking, roomID is what the form sends as room, and build_id comes from the sample's
    // building id 3001.
    parking.roomID = "1201";
    parking.skyvaneId = std::nullopt;
    parking.communityRate = std::nullopt;
    open(parking);
    order();
    form = lastOrder("/1.0/activity/parkingFeesOrderCreate");
    // Parking sends neither skyvane fields nor build nor community_rate.
    EXPECT_EQ(form, (QMap<QString, QString>{{"community_id", "1001"},
                                            {"rate_id", "11"},
                                            {"model", "ParkingFees"},
                                            {"type_id", "2"},
                                            {"amount", "10000.00"},
                                            {"reduction", "350.00"},
                                            {"earnings", "350"},
                                            {"mitigate_starttime", "2015-03-01"},
                                            {"mitigate_endtime", "2016-02-29"},
                                            {"car_number", "粤A12345"},
                                            {"room", "1201"},
                                            {"build_id", "3001"},
                                            {"note", "from_iPhone"},
                                            {"period", "12"},
                                            {"inviter", ""}}));
}

TEST_F(ConfirmationTest, EveryReplyStopsTheIndicatorAndASecondTapWaits)
{
    struct Case {
        server::ApiReply reply;
        bool opensPayStep;
        QString shown;
    };
    // Each reply is delayed so the indicator and the pending flag can be seen between the tap and
    // the answer.
    const std::vector<Case> cases = {
        // The base stops an empty reply with "网络错误" before the screen sees it.
        {server::ApiReply::json(QJsonObject()).delayed(300), false, "网络错误"},
        {server::ApiReply::failure(1, "预存金额与方案不符").delayed(300), false, "预存金额与方案不符"},
        {server::ApiReply::json(QJsonObject{{"result", 0}, {"SN", "PA1"}}).delayed(300), true, QString()},
    };
    for (const Case &c : cases) {
        server.on("POST", "/1.0/activity/orderCreate", c.reply);
        // Taken before each case, because the POST count grows across cases.
        const qsizetype sent = requestsTo("POST", "/1.0/activity/orderCreate").size();
        ECalculateViewController *screen = open(sampleHandOver());
        order();
        EXPECT_TRUE(spinning(screen->view()));
        EXPECT_TRUE(screen->orderPending());
        // A second tap while the order is pending; the count check below shows it sent nothing.
        ASSERT_TRUE(driver().tapText("预存"));
        ASSERT_TRUE(testsupport::waitFor([&] { return !screen->orderPending(); }));
        EXPECT_FALSE(spinning(screen->view()));
        // Exactly one more POST: the second tap was not sent.
        EXPECT_EQ(requestsTo("POST", "/1.0/activity/orderCreate").size(), sent + 1);
        if (c.opensPayStep) {
            settle();
            auto *payStep = dynamic_cast<EInvestmentViewController *>(navigation->topViewController());
            ASSERT_NE(payStep, nullptr);
            // The pay step gets the order number from "SN", no url, the period text as shown on
            // the confirmation, and an address made of community, building and room.
            EXPECT_EQ(payStep->handOver.orderSn, "PA1");
            EXPECT_FALSE(payStep->handOver.url.has_value());
            EXPECT_EQ(payStep->handOver.reduceTime, "2015-03至\n2016-02");
            EXPECT_EQ(payStep->handOver.address, "翠湖花园1栋1201");
            // Back on the confirmation, "预存" makes a new order.
            navigation->popViewController(false);
            settle();
            ASSERT_TRUE(driver().tapText("预存"));
            // The count becomes sent + 2, so returning from the pay step lets a new order go out.
            ASSERT_TRUE(waitForRequest("POST", "/1.0/activity/orderCreate", int(sent) + 2));
        } else {
            // On a failure the message is toasted and the confirmation stays on top.
            EXPECT_TRUE(testsupport::waitFor([&] { return hud() && hud()->text() == c.shown; }));
            EXPECT_EQ(navigation->topViewController(), screen);
        }
    }
}

TEST_F(ConfirmationTest, RulesLinkAndTheKeyboardBar)
{
    ECalculateViewController *screen = open(sampleHandOver(QStringLiteral("PropertyFees")));
    pf::ScrollView *scroll = firstIn<pf::ScrollView>(screen->view());
    ASSERT_NE(scroll, nullptr);
    // The keyboard bar exists only while the referrer field is being edited.
    EXPECT_EQ(firstIn<UIKeyboardCoView>(screen->view()), nullptr);
    ASSERT_TRUE(driver().tap(firstIn<pf::TextField>(screen->view())));
    // Advances the clock one second so the keyboard's animation can finish.
    clock->advance(1);
    EXPECT_NE(firstIn<UIKeyboardCoView>(screen->view()), nullptr);
    // While editing, the content is shifted up 230 points and scrolling is locked; "完成" undoes
    // both.
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 230));
    EXPECT_FALSE(scroll->isScrollEnabled());
    ASSERT_TRUE(driver().tapText("完成"));
    clock->advance(1);
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 0));
    EXPECT_TRUE(scroll->isScrollEnabled());

    // The rules link pushes a rules screen that carries the plan's model.
    ASSERT_TRUE(driver().tapText(">>规则说明"));
    settle();
    auto *rules = dynamic_cast<ERuleViewController *>(navigation->topViewController());
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->model, "PropertyFees");
}
