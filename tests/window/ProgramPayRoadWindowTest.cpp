// Web pages in the program itself: the built halvio program and the built halvio-server, each its own
// process, the program's window driven by the pointer and the keyboard through the X server and looked at
// on the screen's pixels, everything on the real clock. The neighbourhood tab's page (its bottom edge
// under the tab bar) and the Tenpay quick-pay gateway's page must show in the window as the resident
// reaches them, with nothing else (a resize) repainting the window.
#include "tests/support/ServerProgram.h"
#include "tests/window/AppProgram.h"
#include "tests/window/WindowFixture.h"

#include <QDir>

namespace {

const QString kProgramKey = QStringLiteral("123456");
const QString kProgramSecret = QStringLiteral("abcdEFGH12345678");
// The gateway page's "确认支付" button.
const QColor kGatewayButtonColour(0xFF, 0x66, 0x00);

// How many pixels of the gateway's button show in the top of the page, under the navigation bar.
int gatewayButtonPixels(const QImage &picture)
{
    return windowtest::countColour(picture, QRect(0, 64, 320, 200), kGatewayButtonColour).inside;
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

// Keeps the window's picture where the build keeps the window tests' pictures.
void keepPicture(const QImage &picture, const char *what)
{
    QDir().mkpath(HALVIO_APP_SCREENS_DIR);
    picture.save(QStringLiteral(HALVIO_APP_SCREENS_DIR "/program-%1.png").arg(QLatin1String(what)));
}

TEST(ProgramPayRoadWindowTest, TheNeighbourPageAndTheQuickPayGatewayShowInTheProgramsWindow)
{
    SKIP_WITHOUT_WINDOW_DISPLAY();
    if (!AppProgram::canDrive())
        GTEST_SKIP() << "no xdotool to drive the program's window (tools/deps.sh installs it)";
    ServerProgram server;
    const QString origin = server.startWithStateOfItsOwn(kProgramKey, kProgramSecret);
    ASSERT_FALSE(origin.isEmpty()) << server.output().toStdString();
    AppProgram app;
    ASSERT_TRUE(app.start(origin, kProgramKey, kProgramSecret)) << app.output().toStdString();
    ASSERT_TRUE(app.still());

    // One step of the resident's: what is done (places in points), then the window changes and settles.
    const auto step = [&](const char *what, const std::function<void()> &act) {
        const QImage before = app.picture();
        act();
        const bool settled = app.changedAndStill(before);
        if (!settled)
            keepPicture(app.picture(), what);
        return settled;
    };
    // The four pages of the introduction, swiped away.
    for (int page = 0; page < 4; ++page)
        ASSERT_TRUE(step("introduction", [&] { app.swipe(280, 300, 40, 300); }));
    ASSERT_TRUE(step("mobile-number", [&] {
        app.tap(160, 160);
        app.type(QStringLiteral("13800138000"));
    }));
    ASSERT_TRUE(step("password", [&] {
        app.tap(160, 213);
        app.type(QStringLiteral("demo1234"));
    }));
    ASSERT_TRUE(step("log-in", [&] { app.tap(160, 312); }));

    // 邻里: the neighbourhood's page, its text on the screen.
    ASSERT_TRUE(step("neighbour-tab", [&] { app.tap(98, 548); }));
    const bool neighbourShown =
        testsupport::waitFor([&] { return darkPagePixels(app.picture()) > 300; }, 20000);
    if (!neighbourShown)
        keepPicture(app.picture(), "neighbour");
    EXPECT_TRUE(neighbourShown) << "the neighbourhood's page does not show";
    ASSERT_TRUE(app.still()); // the page's load bar fades
    ASSERT_TRUE(step("home-tab", [&] { app.tap(35, 548); }));

    ASSERT_TRUE(step("fees", [&] { app.tap(120, 370); }));          // E缴费
    ASSERT_TRUE(step("property-fees", [&] { app.tap(160, 115); })); // 缴往期物业费
    ASSERT_TRUE(step("pay-now", [&] { app.tap(265, 288); }));       // 立即缴费
    ASSERT_TRUE(step("month", [&] { app.tap(32, 148); }));          // 2014-03
    ASSERT_TRUE(step("to-channels", [&] { app.swipe(160, 480, 160, 150); }));
    ASSERT_TRUE(step("tenpay", [&] { app.tap(44, 226); })); // 财付通
    ASSERT_TRUE(step("order", [&] { app.tap(235, 522); })); // 付款
    ASSERT_EQ(gatewayButtonPixels(app.picture()), 0);

    // 确认支付: the order is made and "财付通快捷支付" opens the gateway's page, which is still there once
    // the window holds still.
    ASSERT_TRUE(step("gateway", [&] { app.tap(160, 447); }));
    const QImage picture = app.picture();
    const bool shown = gatewayButtonPixels(picture) > 1000;
    if (!shown)
        keepPicture(picture, "gateway");
    EXPECT_TRUE(shown) << "the gateway's page does not show; the window's picture is in "
                       << HALVIO_APP_SCREENS_DIR;
}

} // namespace
