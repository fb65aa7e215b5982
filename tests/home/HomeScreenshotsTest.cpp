// Pictures of the home screen on both heights and of the activity block's layouts, for looking at.
#include "HomeFixture.h"
#include "app/home/ActivityCell.h"
#include "tests/support/ShownText.h"

#include <QImage>
#include <QJsonArray>

namespace {

using HomeScreenshots = HomeFixture;

} // namespace

TEST_F(HomeScreenshots, HomeOnBothHeightsAndTheActivityLayouts)
{
    for (const int height : {480, 568}) {
        // The height is set before the delegate is remade, so the new window and the tab frame
        // take the new height.
        pf::Screen::setHeight(height);
        delegate = std::make_unique<PVAppDelegate>(*devices);
        storeResident();
        openHome();
        clock->advance(1);
        // Banners, grid icons and activity pictures come from the server's files.
        EXPECT_TRUE(waitForPictures());
        // Waits for the bubble icon on the home screen as well as for the server's pictures,
        // before the picture is taken.
        EXPECT_TRUE(testsupport::waitFor([this] {
            return showntext::picture(driver(), home->view(), pf::Image::named("bubble_icon.png")) != nullptr;
        }));
        // The table ends 49 points above the bottom of the screen on both heights.
        EXPECT_EQ(home->tv()->frame().bottom(), height - 49);
        const QString name = QStringLiteral("home-%1").arg(height);
        ASSERT_TRUE(driver().saveScreenshot(screenshotPath(name)));
        // The saved picture is twice the screen height, so screenshots are taken at scale 2.
        EXPECT_EQ(QImage(screenshotPath(name)).height(), height * 2);
    }

    // Layouts 1, 4 and 6 of the activity block, each from the server's configuration.
    const QJsonArray attr = home->configData().value("limitActivity").toObject().value("attr").toArray();
    struct Case {
        int model, select;
        unsigned layout;
    };
    // Each pair matches the layout table above: 1/1 gives 1, 3/2 gives 4 and 4/2 gives 6.
    for (const Case c : {Case{1, 1, 1}, Case{3, 2, 4}, Case{4, 2, 6}}) {
        server.on("POST", "/1.0/setAble/getData",
                  server::ApiReply::json({{"result", 0},
                                          {"limitActivity", QJsonObject{{"title", "社区活动"},
                                                                        {"model", c.model},
                                                                        {"select", c.select},
                                                                        {"attr", attr}}}}));
        home->loadOnlineConfigData();
        // Waits for the new model to arrive, so the cell is not checked against the previous
        // configuration.
        ASSERT_TRUE(testsupport::waitFor([&] {
            return home->configData().value("limitActivity").toObject().value("model").toInt() == c.model;
        }));
        clock->advance(1);
        EXPECT_TRUE(waitForPictures());
        auto *cell =
            dynamic_cast<ActivityCell *>(home->tv()->cellForRowAtIndexPath(pf::IndexPath::forRow(0, 0)));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->layout(), c.layout);
        // Saves only the cell, not the whole screen.
        ASSERT_TRUE(driver().saveScreenshot(
            screenshotPath(QStringLiteral("activity-layout-%1").arg(c.layout)), cell));
    }
}
