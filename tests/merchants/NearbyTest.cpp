// The nearby tab against the local server: the stored community or the resident's position as the centre,
// pages of 20 on the list and the map with their counters and arrows, the filter menu's radius, category
// and community choices, the map and list switch, and a changed home community.
#include "app/common/AppStyle.h"
#include "app/common/NotificationNames.h"
#include "app/merchants/nearby/CoordinatorTransform.h"
#include "app/merchants/nearby/CustomAnnotationView.h"
#include "app/merchants/nearby/MenuTable.h"
#include "app/merchants/nearby/NearbyCallout.h"
#include "app/merchants/nearby/NoDataView.h"
#include "app/merchants/nearby/RadiusText.h"
#include "app/merchants/nearby/SearchSurroundController.h"
#include "app/merchants/nearby/SurroundingViewController.h"
#include "app/merchants/nearby/UserAnnotationGuide.h"
#include "platform/device/MapView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "server/MerchantRoutes.h"
#include "tests/merchants/MerchantFixture.h"
#include "tests/merchants/NearbyLook.h"

#include <QRegularExpression>

namespace {

// The stored home community. Its city and district ids are what the community menu asks the server
// with.
const QJsonObject kNearbyHome{
    {"bid", "50001"},          {"name", "翠湖花园"},       {"address", "广州市天河区天河路 1 号"},
    {"provinceid", "44"},      {"cityid", "4401"},         {"districtid", "440106"},
    {"latitude", "23.135530"}, {"longitude", "113.334420"}};

// A community whose merchants the test names: `total` of them, in pages of 20 by "skip".
QJsonObject nearbyTestCommunity(server::ApiServer &server, int total, const QString &latitude = "23.1355")
{
    // The bid is "7" followed by `total` padded to four digits, so each total gets its own
    // community: 21 gives "70021" and 0 gives "70000".
    const QString bid = QStringLiteral("7%1").arg(total, 4, 10, QLatin1Char('0'));
    // At least one page is scripted, so a community with no merchants still gets a reply, with an
    // empty shop list. Pages start at skip 0, 20, 40 and so on.
    for (int skip = 0; skip < std::max(total, 1); skip += 20) {
        QJsonArray shops;
        // Each page holds rows skip to min(total, skip + 20) − 1. For a total of 21 that is rows
        // 0–19 at skip 0 and row 20 alone at skip 20.
        for (int i = skip; i < std::min(total, skip + 20); ++i)
            shops.append(QJsonObject{{"bid", QString::number(80000 + i)},
                                     {"name", QStringLiteral("测试商户%1").arg(i + 1)},
                                     {"latitude", QString::number(23.1355 + i * 0.0002, 'f', 6)},
                                     {"longitude", "113.3344"},
                                     {"cardnum", "0"},
                                     {"distance", QString::number(i * 10)}});
        // Replies are matched on bid and skip. The total is sent as a string, and the counters and
        // arrows follow it.
        server.on("POST", server::MerchantRoutes::kEnvelopePath,
                  {{"module", "community"}, {"func", "searchbygis4open"}},
                  QJsonObject{{"bid", bid}, {"skip", QString::number(skip)}},
                  server::ApiReply::json(
                      QJsonObject{{"result", 0}, {"shoplist", shops}, {"total", QString::number(total)}}));
    }
    // The community to store. Its latitude can be overridden, as with "0" in the pin test.
    return {{"bid", bid},           {"name", "测试小区"},     {"address", "测试路 1 号"},
            {"provinceid", "44"},   {"cityid", "4401"},       {"districtid", "440106"},
            {"latitude", latitude}, {"longitude", "113.3344"}};
}

} // namespace

// Fixture for `SurroundingViewController`. It opens the tab with a stored community, counts the
// "searchbygis4open" queries it sends, and finds the map counter, the pins, the filter buttons,
// the page arrows and the filter menu's columns on screen.
class NearbyTest : public MerchantFixture {
protected:
    // A non-object value leaves the stored community as it is. Every helper dereferences `tab`, so
    // it is set before waiting for the first query.
    SurroundingViewController *openTab(const QJsonValue &community = kNearbyHome)
    {
        if (community.isObject())
            LocalData::updateCurrentCommunity(community);
        tab = open<SurroundingViewController>(QStringLiteral("SurroundingViewController"));
        waitForQueries(1);
        return tab;
    }
    QList<QJsonObject> queries() const { return envelopes("community", "searchbygis4open"); }
    // Until `count` merchant queries were asked and the tab took the last reply.
    void waitForQueries(int count)
    {
        // Each round moves the clock 0.1 s. The wait ends when enough queries were sent and the
        // tab is no longer reloading.
        testsupport::waitFor([&] {
            clock->advance(0.1);
            return queries().size() >= count && !tab->isReloading();
        });
        settle();
    }
    void showMap()
    {
        tab->mapBtnClicked();
        settle();
    }
    // The map's line that counts the merchants shown, as it reads on screen.
    QString counter() const
    {
        // Matches whole texts only: the 第…家商户 counter or the no-merchants line. A null string
        // unless exactly one visible text matches.
        static const QRegularExpression line(QStringLiteral("^(第.+家商户|附近没有商户)$"));
        const QStringList shown = driver().visibleTexts().filter(line);
        return shown.size() == 1 ? shown.front() : QString();
    }
    std::vector<UserAnnotationGuide *> merchantPins() const
    {
        return nearbylook::merchantPins(driver(), tab->view());
    }
    pf::MapView *map() const { return nearbylook::mapIn(driver(), tab->view()); }
    // Whether the map's side stands in front of the list's, as the switch turned them.
    bool mapInFront() const
    {
        // Both views are found by tag and must share a parent. The one later in the parent's
        // subviews is drawn in front: with subviews [list, map] this returns true.
        pf::View *map = tab->view()->viewWithTag(SurroundingViewController::kMapTag);
        pf::View *list = tab->view()->viewWithTag(SurroundingViewController::kListTag);
        if (!map || !list || map->superview() != list->superview())
            return false;
        const auto &order = map->superview()->subviews();
        return std::find(order.begin(), order.end(), map) > std::find(order.begin(), order.end(), list);
    }
    // The menu's white panel over the dimmed background: the view holding its columns.
    pf::View *menuPanel() const
    {
        // The panel is the parent of the leftmost column. Null while the menu shows no columns.
        const std::vector<pf::TableView *> columns = menuColumns();
        return columns.empty() ? nullptr : columns.front()->superview();
    }
    // Until the menu's community request, if any, was answered.
    void waitForMenu()
    {
        // Ends once any HUD from the menu's community request has gone or is off screen.
        testsupport::waitFor([&] {
            clock->advance(0.1);
            return !hud() || !hud()->isVisibleOnScreen();
        });
        settle();
    }
    // The menu's shown columns, left to right: the radii or the categories alone, or the districts beside
    // the communities.
    std::vector<pf::TableView *> menuColumns() const
    {
        // Only the tables shown inside the menu, sorted by their x position.
        std::vector<pf::TableView *> columns = showntext::shownIn<pf::TableView>(driver(), tab->menuTable());
        std::sort(columns.begin(), columns.end(), [](const pf::TableView *a, const pf::TableView *b) {
            return a->frame().x() < b->frame().x();
        });
        return columns;
    }
    // Taps the menu's row showing `text`, scrolling the district column to it first.
    bool tapMenuRow(const QString &text)
    {
        // With the district and community columns both shown, a district row that is off screen is
        // scrolled to the top, so its cell exists before it is searched for by text.
        const QJsonArray districts = tab->menuTable()->districtArray();
        const std::vector<pf::TableView *> columns = menuColumns();
        for (int row = 0; row < districts.size(); ++row)
            if (columns.size() == 2 && districts.at(row).toObject().value("districtname").toString() == text)
                columns.front()->scrollToRowAtIndexPath({0, row}, pf::TableView::ScrollPosition::Top, false);
        // Text outside the menu is skipped. The first matching text inside it is tapped through
        // its enclosing cell.
        for (pf::View *v : driver().findAllByText(text)) {
            if (!v->isDescendantOf(tab->menuTable()))
                continue;
            for (pf::View *cell = v; cell; cell = cell->superview())
                if (qobject_cast<pf::TableViewCell *>(cell))
                    return driver().tap(cell);
        }
        return false;
    }

    pf::Button *filter(nearbylook::Filter which) const
    {
        return nearbylook::filterButton(driver(), tab->view(), which);
    }
    QString filterText(nearbylook::Filter which) const
    {
        return nearbylook::filterText(driver(), tab->view(), which);
    }
    pf::Button *previousPage() const { return nearbylook::previousPage(driver(), tab->view()); }
    pf::Button *nextPage() const { return nearbylook::nextPage(driver(), tab->view()); }

    // Null until a test opens the tab.
    SurroundingViewController *tab = nullptr;
};

TEST_F(NearbyTest, CountersAndArrowsFollowTheTotal)
{
    // One row per total: the counter on the first map page, whether the next arrow is enabled, and
    // the counter after moving to the second page.
    struct Case {
        int total;
        QString first;
        bool right;
        QString second;
    };
    // The totals cover no merchants, one, exactly one full page, and one more than a page.
    const Case cases[] = {{0, "附近没有商户", false, ""},
                          {1, "第1家商户", false, ""},
                          {20, "第1——20家商户", false, ""},
                          {21, "第1——20家商户", true, "第21——21家商户"}};
    for (const Case &c : cases) {
        // Each case stores a new community with its own bid, so the scripted pages of different
        // totals never answer each other.
        openTab(nearbyTestCommunity(server, c.total));
        showMap();
        SCOPED_TRACE(c.total);
        ASSERT_TRUE(previousPage() && nextPage());
        EXPECT_EQ(counter(), c.first);
        // At most 20 pins, one per merchant on the page.
        EXPECT_EQ(int(merchantPins().size()), std::min(c.total, 20));
        EXPECT_FALSE(previousPage()->isEnabled());
        EXPECT_EQ(nextPage()->isEnabled(), c.right);
        // The no-data view is shown only when the total is 0.
        EXPECT_EQ(showntext::onlyShownIn<NoDataView>(driver(), tab->view()) == nullptr, c.total > 0);
        if (c.right) {
            ASSERT_TRUE(driver().tap(nextPage()));
            waitForQueries(2);
            EXPECT_EQ(queries().last().value("skip").toString(), "20");
            EXPECT_EQ(counter(), c.second);
            EXPECT_TRUE(previousPage()->isEnabled());
            EXPECT_FALSE(nextPage()->isEnabled());
            EXPECT_EQ(merchantPins().size(), 1u);
        }
        // Popping to the root and clearing the recorded requests lets the next case count its
        // queries from zero.
        navigation->popToRootViewController(false);
        settle();
        server.clearRequests();
    }
}

TEST_F(NearbyTest, PagesOfTwentyOnTheListAndTheMap)
{
    openTab();
    // The stored community's merchants, radius and category as sent; the district is not.
    const QJsonObject first = queries().first();
    // The exact body of the first query: the stored bid, a 5000 m radius, 20 per page, skip 0 and
    // industry 0.
    EXPECT_EQ(
        first,
        (QJsonObject{
            {"bid", "50001"}, {"radius", "5000"}, {"limit", "20"}, {"skip", "0"}, {"industryid", "0"}}));
    EXPECT_EQ(tab->tv()->numberOfRowsInSection(0), 20);
    // The header carries the server's total of 45 merchants for this community.
    EXPECT_EQ(driver().visibleTexts().filter(QRegularExpression(QStringLiteral("^周边商圈"))),
              QStringList{QStringLiteral("周边商圈（45）")});
    // The 5000 m radius reads 5千米 on its filter button.
    EXPECT_EQ(filterText(nearbylook::Radius), QStringLiteral("5千米"));
    EXPECT_EQ(filterText(nearbylook::Community), QStringLiteral("翠湖花园"));
    EXPECT_TRUE(driver().visibleTexts().contains(QStringLiteral("60m")));
    EXPECT_FALSE(hud() && hud()->isVisibleOnScreen()); // the list shows no HUD

    showMap();
    EXPECT_TRUE(mapInFront());
    EXPECT_EQ(counter(), QStringLiteral("第1——20家商户"));
    const auto pins = merchantPins();
    ASSERT_EQ(pins.size(), 20u);
    // Pin tags run from 10 to 29 for the 20 merchants, 10 plus the row.
    EXPECT_EQ(pins.front()->tag(), 10);
    EXPECT_EQ(pins.back()->tag(), 29);
    EXPECT_EQ(map()->annotations().size(), 21u); // and the community
    ASSERT_TRUE(previousPage() && nextPage());
    EXPECT_TRUE(nextPage()->isEnabled());
    EXPECT_FALSE(previousPage()->isEnabled());

    ASSERT_TRUE(driver().tap(nextPage()));
    // The loading HUD shows as soon as the next arrow is tapped.
    EXPECT_EQ(hud()->text(), QStringLiteral("正在加载数据..."));
    waitForQueries(2);
    EXPECT_EQ(queries().last().value("skip").toString(), "20");
    EXPECT_EQ(counter(), QStringLiteral("第21——40家商户"));
    ASSERT_TRUE(driver().tap(nextPage()));
    waitForQueries(3);
    // The last page holds the remaining 5 merchants, so the next arrow turns off.
    EXPECT_EQ(counter(), QStringLiteral("第41——45家商户"));
    EXPECT_EQ(merchantPins().size(), 5u);
    EXPECT_FALSE(nextPage()->isEnabled());
    ASSERT_TRUE(driver().tap(previousPage()));
    settle();
    EXPECT_EQ(counter(), QStringLiteral("第21——40家商户"));
    EXPECT_EQ(queries().size(), 3); // an earlier page needs no request

    // All 45 loaded: a load-more asks nothing and ends the loading state.
    tab->loadMoreTableViewDataSource();
    settle();
    EXPECT_EQ(queries().size(), 3);
    EXPECT_FALSE(tab->isReloading());

    // A second click of the switch brings the list back in front.
    tab->mapBtnClicked();
    settle();
    EXPECT_FALSE(mapInFront());
}

TEST_F(NearbyTest, AFailedNextPageLeavesThePageWhereItWas)
{
    openTab(nearbyTestCommunity(server, 21));
    showMap();
    // Only the second page (skip 20) of community 70021 fails. The tab stays on page 0 with its
    // counter and 20 pins intact.
    server.on("POST", server::MerchantRoutes::kEnvelopePath,
              {{"module", "community"}, {"func", "searchbygis4open"}},
              QJsonObject{{"bid", "70021"}, {"skip", "20"}}, server::ApiReply::failure(1, "服务繁忙"));
    ASSERT_TRUE(driver().tap(nextPage()));
    EXPECT_EQ(waitForMark(), QStringLiteral("服务繁忙"));
    EXPECT_EQ(tab->currentPage(), 0);
    EXPECT_EQ(counter(), QStringLiteral("第1——20家商户"));
    EXPECT_EQ(merchantPins().size(), 20u);
}

// A community latitude of "0" is not positive, so the community gets no pin and the map is not
// moved to it.
TEST_F(NearbyTest, ACommunityPointThatIsNotPositiveGetsNoPin)
{
    openTab(nearbyTestCommunity(server, 1, "0"));
    showMap();
    const pf::Coordinate before = map()->centerCoordinate();
    EXPECT_EQ(map()->annotations().size(), 1u); // the merchant only
    EXPECT_EQ(map()->centerCoordinate(), before);
}

TEST_F(NearbyTest, WithoutAStoredCommunityThePositionFindsOne)
{
    // Opened without `openTab`, so no community is stored and no query is awaited. The map shows
    // the user's location until a fix arrives.
    tab = open<SurroundingViewController>(QStringLiteral("SurroundingViewController"));
    EXPECT_TRUE(map()->showsUserLocation());
    pf::LocationFix fix;
    fix.latitude = 23.1296;
    fix.longitude = 113.3279;
    ASSERT_TRUE(devices->location.deliverFix(fix));
    EXPECT_FALSE(map()->showsUserLocation());
    testsupport::waitFor([&] {
        clock->advance(0.1);
        return !envelopes("community", "getlocalcommunity").isEmpty() && !tab->isReloading();
    });
    settle();
    const QJsonObject asked = envelopes("community", "getlocalcommunity").first();
    // The fix's longitude and latitude are given as six-decimal strings, longitude first. The
    // request must carry the converted point printed with %f.
    const pf::Coordinate bd = CoordinatorTransform::setCoordinateBDWithLon(
        QString("%1").arg(113.3279, 0, 'f', 6), QString("%1").arg(23.1296, 0, 'f', 6));
    EXPECT_EQ(asked.value("longitude").toString(), QString::asprintf("%f", bd.longitude));
    EXPECT_EQ(asked.value("latitude").toString(), QString::asprintf("%f", bd.latitude));
    EXPECT_EQ(asked.value("skip").toString(), "0");
    // The reply's community (bid 50001) becomes the tab's centre and fills the list.
    EXPECT_EQ(tab->bid(), "50001");
    EXPECT_EQ(filterText(nearbylook::Community), QStringLiteral("翠湖花园"));
    EXPECT_EQ(tab->tv()->numberOfRowsInSection(0), 20);
    EXPECT_FALSE(tab->isSearch());
}

TEST_F(NearbyTest, AFailedFixIsTold)
{
    // With location denied, no fix arrives: a message shows, the user location is off and no
    // community is asked for.
    devices->location.setAuthorizationAnswer(pf::LocationManager::Authorization::Denied);
    tab = open<SurroundingViewController>(QStringLiteral("SurroundingViewController"));
    EXPECT_EQ(waitForMark(), QStringLiteral("获取当前位置失败!"));
    EXPECT_FALSE(map()->showsUserLocation());
    EXPECT_TRUE(envelopes("community", "getlocalcommunity").isEmpty());
}

TEST_F(NearbyTest, TheRadiusMenuReadsInMetresAndKilometres)
{
    // Values read in metres below a kilometre, otherwise in whole kilometres, so 1500 reads 1千米.
    // 50 comes back without a unit.
    for (const auto &[radius, text] :
         {std::pair{"500", "500米"}, {"5000", "5千米"}, {"10000", "10千米"}, {"1500", "1千米"}, {"50", "50"}})
        EXPECT_EQ(radiustext::text(radius), QString::fromUtf8(text));

    openTab();
    ASSERT_TRUE(driver().tap(filter(nearbylook::Radius)));
    settle();
    EXPECT_TRUE(tab->menuTable()->openContentView());
    // Radius row 3 is the current 5000 m. Its text carries the brand colour while the other rows
    // stay black.
    EXPECT_EQ(tab->menuTable()->radiusid(), "3");
    ASSERT_EQ(menuColumns().size(), 1u);
    pf::TableView *radii = menuColumns().front();
    ASSERT_EQ(radii->numberOfRowsInSection(0), 7);
    EXPECT_EQ(radii->cellForRowAtIndexPath({0, 0})->textLabel()->text(), QStringLiteral("500米"));
    EXPECT_EQ(radii->cellForRowAtIndexPath({0, 6})->textLabel()->text(), QStringLiteral("10千米"));
    EXPECT_EQ(radii->cellForRowAtIndexPath({0, 3})->textLabel()->textColor(), AppColor::brand());
    EXPECT_EQ(radii->cellForRowAtIndexPath({0, 2})->textLabel()->textColor(), pf::Color::black());

    // Choosing 500 m restarts from skip 0 with radius 500, closes the menu and deselects its
    // button. The list then has 5 rows.
    ASSERT_TRUE(tapMenuRow(QStringLiteral("500米")));
    waitForQueries(2);
    EXPECT_EQ(queries().last().value("radius").toString(), "500");
    EXPECT_EQ(queries().last().value("skip").toString(), "0");
    EXPECT_EQ(filterText(nearbylook::Radius), QStringLiteral("500米"));
    EXPECT_TRUE(tab->menuTable()->isHidden());
    EXPECT_FALSE(filter(nearbylook::Radius)->isSelected());
    EXPECT_EQ(tab->tv()->numberOfRowsInSection(0), 5);
}

TEST_F(NearbyTest, FiltersNeedTheirValues)
{
    // Without a district id the community filter cannot be opened: a message shows and its button
    // stays unselected.
    QJsonObject noDistrict = kNearbyHome;
    noDistrict.remove("districtid");
    openTab(noDistrict);
    ASSERT_TRUE(driver().tap(filter(nearbylook::Community)));
    EXPECT_EQ(waitForMark(), QStringLiteral("无任何数据"));
    EXPECT_TRUE(tab->menuTable()->isHidden());
    EXPECT_FALSE(filter(nearbylook::Community)->isSelected());
}

TEST_F(NearbyTest, TheMenuSwitchesOptionsAndClosesThreeWays)
{
    openTab();
    MenuTable *menu = tab->menuTable();
    ASSERT_TRUE(filter(nearbylook::Radius) && filter(nearbylook::Category));
    ASSERT_TRUE(driver().tap(filter(nearbylook::Radius)));
    settle();
    // Switching while open: no animation, the panel stays at its height.
    ASSERT_TRUE(driver().tap(filter(nearbylook::Category)));
    ASSERT_TRUE(menuPanel());
    EXPECT_EQ(menuPanel()->frame().height(), MenuTable::kContentHeight);
    EXPECT_EQ(menu->selectedOption(), 3);
    EXPECT_FALSE(filter(nearbylook::Radius)->isSelected());
    EXPECT_TRUE(filter(nearbylook::Category)->isSelected());
    ASSERT_EQ(menuColumns().size(), 1u);
    // The first category row carries the brand colour as the current choice.
    EXPECT_EQ(menuColumns().front()->cellForRowAtIndexPath({0, 0})->textLabel()->textColor(),
              AppColor::brand());

    // The open option's button closes it without didHide.
    ASSERT_TRUE(driver().tap(filter(nearbylook::Category)));
    settle();
    EXPECT_TRUE(menu->isHidden());
    EXPECT_FALSE(menu->openContentView());

    // The dimmed background closes it and resets every button.
    ASSERT_TRUE(driver().tap(filter(nearbylook::Radius)));
    settle();
    // The point is in the menu's coordinates and is converted with a null target before tapping.
    driver().tapAt(menu->convertPointTo(QPointF(160, 300), nullptr)); // under the panel
    settle();
    EXPECT_TRUE(menu->isHidden());
    EXPECT_FALSE(filter(nearbylook::Radius)->isSelected());

    // A category restarts the query with it.
    ASSERT_TRUE(driver().tap(filter(nearbylook::Category)));
    settle();
    ASSERT_TRUE(tapMenuRow(QStringLiteral("休闲娱乐")));
    waitForQueries(2);
    // 休闲娱乐 is sent as industryid "2" from skip 0, and its 9 merchants fill the list.
    EXPECT_EQ(queries().last().value("industryid").toString(), "2");
    EXPECT_EQ(filterText(nearbylook::Category), QStringLiteral("休闲娱乐"));
    EXPECT_EQ(tab->tv()->numberOfRowsInSection(0), 9);

    // The map switch closes an open menu and turns over after it.
    ASSERT_TRUE(driver().tap(filter(nearbylook::Radius)));
    settle();
    // 0.3 s after the click, the menu is still closing and the list is still in front. The map
    // comes forward only once the menu is hidden.
    tab->mapBtnClicked();
    clock->advance(0.3);
    EXPECT_FALSE(mapInFront());
    settle();
    EXPECT_TRUE(menu->isHidden());
    EXPECT_TRUE(mapInFront());
}

TEST_F(NearbyTest, ADistrictFirstIsAskedAloneUntilTheWholeCityIsHeld)
{
    openTab();
    MenuTable *menu = tab->menuTable();
    ASSERT_EQ(menu->districtArray().first().toObject().value("districtname").toString(),
              QStringLiteral("全部"));
    ASSERT_TRUE(driver().tap(filter(nearbylook::Community)));
    waitForMenu();
    // The first community request asks for the stored district alone, by city and district id.
    ASSERT_EQ(envelopes("community", "getlist").size(), 1);
    EXPECT_EQ(envelopes("community", "getlist").last(),
              (QJsonObject{{"cityid", "4401"}, {"districtid", "440106"}}));
    EXPECT_EQ(menu->communityArray().size(), 2);
    const std::vector<pf::TableView *> columns = menuColumns();
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0]->indexPathForSelectedRow().row, 4); // 天河区 after 全部 and three lower ids
    EXPECT_EQ(columns[1]->indexPathForSelectedRow().row, 0);
    EXPECT_EQ(columns[1]->cellForRowAtIndexPath({0, 0})->textLabel()->textColor(), AppColor::brand());

    // Another district while only one is held needs a new request.
    ASSERT_TRUE(tapMenuRow(QStringLiteral("越秀区")));
    waitForMenu();
    EXPECT_EQ(envelopes("community", "getlist").size(), 2);
    // 全部 asks for the whole city with districtid "0".
    ASSERT_TRUE(tapMenuRow(QStringLiteral("全部")));
    waitForMenu();
    EXPECT_EQ(envelopes("community", "getlist").last().value("districtid").toString(), "0");
    EXPECT_EQ(menu->allCommunityArray().size(), 4);
    // With the whole city held, a district's communities are picked from it without a request.
    ASSERT_TRUE(tapMenuRow(QStringLiteral("天河区")));
    waitForMenu();
    EXPECT_EQ(envelopes("community", "getlist").size(), 3); // filtered here
    EXPECT_EQ(menu->communityArray().size(), 2);

    // A community restarts the query around it from the first page, with the radius and category kept.
    ASSERT_TRUE(tapMenuRow(QStringLiteral("天河公馆")));
    waitForQueries(2);
    EXPECT_EQ(
        queries().last(),
        (QJsonObject{
            {"bid", "50002"}, {"radius", "5000"}, {"limit", "20"}, {"skip", "0"}, {"industryid", "0"}}));
    EXPECT_EQ(filterText(nearbylook::Community), QStringLiteral("天河公馆"));
    EXPECT_EQ(tab->districtid(), "440106");
    EXPECT_EQ(tab->tv()->numberOfRowsInSection(0), 3);
}

// A stored district of "0" fetches the whole city on first opening. Later district choices and 全部
// are served from it, so only one request is ever sent.
TEST_F(NearbyTest, AllDistrictsFirstFetchesTheCityOnce)
{
    QJsonObject anyDistrict = kNearbyHome;
    anyDistrict.insert("districtid", "0");
    openTab(anyDistrict);
    ASSERT_TRUE(driver().tap(filter(nearbylook::Community)));
    waitForMenu();
    ASSERT_TRUE(tapMenuRow(QStringLiteral("越秀区")));
    waitForMenu();
    EXPECT_EQ(tab->menuTable()->communityArray().size(), 1);
    ASSERT_TRUE(tapMenuRow(QStringLiteral("全部")));
    waitForMenu();
    EXPECT_EQ(envelopes("community", "getlist").size(), 1);
    EXPECT_EQ(tab->menuTable()->communityArray().size(), 4);
}

TEST_F(NearbyTest, AChangedHomeCommunityIsTakenAtTheNextAppearanceWhenItsBidDiffers)
{
    openTab();
    const auto appear = [this] {
        tab->viewWillAppear(false);
        settle();
    };
    // The notification alone is not enough: the next appearance queries only if the stored bid
    // differs from the tab's.
    pf::NotificationCenter::defaultCenter().post(AppNotification::kHomeChangeCommunity);
    appear();
    EXPECT_EQ(queries().size(), 1); // the same bid

    QJsonObject other = kNearbyHome;
    other.insert("bid", "50002");
    other.insert("name", "天河公馆");
    // A different bid is stored, so the flag set before takes effect at the next appearance.
    LocalData::updateCurrentCommunity(other);
    appear(); // the flag is still set from before
    waitForQueries(2);
    EXPECT_EQ(queries().last().value("bid").toString(), "50002");
    EXPECT_EQ(filterText(nearbylook::Community), QStringLiteral("天河公馆"));
    appear();
    EXPECT_EQ(queries().size(), 2); // taken: the flag is clear
}

TEST_F(NearbyTest, PinsCarryCalloutsThatOpenTheirMerchant)
{
    openTab();
    showMap();
    auto *pinView = qobject_cast<CustomAnnotationView *>(map()->viewForAnnotation(merchantPins().front()));
    ASSERT_TRUE(pinView);
    // The merchant pin view is 20 × 25 points.
    EXPECT_EQ(pinView->bounds().size(), QSizeF(20, 25));
    driver().tap(pinView);
    EXPECT_TRUE(driver().visibleTexts().contains(QStringLiteral("麦田面包1号店")));
    // The callout shows above the pin, 5 points clear of its top.
    const NearbyCallout *callout = showntext::onlyShownIn<NearbyCallout>(driver(), pinView);
    ASSERT_TRUE(callout);
    EXPECT_EQ(callout->frame().bottom(), -5);
    ASSERT_TRUE(driver().tapText(QStringLiteral("详情")));
    ASSERT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.1);
        // 详情 pushes the merchant's screen, which makes a stack three deep.
        return depth() == 3;
    }));
    EXPECT_EQ(topScreen()->metaObject()->className(), QByteArray("RecomandCardController"));
    navigation->popViewController(false);
    settle();

    // The tab's search button opens the search page with the tab's bid and community.
    driver().tapText("搜索");
    settle();
    auto *search = dynamic_cast<SearchSurroundController *>(topScreen());
    ASSERT_TRUE(search);
    EXPECT_EQ(search->bid(), "50001");
    EXPECT_EQ(search->community().value("name").toString(), QStringLiteral("翠湖花园"));
}
