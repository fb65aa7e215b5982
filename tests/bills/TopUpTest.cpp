// The phone top-up against the local server: the number rule and `reset:`, the face values, the
// red-packet cap on the price, the order form and the top-up's row of the channel road.
#include "app/bills/MobileVoucherView.h"
#include "app/bills/VoucherCenterViewController.h"
#include "app/cashier/result/PaySucceViewController.h"
#include "app/cashier/tenpay/TenpayPage.h"
#include "platform/device/StandInUnionPayScreen.h"
#include "platform/foundation/SettingsStore.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Toolbar.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/KeyboardLook.h"

#include <QDir>

namespace {

// Stands in for the Tenpay page, keeping what it was handed.
class TopUpTenpayPage : public pf::ViewController {
    Q_OBJECT
    Q_PROPERTY(int payType MEMBER payType)
    Q_PROPERTY(QString SN MEMBER SN)
    Q_PROPERTY(QString strType MEMBER strType)
    Q_PROPERTY(QString countPayStr MEMBER countPayStr)
public:
    // The Q_PROPERTY MEMBER declarations let the test read these fields by name through property()
    // once the page is reached as a plain pf::ViewController; they hold whatever the app set on
    // the page before showing it.
    int payType = 0;
    QString SN;
    QString strType;
    QString countPayStr;
};

class TopUpTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // A non-empty load error stops SetUp here, before any login is tried, and prints the
        // error.
        const server::SampleLoad load = server.loadSamples(QStringLiteral(HALVIO_SAMPLE_DIR));
        ASSERT_TRUE(load.error.isEmpty()) << load.error.toStdString();
        logInOnServer();
        // open() presents its navigation controller over this root, so a root must exist before
        // any test runs.
        delegate->window()->setRootViewController(new pf::ViewController);
        delegate->window()->makeKeyAndVisible();
        pf::ScreenRegistry::shared().add<TopUpTenpayPage>(TenpayPage::kScreen, false);
        pf::SettingsStore::standard().setValue(pf::StandInUnionPayPlugin::kGatewaySetting,
                                               QString(server.baseUrl() + "/unionpay/gateway"));
    }
    void TearDown() override
    {
        pf::ScreenRegistry::shared().remove(TenpayPage::kScreen);
        // Advancing the test clock first lets whatever still waits on it run while the window and
        // server are still in place.
        clock->advance(10);
        ShellFixture::TearDown();
    }
    // Registers the answers for the top-up switch and the red-packet balance. Calling it again
    // during a test, as the switch-off test does before paying, changes what the next fetch of the
    // switch gets.
    void answerSwitch(const QString &verify, const QString &balance = "500")
    {
        server.on("GET", "/1.0/getTelRechargeSwitch",
                  server::ApiReply::json(QJsonObject{{"result", 0}, {"verify", verify}}));
        server.on("GET", "/1.0/customerBalance",
                  server::ApiReply::json(QJsonObject{{"result", 0}, {"balance", balance}}));
    }
    // On every poll the fake clock moves half a second before `done` is checked, so timer-driven
    // steps advance while waitFor polls; the result is false if `done` never turned true.
    bool settle(const std::function<bool()> &done)
    {
        return testsupport::waitFor([&] {
            clock->advance(0.5);
            return done();
        });
    }
    // Starts again on a screen `height` points high.
    void startAt(qreal height)
    {
        // The height is set before the delegate is rebuilt so the new window and the screens it
        // lays out use it; replacing the unique_ptr drops the previous delegate.
        pf::Screen::setHeight(height);
        delegate = std::make_unique<PVAppDelegate>(*devices);
        delegate->window()->setRootViewController(new pf::ViewController);
        delegate->window()->makeKeyAndVisible();
    }
    // Each call builds a fresh navigation controller with its bar hidden, presents it over the
    // root and pushes a new voucher screen. Tests dismiss the presented controller before calling
    // it again.
    VoucherCenterViewController *open()
    {
        auto *screen = new VoucherCenterViewController;
        navigation = new pf::NavigationController(new pf::ViewController);
        navigation->setNavigationBarHidden(true);
        delegate->window()->rootViewController()->presentViewController(navigation, false);
        navigation->pushViewController(screen, false);
        EXPECT_TRUE(settle([&] {
            // The form counts as ready only once its six face-value buttons exist; until then the
            // form may be null.
            return screen->mobileVoucherView() && screen->mobileVoucherView()->faceButtons().size() == 6;
        }));
        return screen;
    }
    // Types the number and taps the face value titled `face`; waits for the details.
    void choose(VoucherCenterViewController *screen, const QString &number, const QString &face)
    {
        MobileVoucherView *form = screen->mobileVoucherView();
        driver().typeText(form->textFieldPhone(), number);
        // tapText taps the face-value button whose title is `face`; the number must already be in
        // the field, since an invalid one shows an alert instead of loading details.
        driver().tapText(face);
        // The panel holding the price, red-packet field, channel list and pay button exists only
        // once the details have come back.
        EXPECT_TRUE(settle([&] { return form->panel() != nullptr; }));
    }
    // Matches on path alone, for any method, and keeps the server's recorded order, so first() and
    // last() are the earliest and latest request.
    QList<server::RecordedRequest> requestsTo(const QString &path) const
    {
        QList<server::RecordedRequest> found;
        for (const server::RecordedRequest &request : server.requests()) {
            if (request.path == path)
                found << request;
        }
        return found;
    }
    void screenshot(const QString &name)
    {
        // One second on the clock lets running animations finish before the capture.
        clock->advance(1);
        // mkpath creates the directory, with any parents, if it is not there yet.
        QDir().mkpath(HALVIO_BILLS_SCREENS_DIR);
        EXPECT_TRUE(driver().saveScreenshot(QStringLiteral(HALVIO_BILLS_SCREENS_DIR "/") + name + ".png"));
    }
    // Scrolls the form to its end, where the pay button is, and taps it.
    void tapPay(VoucherCenterViewController *screen)
    {
        pf::ScrollView *scroll = screen->scrollView();
        // The end offset is content height minus frame height, clamped at zero: content 700 in a
        // 480 frame gives 220; content 400 gives 0, so no scroll.
        const qreal end = std::max<qreal>(0, scroll->contentSize().height() - scroll->frame().height());
        scroll->setContentOffset(QPointF(0, end), false);
        clock->advance(1); // the keyboard and the slide are gone
        EXPECT_TRUE(driver().tap(screen->mobileVoucherView()->panel()->btnPay()));
    }
    void chooseChannel(MobileVoucherView *form, const QString &code)
    {
        // Selection goes through the panel's own didSelectRowAtIndexPath, as a tap on the row
        // would. A code no row has selects nothing; if several rows share it, each is selected in
        // turn.
        const QJsonArray &channels = form->panel()->arrPayWay();
        for (int row = 0; row < channels.size(); ++row) {
            if (channels.at(row).toObject().value("code").toString() == code)
                form->panel()->didSelectRowAtIndexPath(form->panel()->payTable(),
                                                       pf::IndexPath::forRow(row, 0));
        }
    }

    // Set by open(); null until a test opens the screen.
    pf::NavigationController *navigation = nullptr;
};

} // namespace

TEST(TopUpRules, NumberPatternAndReset)
{
    // Pairs of number and expected verdict: "154" is refused where "155" passes, ten and twelve
    // digits fail, a "12" start fails, and the comma form is expected to pass.
    const std::pair<QString, bool> numbers[] = {
        {"13800138000", true}, {"15500000000", true}, {"15400000000", false}, {"18,12345678", true},
        {"18912345678", true}, {"1380013800", false}, {"12800138000", false}, {"138001380001", false},
    };
    for (const auto &[number, valid] : numbers)
        EXPECT_EQ(MobileVoucherView::isValidateMobile(number), valid) << number.toStdString();
    // An eleven-character number loses its last character; a shorter one comes back as it was.
    EXPECT_EQ(MobileVoucherView::resetNumber("13800138000"), "1380013800");
    EXPECT_EQ(MobileVoucherView::resetNumber("138001"), "138001");
}

TEST_F(TopUpTest, FaceValuesThreeToALineAndAnEditDropsTheChoice)
{
    answerSwitch("off");
    VoucherCenterViewController *screen = open();
    MobileVoucherView *form = screen->mobileVoucherView();
    screenshot("topup-form");
    for (int i = 0; i < form->faceButtons().size(); ++i) {
        // Three buttons to a row: x = 10 + 100·(i % 3), y = 60 + 40·(i / 3), each 90 by 35. For i
        // = 4: x 110, y 100. Tags run 11 to 16.
        EXPECT_EQ(form->faceButtons().at(i)->frame(), QRectF(10 + 100 * (i % 3), 60 + 40 * (i / 3), 90, 35));
        EXPECT_EQ(form->faceButtons().at(i)->tag(), 11 + i);
    }
    // The second row ends at 100 + 35 = 135, which is the face view's height.
    EXPECT_EQ(form->viewFace()->frame().height(), 135);

    // An invalid number: the alert, no request.
    driver().typeText(form->textFieldPhone(), "1540000000");
    // Cleared just before the tap, so an empty mobInfo list shows that this tap alone sent
    // nothing.
    server.clearRequests();
    driver().tapText("50");
    clock->advance(1);
    EXPECT_TRUE(driver().visibleTexts().contains(MobileVoucherView::kInvalidNumber));
    EXPECT_TRUE(requestsTo("/1.0/mobInfo").isEmpty());
    driver().tapText("确定");
    // Waits the window's settle time so the alert has finished closing before the field is reused.
    clock->advance(pf::Window::kSettleDuration); // the alert closes

    // typeText adds to what is already there, so the invalid number is cleared first.
    form->textFieldPhone()->setText("");
    choose(screen, "13800138000", "50");
    EXPECT_EQ(form->faceValue, "50");
    // The price charged for face value 50 is 49.80, not 50.
    EXPECT_EQ(form->strPrice, "49.80");
    EXPECT_TRUE(driver().visibleTexts().contains("归属地 : 广东 广州 移动"));
    screenshot("topup-face-value");
    // Tapping the chosen face value again asks nothing.
    const qsizetype asked = requestsTo("/1.0/mobInfo").size();
    driver().tapText("50");
    clock->advance(1);
    EXPECT_EQ(requestsTo("/1.0/mobInfo").size(), asked);
    // Typing one more character keeps eleven: the first ten and the new one; the choice goes.
    driver().typeText(form->textFieldPhone(), "9");
    EXPECT_EQ(form->textFieldPhone()->text(), "13800138009");
    EXPECT_EQ(form->selectIndex, 0);
    EXPECT_EQ(form->panel(), nullptr);
}

TEST_F(TopUpTest, TheRedPacketIsCappedAtThePrice)
{
    // Balance answered by the server, amount typed as red packet (empty for none), the field's
    // text once editing ends, the total left to pay, and whether the channel list is hidden.
    struct Case {
        QString balance;
        QString entry;
        QString field;
        QString sum;
        bool channelsHidden;
    };
    // With balance 100, 60 is capped at the price 49.80, leaving 0.00 to pay and no channel to
    // choose. With balance 20, 30 is capped at 20.00, leaving 29.80. Typing 5 stays under both
    // caps and is kept as typed, leaving 44.80.
    const Case cases[] = {
        {"0", "", "0.00", "49.80", false},
        {"100", "60", "49.80", "0.00", true},
        {"20", "30", "20.00", "29.80", false},
        {"20", "5", "5", "44.80", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.balance.toStdString() + " / " + c.entry.toStdString());
        answerSwitch("on", c.balance);
        VoucherCenterViewController *screen = open();
        MobileVoucherView *form = screen->mobileVoucherView();
        choose(screen, "13800138000", "50");
        if (!c.entry.isEmpty())
            driver().typeText(form->panel()->textPay(), c.entry);
        // The field and total are checked only after the keyboard is dismissed and a second has
        // passed.
        form->resignKeyboard();
        clock->advance(1);
        EXPECT_EQ(form->panel()->textPay()->text(), c.field);
        EXPECT_EQ(form->strSumPay, c.sum);
        EXPECT_EQ(form->panel()->viewPayWay()->isHidden(), c.channelsHidden);
        EXPECT_EQ(form->panel()->sumPayLabel()->text(), "合计：" + c.sum + "元");
        // Dismissing the presented navigation controller leaves the root bare for the next case's
        // open().
        delegate->window()->rootViewController()->dismissViewController(false);
        clock->advance(1);
    }
}

// The red-packet field rises just above the keyboard's "完成" bar and stays below the title bar, whose
// back arrow still takes a tap; "完成" puts every frame back. On both screen heights.
TEST_F(TopUpTest, TheRedPacketFieldRisesAboveTheKeyboardUnderTheTitleBarAndComesBack)
{
    // startAt rebuilds the delegate on each pass, so the second height starts from a new window.
    for (const qreal height : {480.0, 568.0}) {
        SCOPED_TRACE(height);
        startAt(height);
        answerSwitch("on", "100");
        VoucherCenterViewController *screen = open();
        MobileVoucherView *form = screen->mobileVoucherView();
        choose(screen, "13800138000", "50");
        clock->advance(1);
        pf::TextField *field = form->panel()->textPay();
        auto *bar = dynamic_cast<pf::Toolbar *>(field->inputAccessoryView());
        ASSERT_NE(bar, nullptr);
        // Captures the frames of the title bar, scroll view and form at rest, for the lifted and
        // restored checks below.
        const keyboardlook::FormAtRest atRest(screen->barView(), screen->scrollView(), form);

        ASSERT_TRUE(driver().tap(field));
        // 5 is below both the balance of 100 and the price of 49.80, so the field still reads 5
        // after "完成".
        ASSERT_TRUE(driver().typeText(field, "5"));
        clock->advance(1);
        atRest.expectLifted(field, bar);

        ASSERT_TRUE(driver().tapText("完成"));
        clock->advance(1);
        EXPECT_FALSE(field->isEditing());
        atRest.expectBack();
        EXPECT_EQ(field->text(), "5");
        delegate->window()->rootViewController()->dismissViewController(false);
        clock->advance(1);
    }
}

TEST_F(TopUpTest, TheOrderFormAndTheTenpayRow)
{
    answerSwitch("off");
    VoucherCenterViewController *screen = open();
    MobileVoucherView *form = screen->mobileVoucherView();
    choose(screen, "13800138000", "50");
    chooseChannel(form, "tenpayWap");
    QStringList keys;
    // orderForm() yields key-value pairs in order; the expected list checks their order as well as
    // the twelve names.
    for (const auto &[key, value] : form->orderForm())
        keys << key;
    EXPECT_EQ(keys,
              (QStringList{"type", "cardid", "cardNum", "gameUserId", "gameArea", "gameSrv", "facevalue",
                           "incomePrice", "bank_pay", "red_packet_pay", "payment_id", "note"}));
    // Cleared so the single-order check counts only requests sent by the taps below.
    server.clearRequests();
    tapPay(screen);
    // A second tap while the order is on its way makes no second order.
    driver().tap(form->panel()->btnPay());
    ASSERT_TRUE(
        settle([&] { return qobject_cast<TopUpTenpayPage *>(navigation->topViewController()) != nullptr; }));
    ASSERT_EQ(requestsTo("/1.0/recharge").size(), 1);
    const server::RecordedRequest order = requestsTo("/1.0/recharge").first();
    // With the switch off, the whole price goes to the bank and the red packet is 0.00; gameUserId
    // carries the phone number.
    EXPECT_EQ(order.formValue("incomePrice"), "49.80");
    EXPECT_EQ(order.formValue("bank_pay"), "49.80");
    EXPECT_EQ(order.formValue("red_packet_pay"), "0.00");
    EXPECT_EQ(order.formValue("gameUserId"), "13800138000");
    pf::ViewController *page = navigation->topViewController();
    // The page is handed payType 5, strType "2", the face value "50" as countPayStr, and the
    // order's SN, which starts with "CZ" and matches the one the screen kept.
    EXPECT_EQ(page->property("payType").toInt(), 5);
    EXPECT_EQ(page->property("strType").toString(), "2");
    EXPECT_EQ(page->property("countPayStr").toString(), "50");
    EXPECT_TRUE(page->property("SN").toString().startsWith("CZ"));
    EXPECT_EQ(page->property("SN").toString(), screen->sn);
}

TEST_F(TopUpTest, UnionPayAndRedPacketsCoveringOpenTheResultPage)
{
    {
        SCOPED_TRACE("UnionPay");
        answerSwitch("off");
        VoucherCenterViewController *screen = open();
        choose(screen, "13800138000", "50");
        chooseChannel(screen->mobileVoucherView(), "unionpay");
        tapPay(screen);
        ASSERT_TRUE(settle([&] {
            return dynamic_cast<pf::StandInUnionPayScreen *>(navigation->topViewController()) != nullptr;
        }));
        navigation->popToViewController(screen, false);
        devices->unionPay.answer("<upomp><respCode>0000</respCode></upomp>");
        clock->advance(1);
        auto *result = qobject_cast<PaySucceViewController *>(navigation->topViewController());
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->strType, "2");
        EXPECT_EQ(result->model, 0);
        delegate->window()->rootViewController()->dismissViewController(false);
        clock->advance(1);
    }
    {
        SCOPED_TRACE("covered");
        answerSwitch("on", "100");
        VoucherCenterViewController *screen = open();
        MobileVoucherView *form = screen->mobileVoucherView();
        choose(screen, "13800138000", "50");
        // 60 from a balance of 100 covers the 49.80 price, so no bank payment is made and the
        // result page opens with model 1.
        driver().typeText(form->panel()->textPay(), "60");
        form->resignKeyboard();
        tapPay(screen);
        ASSERT_TRUE(settle([&] {
            return qobject_cast<PaySucceViewController *>(navigation->topViewController()) != nullptr;
        }));
        EXPECT_EQ(qobject_cast<PaySucceViewController *>(navigation->topViewController())->model, 1);
        EXPECT_EQ(requestsTo("/1.0/recharge").last().formValue("bank_pay"), "0.00");
    }
}

TEST_F(TopUpTest, ASwitchTurnedOffRefusesOnlyARedPacketAboveZero)
{
    // Each pair is the balance and whether paying is expected to be refused once the switch turns
    // off.
    for (const auto &[balance, refused] : {std::pair<QString, bool>{"0", false}, {"100", true}}) {
        SCOPED_TRACE(balance.toStdString());
        answerSwitch("on", balance);
        VoucherCenterViewController *screen = open();
        MobileVoucherView *form = screen->mobileVoucherView();
        choose(screen, "13800138000", "50");
        chooseChannel(form, "tenpayWap");
        // A red packet is typed only when there is balance; with 0 the order goes through despite
        // the switch.
        if (balance != "0")
            driver().typeText(form->panel()->textPay(), "10");
        form->resignKeyboard();
        // The switch is turned off after the amount is entered, so only the check made on paying
        // sees it off.
        answerSwitch("off", balance);
        server.clearRequests();
        tapPay(screen);
        if (refused) {
            // The refusal closes the screen without an order.
            ASSERT_TRUE(settle([&] { return navigation->topViewController() != screen; }));
            EXPECT_TRUE(requestsTo("/1.0/recharge").isEmpty());
        } else {
            EXPECT_TRUE(settle([&] { return !requestsTo("/1.0/recharge").isEmpty(); }));
        }
        delegate->window()->rootViewController()->dismissViewController(false);
        clock->advance(1);
    }
}

TEST_F(TopUpTest, TheRuleLinkOpensNothingUntilItsScreenIsRegistered)
{
    // Another test of this binary may have registered the bills screens, the rule page among them.
    pf::ScreenRegistry::shared().remove("RedBagExplainViewController");
    answerSwitch("on", "5");
    VoucherCenterViewController *screen = open();
    choose(screen, "13800138000", "50");
    driver().tapText("如何获取红包？");
    clock->advance(1);
    // Unregistered, the link pushes nothing and the voucher screen stays on top.
    EXPECT_EQ(navigation->topViewController(), screen);
}

#include "TopUpTest.moc"
