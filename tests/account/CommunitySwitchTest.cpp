#include "app/account/CommunityViewController.h"
#include "app/account/SeachCommunityViewController.h"
#include "app/account/SelectHandViewController.h"
#include "app/common/Defaults.h"
#include "platform/ui/Label.h"
#include "tests/account/CommunityFixture.h"

using Level = AddressCascade::Level;

class RegionPick : public CommunityFixture {
protected:
    SelectHandViewController *open(const QString &fromPage)
    {
        auto *screen = new SelectHandViewController;
        screen->strFromPage = fromPage;
        pick = push(screen);
        return screen;
    }
    bool finish() { return driver().tap(driver().findByTag(7)); }

    QPointer<SelectHandViewController> pick;
};

// Every level chosen: the tag "2" announces (community id, name) and writes no key; the tag "1" writes
// the three keys and announces nothing. Either way the presented stack closes.
TEST_F(RegionPick, FinishAnnouncesOrStores)
{
    storeUser();
    open("2");
    ASSERT_TRUE(chooseDown(pick->cascade(), Level::Province, Level::Community));
    ASSERT_TRUE(finish());
    settle();
    EXPECT_TRUE(pick.isNull());
    ASSERT_EQ(changes().size(), 1);
    EXPECT_EQ(changes().first().object.toStringList(), QStringList({"1001", "翠湖花园"}));
    EXPECT_TRUE(defaults::value("communityIDHand").isUndefined());

    open("1");
    ASSERT_TRUE(chooseDown(pick->cascade(), Level::Province, Level::Community));
    ASSERT_TRUE(finish());
    settle();
    EXPECT_TRUE(pick.isNull());
    EXPECT_EQ(changes().size(), 1);
    EXPECT_EQ(defaults::value("communityNameHand"), QJsonValue("翠湖花园"));
    EXPECT_EQ(defaults::value("communityAddressHand"), QJsonValue("广东省广州市天河区"));
    EXPECT_EQ(defaults::value("communityIDHand"), QJsonValue("1001"));
}

// A new province empties everything below it, so finishing then asks for the city.
TEST_F(RegionPick, NewProvinceAsksForTheCityAgain)
{
    storeUser();
    open("2");
    ASSERT_TRUE(chooseDown(pick->cascade(), Level::Province, Level::Community));
    ASSERT_TRUE(press(pick->cascade(), Level::Province));
    ASSERT_TRUE(popupShows(pick->cascade(), "选择省"));
    ASSERT_TRUE(pickRow(pick->cascade(), "北京市"));
    ASSERT_TRUE(finish());
    EXPECT_TRUE(hudSettles(pf::ProgressHud::State::Error, "请选择市"));
    settle();
    EXPECT_FALSE(pick.isNull());
    EXPECT_TRUE(changes().isEmpty());
}

class CommunitySwitch : public CommunityFixture {
protected:
    // As the repair form opens it: the root of a presented navigation controller without a bar.
    CommunityViewController *presentAsRepairForm()
    {
        auto *screen = new CommunityViewController;
        screen->isHaveAddress = false;
        screen->model = 1;
        screen->strFromPage = "2";
        navigation = new pf::NavigationController(screen);
        navigation->setNavigationBarHidden(true);
        home->presentViewController(navigation, true);
        settle();
        switcher = screen;
        return screen;
    }
    QList<pf::ImageView *> lines() const
    {
        QList<pf::ImageView *> found;
        for (pf::ImageView *image : driver().findAll<pf::ImageView>()) {
            if (image->frame().size() == QSizeF(320, 1))
                found << image;
        }
        return found;
    }
    QPointer<CommunityViewController> switcher;
};

// Opened by the repair form: the stored community, the address from the server, no notice, the two
// lines on top of each other; the search and the region pick get the tag.
TEST_F(CommunitySwitch, OpenedByTheRepairForm)
{
    storeResident();
    presentAsRepairForm();
    ASSERT_TRUE(testsupport::waitFor([this] { return switcher->lblAddress() != nullptr; }));
    EXPECT_EQ(switcher->lblAddress()->text(), QString("广东省广州市天河区翠湖花园1栋1201"));
    EXPECT_TRUE(driver().visibleTexts().contains("翠湖花园"));
    EXPECT_EQ(switcher->lblNotice()->text(), QString());
    ASSERT_EQ(lines().size(), 2);
    EXPECT_EQ(lines().at(0)->frame(), lines().at(1)->frame());

    ASSERT_TRUE(driver().tapText("通过手动输入小区查找"));
    settle();
    auto *search = dynamic_cast<SeachCommunityViewController *>(navigation->topViewController());
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->strFromPage, QString("2"));
    navigation->popViewController(false);
    settle();
    ASSERT_TRUE(driver().tapText("通过省市区查找"));
    settle();
    auto *byRegion = dynamic_cast<SelectHandViewController *>(navigation->topViewController());
    ASSERT_NE(byRegion, nullptr);
    EXPECT_EQ(byRegion->strFromPage, QString("2"));
}

// A customer reply without "regions" gives the community, building and room only.
TEST_F(CommunitySwitch, AddressWithoutRegions)
{
    storeResident();
    server.on("GET", "/1.0/customer",
              server::ApiReply::json(
                  {{"result", 0}, {"community_name", "天河公馆"}, {"build_name", "A座"}, {"room", "101"}}));
    presentAsRepairForm();
    ASSERT_TRUE(testsupport::waitFor([this] { return switcher->lblAddress() != nullptr; }));
    EXPECT_EQ(switcher->lblAddress()->text(), QString("天河公馆A座101"));
}

// Back by `model`: 1 closes the presented stack, 0 returns to the root screen.
TEST_F(CommunitySwitch, BackFollowsTheModel)
{
    storeResident();
    presentAsRepairForm();
    ASSERT_TRUE(testsupport::waitFor([this] { return switcher->lblAddress() != nullptr; }));
    ASSERT_TRUE(tapBack(switcher));
    settle();
    EXPECT_TRUE(switcher.isNull());
    EXPECT_EQ(home->presentedViewController(), nullptr);

    auto *screen = new CommunityViewController;
    screen->isHaveAddress = true;
    screen->strCommunityAddress = "某地址";
    screen->strCommunityName = "翠湖花园";
    screen->strFromPage = "1";
    screen->model = 0;
    switcher = screen;
    push(screen);
    EXPECT_TRUE(switcher->lblNotice()->text().contains("“翠湖花园”周边的信息"));
    ASSERT_TRUE(tapBack(switcher));
    settle();
    EXPECT_TRUE(switcher.isNull());
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}
