/*
 * Tests of the property-fee home screen, run end to end against the local server and its sample
 * routes. Each test opens the home with the fixture's openHome and waits for it to draw. It then
 * checks the requests the server recorded or the texts on screen, and dismisses the home so the
 * next case starts again from the home screen. Table-driven tests loop over their cases and set
 * SCOPED_TRACE, so a failure names its case. A route set with setSwitch, answerArrears or
 * server.on replaces the sample answer for the rest of that test.
 */
#include "tests/propertyfee/FeeFixture.h"

#include <QJsonDocument>

namespace {

// Parses a JSON array literal into reply rows; text that is not a JSON array gives an empty array,
// because the document's array() is then empty.
QJsonArray rows(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).array();
}

} // namespace

class FeeHomeTest : public FeeFixture {};

TEST_F(FeeHomeTest, RegisteredByName)
{
    // openHome builds the home through this registry by name, so every other test here depends on
    // the registration made in the fixture's SetUp.
    EXPECT_TRUE(pf::ScreenRegistry::shared().contains(QStringLiteral("PropertyManagementFeeViewController")));
}

TEST_F(FeeHomeTest, LoadAsksOneRequestAfterAnother)
{
    // The switch decides how the load ends: with "off", a payment-log request follows the balance;
    // with "on", the load stops at the balance.
    struct Case {
        QString verify;
        QStringList paths;
    };
    const QList<Case> cases{
        {"off",
         {"/1.0/getIdcardSwith", "/1.0/propertyAddress", "/1.0/arrears", "/1.0/balance/advanceFee",
          "/1.0/balance/payLog"}},
        {"on", {"/1.0/getIdcardSwith", "/1.0/propertyAddress", "/1.0/arrears", "/1.0/balance/advanceFee"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.verify.toStdString());
        // Clearing first means lastLoad and requestsTo see only this case's requests.
        server.clearRequests();
        setSwitch(c.verify);
        PropertyManagementFeeViewController *feeHome = openHome();
        ASSERT_TRUE(homeDrawn(feeHome));
        // Comparing whole lists checks the order as well as the set, so two requests sent
        // together, or one skipped, fail here.
        EXPECT_EQ(lastLoad(), c.paths);
        // The sample address has payment logs; with the switch on the button shows without asking.
        EXPECT_TRUE(shows("查看历史缴费记录"));
        EXPECT_TRUE(shows("小区 : 翠湖花园"));
        EXPECT_TRUE(shows("房间号 : 1栋1201"));
        EXPECT_TRUE(shows("广东省广州市天河区"));
        // The address list's first page goes out with empty page and size.
        const QList<server::RecordedRequest> lists = requestsTo("GET", "/1.0/propertyAddress");
        ASSERT_FALSE(lists.isEmpty());
        EXPECT_EQ(lists.last().queryValue("page"), QString(""));
        EXPECT_EQ(lists.last().queryValue("pagesize"), QString(""));
        home->dismissViewController(false);
        settle();
    }
}

TEST_F(FeeHomeTest, ArrearsAreGroupedByMonthAndAddedExactly)
{
    // In the first case, month A's rows add 10 + 20.5 and month B adds 5, giving 2 months and
    // 35.50. The numeric or string forms of "type" and "total" are mixed across cases, so both
    // forms are read.
    struct Case {
        const char *name;
        QJsonObject reply;
        QStringList shown;
        QStringList hidden;
    };
    const QList<Case> cases{
        {"the example",
         {{"type", 1},
          {"total", "3"},
          {"data", rows(R"([{"yearmonth": "A", "actualfee": "10"}, {"yearmonth": "A", "actualfee": "20.5"},
                            {"yearmonth": "B", "actualfee": "5"}])")}},
         {"待缴费月数 ：2个月", "待缴费金额 ：35.50元", "立即缴费"},
         {"您暂无欠费记录 ！"}},
        {"a sum single precision misses by a cent",
         {{"type", "1"},
          {"total", 2},
          {"data",
           rows(
               R"([{"yearmonth": "A", "actualfee": "1234567.89"}, {"yearmonth": "B", "actualfee": "0.01"}])")}},
         {"待缴费月数 ：2个月", "待缴费金额 ：1234567.90元"},
         {}},
        {"no arrears", {{"type", 1}, {"total", "0"}}, {"您暂无欠费记录 ！"}, {"立即缴费"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        answerArrears(c.reply);
        PropertyManagementFeeViewController *feeHome = openHome();
        ASSERT_TRUE(homeDrawn(feeHome));
        const QStringList texts = driver().visibleTexts();
        for (const QString &text : c.shown)
            EXPECT_TRUE(texts.contains(text)) << text.toStdString();
        for (const QString &text : c.hidden)
            EXPECT_FALSE(texts.contains(text)) << text.toStdString();
        // Only a reply without arrears leaves isHaveNeedPay false; the flag is set to true
        // beforehand, so the check shows that the tap left it unchanged.
        if (!feeHome->isHaveNeedPay()) {
            // Nothing opens from the block without arrears, and the refresh flag is left alone.
            delegate->setIsRefashRequest(true);
            driver().tap(button(PropertyManagementFeeViewController::ArrearsBlock));
            EXPECT_TRUE(delegate->getisRefashRequest());
        }
        home->dismissViewController(false);
        settle();
    }
}

TEST_F(FeeHomeTest, FeeBlockFollowsTypeWY)
{
    // typeWY picks the top-bar title, the text of the fee block and the order-query button's top:
    // 285 for history and for no type, 265 for prepay.
    struct Case {
        QString type;
        QString title;
        qreal queryY;
        QString blockText;
    };
    const QList<Case> cases{
        {"PayOfHistory", "缴历史物业费", 285, "待缴费信息："},
        {"PayOfPrepay", "预缴管理费", 265, "预缴费余额 ：12.50元"},
        {"", "", 285, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        // An empty case passes a null string, the same value TearDown leaves in typeWY.
        PropertyManagementFeeViewController *feeHome = openHome(c.type.isEmpty() ? QString() : c.type);
        ASSERT_TRUE(homeDrawn(feeHome));
        EXPECT_EQ(feeHome->topBarImageView() != nullptr, !c.title.isEmpty());
        if (!c.title.isEmpty()) {
            EXPECT_TRUE(shows(c.title));
        } else {
            // With no type, neither fee block's heading is drawn and the top-bar image is absent.
            EXPECT_FALSE(driver().findByText("待缴费信息：") || driver().findByText("预缴费信息 ："));
        }
        if (!c.blockText.isEmpty()) {
            EXPECT_TRUE(shows(c.blockText));
        }
        EXPECT_EQ(button(PropertyManagementFeeViewController::OrderQuery)->frame().top(), c.queryY);
        // Screenshots are taken only for named types, and the file name carries the type.
        if (!c.type.isEmpty())
            screenshot("home-" + c.type + "-568");
        home->dismissViewController(false);
        settle();
    }
}

TEST_F(FeeHomeTest, NoAddressDrawsTheBindingFormWithoutAskingArrears)
{
    // With an empty address list, the binding form is filled from the resident record set in
    // SetUp: its community id and its nickname.
    answerNoAddress();
    PropertyManagementFeeViewController *feeHome = openHome();
    ASSERT_TRUE(shows("请确认你所在的位置 :"));
    EXPECT_TRUE(shows("翠湖花园"));
    EXPECT_EQ(feeHome->form()->communityId, "1001");
    EXPECT_EQ(feeHome->form()->name, "小张");
    EXPECT_TRUE(requestsTo("GET", "/1.0/arrears").isEmpty());
    EXPECT_TRUE(requestsTo("GET", "/1.0/balance/advanceFee").isEmpty());
}

TEST_F(FeeHomeTest, ArrearsTypeDecidesWhatFollows)
{
    // "type" 0: the reset form with the bound address; any type but 0 and 1: the load just stops.
    answerArrears({{"type", 0}});
    // After a "type" 0 reply, the reset form is filled with the bound address's building and room
    // and marked as failed, and the balance is never asked.
    PropertyManagementFeeViewController *feeHome = openHome();
    ASSERT_TRUE(shows("重置缴费地址"));
    EXPECT_EQ(feeHome->form()->bulidTextField()->text(), "1栋");
    EXPECT_EQ(feeHome->form()->roomTextField()->text(), "1201");
    EXPECT_TRUE(feeHome->form()->isHaveFail);
    EXPECT_TRUE(requestsTo("GET", "/1.0/balance/advanceFee").isEmpty());
    home->dismissViewController(false);
    settle();

    // The requests are cleared, so the balance check below sees only the second load.
    server.clearRequests();
    answerArrears({{"type", 7}});
    feeHome = openHome();
    // Nothing is drawn for an unknown type, so the test waits on the arrears request itself;
    // settle then lets any follow-up go out.
    ASSERT_TRUE(waitForRequest("GET", "/1.0/arrears"));
    settle();
    EXPECT_TRUE(requestsTo("GET", "/1.0/balance/advanceFee").isEmpty());
    EXPECT_FALSE(driver().findByText("缴费订单查询"));
    EXPECT_FALSE(driver().findByText("请确认你所在的位置 :"));
}

TEST_F(FeeHomeTest, BalanceThatIsNotAListShowsTheNetworkError)
{
    // The balance arrives as an object rather than a list; the load ends in an error message
    // before the payment logs are asked, and the home is never drawn.
    server.on("GET", "/1.0/balance/advanceFee", server::ApiReply::json(QJsonObject{{"Balance", "3"}}));
    openHome();
    EXPECT_TRUE(hudSettles(pf::ProgressHud::State::Error, "网络错误"));
    EXPECT_TRUE(requestsTo("GET", "/1.0/balance/payLog").isEmpty());
    EXPECT_FALSE(driver().findByText("缴费订单查询"));
}

TEST_F(FeeHomeTest, AFailedBalanceIsSaidNotLeftAsABlankPage)
{
    const struct {
        const char *name;
        server::ApiReply reply;
        QString shown;
    } cases[] = {
        // The balance is a bare list: any other reply, a refusal among them, is the server's fault.
        {"refused", server::ApiReply::failure(1, "余额查询失败"), "网络错误"},
        {"status 500", server::ApiReply::empty(500), {}},
        {"empty body", server::ApiReply::empty(), BaseHttpClient::kEmptyBody},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.on("GET", "/1.0/balance/advanceFee", c.reply);
        openHome();
        ASSERT_TRUE(waitForRequest("GET", "/1.0/balance/advanceFee"));
        testsupport::waitFor([this] { return hud() && hud()->state() == pf::ProgressHud::State::Error; });
        ASSERT_NE(hud(), nullptr);
        EXPECT_EQ(hud()->state(), pf::ProgressHud::State::Error);
        if (!c.shown.isEmpty()) {
            EXPECT_EQ(hud()->text(), c.shown);
        }
        // The 500 case fixes no text, but every case must show some message.
        EXPECT_FALSE(hud()->text().isEmpty());
        // The message goes; nothing blocks the screen afterwards.
        clock->advance(2);
        EXPECT_EQ(hud(), nullptr);
        home->dismissViewController(false);
        settle();
        // Clearing after the dismiss lets the next case's waitForRequest wait for its own balance
        // request.
        server.clearRequests();
    }
}

TEST_F(FeeHomeTest, AFirstAppearanceWithTheFlagSetDrawsOneHome)
{
    // With the refresh flag already set on first appearance, a second load starts while the first
    // is running.
    delegate->setIsRefashRequest(true);
    PropertyManagementFeeViewController *feeHome = openHome();
    ASSERT_TRUE(homeDrawn(feeHome));
    settle();
    // Two loads started; the first one's replies were dropped, so each later request went out once.
    EXPECT_EQ(requestsTo("GET", "/1.0/getIdcardSwith").size(), 2);
    EXPECT_EQ(requestsTo("GET", "/1.0/arrears").size(), 1);
    // Three month groups come from the sample arrears, drawn once rather than twice.
    EXPECT_EQ(feeHome->items().size(), 3);
    EXPECT_TRUE(shows("待缴费金额 ：336.75元"));
}

TEST_F(FeeHomeTest, PickedAddressIsNotReloadedOnReturn)
{
    // The flag is cleared for opening and then set again before the address is picked, so the
    // check below shows that the pick itself clears it.
    delegate->setIsRefashRequest(false);
    PropertyManagementFeeViewController *feeHome = openHome();
    ASSERT_TRUE(homeDrawn(feeHome));
    // As the address list answers: the second sample address, whose owner check failed.
    delegate->setIsRefashRequest(true);
    QJsonObject second{{"id", "5102"},
                       {"community_id", "1001"},
                       {"communityName", "翠湖花园"},
                       {"build", "2栋"},
                       {"build_id", "3002"},
                       {"room", "201"},
                       {"room_id", "4003"},
                       {"skyvane_id", "SK1001"},
                       {"regions", rows(R"([{"name": "广东省"}, {"name": "广州市"}])")}};
    // Picking an address whose owner check failed clears the refresh flag and shows the reset form
    // with that address's room.
    EXPECT_TRUE(feeHome->selectedParkingAddressCell(second));
    EXPECT_FALSE(delegate->getisRefashRequest());
    ASSERT_TRUE(shows("重置缴费地址"));
    EXPECT_EQ(feeHome->form()->roomTextField()->text(), "201");
    const int switches = requestsTo("GET", "/1.0/getIdcardSwith").size();
    // Coming back into view does not load the first address again.
    navigation->pushViewController(new pf::ViewController, false);
    settle();
    navigation->popViewController(false);
    settle();
    // The switch count is unchanged, so the return started no new load.
    EXPECT_EQ(requestsTo("GET", "/1.0/getIdcardSwith").size(), switches);
    EXPECT_TRUE(shows("重置缴费地址"));
}
