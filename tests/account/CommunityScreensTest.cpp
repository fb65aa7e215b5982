/*
 * Walks each community and address screen at a window height of 480 and then 568, saving a picture
 * of each state with the height in its name. The fixture's setup reopens the window at the test's
 * height, makes the picture folder and stores a logged-in resident before any screen opens. The
 * first test goes from the switch screen into the search (history, then results) and into the
 * region pick. The second fills the payment form in both of its modes, then the chooser, then the
 * mode 2 address form, whose room step opens an alert.
 */
#include "app/account/AddCommunityViewController.h"
#include "app/account/ChangeCommunityViewController.h"
#include "app/account/CommunityViewController.h"
#include "app/account/HomeDAO.h"
#include "app/account/ModificationAddressViewController.h"
#include "app/account/SeachCommunityViewController.h"
#include "app/account/SelectHandViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tests/account/CommunityFixture.h"

#include <QDir>

using Level = AddressCascade::Level;

// Every community and address screen on both screen heights, as a resident walks through them; the
// pictures go to the build's screens folder.
class CommunityScreens : public CommunityFixture, public testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        // Runs first, so the notification observer and the server are ready before the window is
        // rebuilt at the test's height.
        CommunityFixture::SetUp();
        // A window of the screen's height, not only the layout's.
        reopenAt(GetParam());
        // mkpath succeeds when the folder already exists, so both heights can write into it.
        QDir().mkpath(QStringLiteral(HALVIO_ACCOUNT_SCREENS_DIR));
        storeResident();
    }
    // At height 568, "switch" is saved as "switch-568", so the two heights never overwrite each
    // other's pictures.
    void shot(const QString &name) { screenshot(name + "-" + QString::number(GetParam())); }
    void closeAll()
    {
        // Dismissing the presented navigation controller takes every screen pushed on it too, so
        // the next pass starts from the home screen.
        home->dismissViewController(false);
        settle();
    }
};

TEST_P(CommunityScreens, SwitchSearchAndRegionPick)
{
    // A history row for the search screen to show, since it opens from a switch screen tagged "1".
    HomeDAO().insertSearchData("1002", "天河公馆", "广东省广州市天河区");
    auto *screen = new CommunityViewController;
    screen->strFromPage = "1";
    screen->strCommunityName = "翠湖花园";
    screen->model = 1;
    navigation = new pf::NavigationController(screen);
    navigation->setNavigationBarHidden(true);
    home->presentViewController(navigation, false);
    // The address label exists only once the screen has built it, so the notice is read after it
    // appears.
    ASSERT_TRUE(testsupport::waitFor([screen] { return screen->lblAddress() != nullptr; }));
    EXPECT_FALSE(screen->lblNotice()->text().isEmpty());
    shot("switch");

    ASSERT_TRUE(driver().tapText("通过手动输入小区查找"));
    settle();
    auto *search = dynamic_cast<SeachCommunityViewController *>(navigation->topViewController());
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(driver().visibleTexts().contains("天河公馆"));
    shot("search-history");
    ASSERT_TRUE(driver().typeText(search->textSearch(), "花园"));
    ASSERT_TRUE(driver().tap(search->btnSearch()));
    ASSERT_TRUE(testsupport::waitFor([this] { return driver().visibleTexts().contains("望京花园"); }));
    // Both heights leave 19 points under the list: 105 + 444 = 549 on 568, and 105 + 356 = 461 on
    // 480.
    EXPECT_EQ(search->myTableView()->frame(), QRectF(0, 105, 320, GetParam() == 568 ? 444 : 356));
    shot("search-results");
    // Back to the switch screen, whose region button is tapped next.
    navigation->popViewController(false);
    settle();

    ASSERT_TRUE(driver().tapText("通过省市区查找"));
    settle();
    auto *byRegion = dynamic_cast<SelectHandViewController *>(navigation->topViewController());
    ASSERT_NE(byRegion, nullptr);
    // Stops at the district, so the community popup can be pictured while it is still open.
    ASSERT_TRUE(chooseDown(byRegion->cascade(), Level::Province, Level::District));
    ASSERT_TRUE(press(byRegion->cascade(), Level::Community));
    ASSERT_TRUE(popupShows(byRegion->cascade(), "选择小区"));
    shot("region-pick-popup");
    ASSERT_TRUE(pickRow(byRegion->cascade(), "翠湖花园"));
    shot("region-pick");
}

TEST_P(CommunityScreens, PaymentFormsChooserAndRoomAlert)
{
    server.on("GET", "/1.0/getIdcardSwith", server::ApiReply::json({{"result", 0}, {"verify", "on"}}));
    // Two passes, isActivity false then true, each on a freshly presented form.
    for (bool offset : {false, true}) {
        auto *form = new AddCommunityViewController;
        form->isActivity = offset;
        push(form);
        ASSERT_TRUE(testsupport::waitFor([form] { return form->textNum() != nullptr; }));
        ASSERT_TRUE(chooseDown(form->cascade(), Level::Province, Level::Room));
        ASSERT_TRUE(driver().typeText(form->textNum(), "1234"));
        // Closes the keyboard so the picture shows the whole form.
        form->view()->endEditing(true);
        shot(offset ? "payment-offset" : "payment");
        closeAll();
    }

    auto *chooser = new ChangeCommunityViewController;
    push(chooser);
    ASSERT_TRUE(chooseDown(chooser->cascade(), Level::Province, Level::Community));
    shot("chooser");
    closeAll();

    auto *form = new ModificationAddressViewController(2);
    push(form);
    // BuildTag makes the building step read from /1.0/build and gives the building id 2001.
    ASSERT_TRUE(chooseDown(form->cascade(), Level::Province, Level::Building, AddressCascade::BuildTag));
    // In this mode, pressing the room button opens an alert with a text field instead of a list.
    ASSERT_TRUE(press(form->cascade(), Level::Room));
    ASSERT_NE(form->roomAlert(), nullptr);
    ASSERT_TRUE(driver().typeText(form->roomAlert()->textFieldAtIndex(0), "808"));
    shot("mode2-room-alert");
}

// Tests are named by height, H480 and H568.
INSTANTIATE_TEST_SUITE_P(Heights, CommunityScreens, testing::Values(480, 568),
                         [](const testing::TestParamInfo<int> &info) {
                             return "H" + std::to_string(info.param);
                         });
