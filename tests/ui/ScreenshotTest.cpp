/*
 * Builds a login form on a Window under a virtual scheduler, types a phone number into the first
 * field and renders the window offscreen through TestDriver. Shots come out at scale two, so point
 * (x, y) lands on pixel (2x, 2y). The checks sample known fill colors and count pixels that differ
 * from the background where text should be drawn. The image is also saved next to the test binary.
 */
#include "platform/foundation/VirtualScheduler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace pf;

namespace {

QString shotPath(const QString &name)
{
    // Files go into a screenshots folder under the directory of the running executable.
    return QCoreApplication::applicationDirPath() + "/screenshots/" + name;
}

// Counts pixels in area that differ from background, with both edges included because QRect's
// right and bottom are inclusive; it shows text was drawn without matching exact glyphs.
int inkIn(const QImage &image, const QRect &area, QRgb background)
{
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            ink += image.pixel(x, y) != background;
    }
    return ink;
}

} // namespace

TEST(Screenshot, LoginFormRendersAtScaleTwoWithoutADisplay)
{
    ScopedVirtualScheduler scheduler;
    Window window;
    window.setBackgroundColor(Color::rgb255(240, 240, 240));
    TestDriver driver(&window);

    auto *title = new Label(QRectF(0, 40, 320, 30), QStringLiteral("登录"));
    title->setFont(Font::boldSystemFont(20));
    title->setTextAlignment(Qt::AlignHCenter);
    window.addSubview(title);

    auto *panel = new View(QRectF(10, 100, 300, 89));
    panel->setBackgroundColor(Color::whiteColor());
    panel->setCornerRadius(6);
    panel->setBorderWidth(1);
    panel->setBorderColor(Color::hex("#B3B3B3"));
    window.addSubview(panel);
    const QStringList captions{QStringLiteral("手机号"), QStringLiteral("密码")};
    for (int i = 0; i < 2; ++i) {
        auto *caption = new Label(QRectF(10, i * 45, 60, 44), captions[i]);
        caption->setFont(Font::systemFont(15));
        panel->addSubview(caption);
        auto *field = new TextField(QRectF(75, i * 45 + 2, 215, 40));
        field->setFont(Font::systemFont(15));
        field->setPlaceholder(i == 0 ? QStringLiteral("请输入手机号") : QStringLiteral("请输入密码"));
        field->setSecureTextEntry(i == 1);
        field->setKeyboardType(i == 0 ? KeyboardType::NumberPad : KeyboardType::Default);
        panel->addSubview(field);
    }
    auto *line = new View(QRectF(0, 44, 300, 1));
    line->setBackgroundColor(Color::hex("#B3B3B3"));
    panel->addSubview(line);

    auto *remember = new Label(QRectF(20, 200, 150, 31), QStringLiteral("记住密码"));
    remember->setFont(Font::systemFont(14));
    remember->setTextColor(Color::darkGray());
    window.addSubview(remember);
    auto *rememberSwitch = new Switch(QRectF(249, 200, 0, 0));
    rememberSwitch->setOn(true);
    window.addSubview(rememberSwitch);

    auto *login = new Button(QRectF(10, 250, 300, 44));
    login->setTitle(QStringLiteral("登 录"));
    login->setFont(Font::boldSystemFont(17));
    login->setBackgroundColor(Color::rgb255(255, 102, 0));
    login->setCornerRadius(5);
    window.addSubview(login);
    auto *forgot = new Button(QRectF(210, 300, 100, 30));
    forgot->setTitle(QStringLiteral("忘记密码?"));
    forgot->setTitleColor(Color::rgb255(0, 122, 255));
    forgot->setFont(Font::systemFont(14));
    window.addSubview(forgot);

    // The first field is found by its placeholder text.
    driver.typeText(driver.findByText(QStringLiteral("请输入手机号")), QStringLiteral("13800138000"));
    window.endEditing(true);

    const QImage shot = driver.screenshot();
    // The window is 320 by 568 points, which at scale two gives 640 by 1136 pixels.
    ASSERT_EQ(shot.size(), QSize(640, 1136));
    EXPECT_TRUE(driver.saveScreenshot(shotPath("login-form.png")));

    const QRgb page = qRgb(240, 240, 240);
    EXPECT_EQ(shot.pixel(4, 4), page);
    // Pixel (30,520) is point (15,260), inside the login button whose frame spans x 10–310 and y
    // 250–294.
    EXPECT_EQ(shot.pixel(30, 520), qRgb(255, 102, 0)) << "the button's fill";
    // Pixels 240–400 by 520–560 are points 120–200 by 260–280, the middle of the button where its
    // title is drawn.
    EXPECT_GT(inkIn(shot, QRect(240, 520, 160, 40), qRgb(255, 102, 0)), 100) << "its title";
    // Pixels 170–570 by 210–270 are points 85–285 by 105–135, inside the first field at panel
    // (10,100) plus (75,2).
    EXPECT_GT(inkIn(shot, QRect(170, 210, 400, 60), qRgb(255, 255, 255)), 100) << "the typed number";
    EXPECT_GT(inkIn(shot, QRect(170, 300, 400, 60), qRgb(255, 255, 255)), 100) << "the password placeholder";
    // Pixel (22,288) is point (11,144): the panel's top at 100 plus the separator's y of 44.
    EXPECT_EQ(shot.pixel(22, 288), qRgb(0xB3, 0xB3, 0xB3)) << "the separator line";

    // One view alone renders at its own size.
    EXPECT_EQ(driver.screenshot(login).size(), QSize(600, 88));
}
