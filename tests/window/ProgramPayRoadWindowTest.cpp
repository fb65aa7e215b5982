// Web pages in the program itself: the built halvio program and the built halvio-server, each its own
// process, the program's window driven by the pointer and the keyboard through the X server and looked at
// on the screen's pixels, everything on the real clock. The neighbourhood tab's page (its bottom edge
// under the tab bar) and the Tenpay quick-pay gateway's page must show in the window as the resident
// reaches them, with nothing else (a resize) repainting the window.
#include "tests/support/ServerProgram.h"
#include "tests/window/AppProgram.h"
#include "tests/window/WindowFixture.h"

#include <QDir>
#include <iostream>

namespace {

const QString kProgramKey = QStringLiteral("123456");
const QString kProgramSecret = QStringLiteral("abcdEFGH12345678");
// A mark of a screen: at least `atLeast` pixels of `colour` in `area` (points, the window's top left at
// 0,0), as the screen shows them once it is in place.
struct Mark {
    QRect area;
    QColor colour;
    int atLeast;
};

// Whether a picture shows every one of `marks`.
std::function<bool(const QImage &)> showing(std::vector<Mark> marks)
{
    return [marks = std::move(marks)](const QImage &picture) {
        return std::all_of(marks.begin(), marks.end(), [&](const Mark &mark) {
            return windowtest::countColour(picture, mark.area, mark.colour).inside >= mark.atLeast;
        });
    };
}

// The orange of the app's pay buttons and ticks, and of the gateway page's "确认支付".
const QColor kOrange(0xFF, 0x66, 0x00);
const QColor kButtonGrey(0x99, 0x99, 0x99);
const QColor kBlack(0, 0, 0);
// The log-in screen, its 登录 button grey until the number and the password are given.
const Mark kLogInGrey{QRect(25, 297, 270, 30), kButtonGrey, 7000};
const Mark kLogInPurple{QRect(25, 297, 270, 30), QColor(0x54, 0x1B, 0x86), 7000};
const Mark kNumberTyped{QRect(25, 150, 170, 24), kBlack, 90};
// The home: the E缴费 item's icon and the tab bar's 邻里 icon.
const Mark kFeesItem{QRect(100, 330, 40, 40), QColor(0x3C, 0x13, 0x60), 700};
const Mark kNeighbourTabIcon{QRect(86, 528, 24, 24), kButtonGrey, 200};
const Mark kHomeTabIcon{QRect(23, 528, 24, 24), kButtonGrey, 180};
const Mark kNeighbourTitle{QRect(130, 25, 60, 30), kBlack, 250};
// E缴费: the 往 icon of 缴往期物业费.
const Mark kPastFeesRow{QRect(5, 60, 40, 40), QColor(0xE6, 0x7E, 0x22), 220};
// 缴历史物业费 with its arrears loaded: the orange 立即缴费.
const Mark kPayNow{QRect(235, 278, 60, 20), kOrange, 70};
// 订单确认 with its months loaded: the text of 2014-03, then its tick.
const Mark kFirstMonth{QRect(40, 140, 80, 20), kBlack, 70};
const Mark kFirstMonthTicked{QRect(19, 135, 26, 26), kOrange, 520};
// The channels at the page's end: 财付通's blue bar, then its tick; the confirmation's 确认支付.
const Mark kTenpayChannel{QRect(60, 211, 200, 30), QColor(0x2E, 0x6D, 0xA4), 5000};
const Mark kTenpayTicked{QRect(31, 213, 26, 26), kOrange, 480};
const Mark kConfirmPay{QRect(10, 432, 300, 30), kOrange, 8000};

// How many pixels of the gateway's button show in the top of the page, under the navigation bar.
int gatewayButtonPixels(const QImage &picture)
{
    return windowtest::countColour(picture, QRect(0, 64, 320, 200), kOrange).inside;
}

// How many pixels of the page area under the navigation bar are dark, as a page's text is.
int darkPagePixels(const QImage &picture)
{
    int dark = 0;
    for (int y = 70; y < 500; ++y) {
        for (int x = 0; x < 320; ++x) {
            const QRgb pixel = picture.pixel(x, y);
            dark += qRed(pixel) < 80 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
        }
    }
    return dark;
}

// Whether the window shows anything at all: most of a screen of the app is not black, while a window
// not drawn yet is.
bool drawn(const QImage &picture)
{
    return windowtest::countColour(picture, picture.rect(), kBlack).inside <
           picture.width() * picture.height() / 2;
}

// Keeps the window's picture where the build keeps the window tests' pictures.
void keepPicture(const QImage &picture, const char *what)
{
    QDir().mkpath(HALVIO_APP_SCREENS_DIR);
    picture.save(QStringLiteral(HALVIO_APP_SCREENS_DIR "/program-%1.png").arg(QLatin1String(what)));
}

// The built server program with a state of its own and the built program against it, in a window of the
// test's X server.
class ProgramPayRoadWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_WINDOW_DISPLAY();
        if (!AppProgram::canDrive())
            GTEST_SKIP() << "no xdotool to drive the program's window (tools/deps.sh installs it)";
        origin = server.startWithStateOfItsOwn(kProgramKey, kProgramSecret);
        ASSERT_FALSE(origin.isEmpty()) << server.output().toStdString();
        ASSERT_TRUE(app.start(origin, kProgramKey, kProgramSecret)) << app.output().toStdString();
    }

    void TearDown() override
    {
        // A step that did not come may be the program's own end: the end of its output says why.
        if (HasFailure()) {
            const QByteArray output = app.output();
            std::cerr << "the program " << (app.running() ? "still runs" : "has ended")
                      << "; the end of its output:\n"
                      << output.right(6000).toStdString() << std::endl;
        }
    }

    // One step of the resident's: what is done (places in points), then what it brings on the screen,
    // waited for up to a deadline as the answer to what was done; the window's picture is kept when it
    // does not come.
    bool step(const char *what, const std::function<void()> &act,
              const std::function<bool(const QImage &)> &shown)
    {
        const QImage before = app.picture();
        act();
        const bool came = app.waitForAnswer(before, shown);
        if (!came)
            keepPicture(app.picture(), what);
        return came;
    }
    bool logIn();

    ServerProgram server;
    QString origin;
    AppProgram app;
};

// Swipes the introduction away and logs in as the sample resident; false when a step did not come.
bool ProgramPayRoadWindowTest::logIn()
{
    // Each page of the introduction swiped once the window shows it and it has come to rest, as a
    // resident waits for it, the last one past its end: then the log-in shows.
    constexpr int kIntroductionPages = 4;
    for (int page = 1; page <= kIntroductionPages; ++page) {
        if (!app.waitUntilShown(drawn) || !app.waitUntilStill()) {
            keepPicture(app.picture(), "introduction");
            ADD_FAILURE() << "page " << page << " of the introduction is not shown or does not come to rest";
            return false;
        }
        const QImage before = app.picture();
        app.swipe(280, 300, 40, 300);
        if (!app.changedFrom(before)) {
            keepPicture(app.picture(), "introduction");
            ADD_FAILURE() << "page " << page << " of the introduction does not move under the swipe";
            return false;
        }
    }
    if (!app.waitUntilShown(showing({kLogInGrey}))) {
        keepPicture(app.picture(), "introduction");
        ADD_FAILURE() << "the log-in does not show after the introduction";
        return false;
    }
    if (!step(
            "mobile-number",
            [&] {
                app.tap(160, 160);
                app.type(QStringLiteral("13800138000"));
            },
            showing({kNumberTyped})))
        return false;
    if (!step(
            "password",
            [&] {
                app.tap(160, 213);
                app.type(QStringLiteral("demo1234"));
            },
            showing({kLogInPurple})))
        return false;
    return step(
        "log-in", [&] { app.tap(160, 312); }, showing({kFeesItem, kNeighbourTabIcon}));
}

TEST_F(ProgramPayRoadWindowTest, TheNeighbourPageAndTheQuickPayGatewayShowInTheProgramsWindow)
{

    ASSERT_TRUE(logIn());

    // 邻里: the neighbourhood's page, its text on the screen.
    const bool neighbourShown = step(
        "neighbour", [&] { app.tap(98, 548); },
        [](const QImage &picture) {
            return showing({kNeighbourTitle, kHomeTabIcon})(picture) && darkPagePixels(picture) > 300;
        });
    EXPECT_TRUE(neighbourShown) << "the neighbourhood's page does not show";
    ASSERT_TRUE(step(
        "home-tab", [&] { app.tap(35, 548); }, showing({kFeesItem})));

    ASSERT_TRUE(step(
        "fees", [&] { app.tap(120, 370); }, showing({kPastFeesRow}))); // E缴费
    ASSERT_TRUE(step(
        "property-fees", [&] { app.tap(160, 115); }, showing({kPayNow}))); // 缴往期物业费
    ASSERT_TRUE(step(
        "pay-now", [&] { app.tap(265, 288); }, showing({kFirstMonth}))); // 立即缴费
    ASSERT_TRUE(step(
        "month", [&] { app.tap(32, 148); }, showing({kFirstMonthTicked}))); // 2014-03
    // Dragged up further than the page goes, so that it rests at its end whether or not it flies on
    // after the finger (a busy program may see too few of the finger's moves to fling).
    ASSERT_TRUE(step(
        "to-channels", [&] { app.swipe(160, 500, 160, 70); }, showing({kTenpayChannel})));
    ASSERT_TRUE(step(
        "tenpay", [&] { app.tap(44, 226); }, showing({kTenpayTicked}))); // 财付通
    ASSERT_TRUE(step(
        "order", [&] { app.tap(235, 522); }, showing({kConfirmPay}))); // 付款
    ASSERT_EQ(gatewayButtonPixels(app.picture()), 0);

    // 确认支付: the order is made and "财付通快捷支付" opens the gateway's page, whose pay button shows.
    const bool shown = step(
        "gateway", [&] { app.tap(160, 447); },
        [](const QImage &picture) { return gatewayButtonPixels(picture) > 1000; });
    EXPECT_TRUE(shown) << "the gateway's page does not show; the window's picture is in "
                       << HALVIO_APP_SCREENS_DIR;
}

// The payment records (我 → 订单记录 → 缴费记录): a load-more made after the server program stopped says
// the failure and keeps the rows drawn, with no spinner left once the message has gone.
TEST_F(ProgramPayRoadWindowTest, AFailedLoadMoreOfThePaymentRecordsSaysSoAndKeepsTheRows)
{
    ASSERT_TRUE(logIn());

    // 我's blue 单 icon of 订单记录, then the purple icon of 缴费记录; the rows' 付 icons, the failure's dark
    // message box, the load-more panel's grey.
    const Mark unpaidIcons{QRect(10, 70, 50, 430), kOrange, 300};
    const Mark failureBox{QRect(150, 220, 100, 70), QColor(0x33, 0x33, 0x33), 3000};
    const auto rowsDrawn = [&](const QImage &picture) {
        return showing({unpaidIcons})(picture) && darkPagePixels(picture) > 2000;
    };
    ASSERT_TRUE(step(
        "me", [&] { app.tap(285, 548); },
        showing({{QRect(0, 250, 320, 50), QColor(0x2E, 0x6D, 0xA4), 250}})));
    ASSERT_TRUE(step(
        "order-records", [&] { app.tap(160, 278); },
        showing({{QRect(0, 64, 320, 50), QColor(0x54, 0x1B, 0x86), 400}})));
    ASSERT_TRUE(step(
        "payment-records", [&] { app.tap(160, 90); }, rowsDrawn));

    server.stop();
    ASSERT_TRUE(step(
        "load-more-failed", [&] { app.swipe(160, 500, 160, 100); },
        [&](const QImage &picture) { return showing({failureBox})(picture) && rowsDrawn(picture); }));
    const bool settled = step(
        "after-failure", [] {},
        [&](const QImage &picture) {
            const int panelText =
                windowtest::countColour(picture, QRect(0, 64, 320, 440), QColor(87, 108, 137)).inside;
            return !showing({failureBox})(picture) && rowsDrawn(picture) && panelText < 30;
        });
    EXPECT_TRUE(settled) << "the rows or a spinner after the failure; the picture is in "
                         << HALVIO_APP_SCREENS_DIR;
}

} // namespace
