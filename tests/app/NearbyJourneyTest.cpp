// The nearby tab from the resident's side: the stored community's merchants on the list and on the map,
// a pin's callout to the recommended card and joining there, the joined merchant then going straight to
// its card, and found by keyword on the search map with its card from the callout, the radius and
// community filters, and the home screen's card search.
#include "app/merchants/NetCardController.h"
#include "app/merchants/RecomandCardController.h"
#include "app/merchants/nearby/CustomAnnotationView.h"
#include "app/merchants/nearby/MenuTable.h"
#include "app/merchants/nearby/SearchSurroundController.h"
#include "app/merchants/nearby/SurroundingViewController.h"
#include "app/merchants/nearby/UserAnnotationGuide.h"
#include "app/merchants/search/SearchCardController.h"
#include "app/merchants/search/SearchListController.h"
#include "app/shell/PVBaseViewController.h"
#include "platform/device/MapView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "tests/app/HomeJourneyFixture.h"
#include "tests/merchants/NearbyLook.h"

#include <QRegularExpression>

namespace {

class NearbyJourneyTest : public HomeJourneyFixture {
protected:
    pf::NavigationController *nearbyNavigation() const { return frame()->navigationControllers().at(3); }
    SurroundingViewController *nearby() const
    {
        return dynamic_cast<SurroundingViewController *>(nearbyNavigation()->viewControllers().front());
    }
    pf::ViewController *nearbyTop() const { return nearbyNavigation()->viewControllers().back(); }
    int merchantQueries() const
    {
        int count = 0;
        for (const server::RecordedRequest &r : server.requests())
            count += r.formValue("func") == QStringLiteral("searchbygis4open") ||
                     r.formValue("func") == QStringLiteral("getlocalcommunity");
        return count;
    }
    int merchantGets() const
    {
        int count = 0;
        for (const server::RecordedRequest &r : server.requests())
            count += r.path == u"/1.0/parvel/membercardGet";
        return count;
    }
    // Until the tab took the reply to its `count`th merchant query.
    void waitForQuery(int count)
    {
        ASSERT_TRUE(testsupport::waitFor([&] {
            clock->advance(0.25);
            return merchantQueries() >= count && !nearby()->isReloading();
        }));
        settle();
    }
    CustomAnnotationView *firstPinView() const
    {
        return qobject_cast<CustomAnnotationView *>(nearbylook::pinView(driver(), nearby()->view(), 10));
    }
};

} // namespace

TEST_F(NearbyJourneyTest, ListMapJoinFilterAndSearch)
{
    app->launch();
    logIn();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.25);
        return LocalData::getCurrentCommunity().toObject().value("bid").toString() == "50001";
    }));

    // The nearby tab: the stored community's first 20 merchants.
    frame()->selectedItemAtIndex(3);
    settle();
    ASSERT_TRUE(nearby());
    waitForQuery(1);
    EXPECT_EQ(nearby()->tv()->numberOfRowsInSection(0), 20);
    EXPECT_EQ(driver().visibleTexts().filter(QRegularExpression(QStringLiteral("^周边商圈"))),
              QStringList{QStringLiteral("周边商圈（45）")});
    EXPECT_TRUE(waitForCompleteScreen());
    shoot("nearby-list.png");

    // The map, to its third page and back.
    ASSERT_TRUE(driver().tapText(QStringLiteral("地图")));
    settle(2);
    EXPECT_TRUE(driver().findByText(QStringLiteral("第1——20家商户")));
    ASSERT_TRUE(driver().tap(nearbylook::nextPage(driver(), nearby()->view())));
    waitForQuery(2);
    ASSERT_TRUE(driver().tap(nearbylook::nextPage(driver(), nearby()->view())));
    waitForQuery(3);
    EXPECT_TRUE(driver().findByText(QStringLiteral("第41——45家商户")));
    ASSERT_TRUE(driver().tap(nearbylook::previousPage(driver(), nearby()->view())));
    ASSERT_TRUE(driver().tap(nearbylook::previousPage(driver(), nearby()->view())));
    settle();
    EXPECT_TRUE(driver().findByText(QStringLiteral("第1——20家商户")));

    // A pin's callout opens the recommended card after asking for the merchant; join there.
    CustomAnnotationView *pin = firstPinView();
    ASSERT_TRUE(pin);
    driver().tap(pin);
    settle();
    shoot("nearby-map-callout.png");
    ASSERT_TRUE(driver().tapText(QStringLiteral("详情")));
    ASSERT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.25);
        return dynamic_cast<RecomandCardController *>(nearbyTop()) != nullptr;
    }));
    EXPECT_EQ(merchantGets(), 1);
    settle();
    auto *recommended = dynamic_cast<RecomandCardController *>(nearbyTop());
    ASSERT_TRUE(recommended && recommended->rightButton());
    ASSERT_TRUE(driver().tap(recommended->rightButton()));
    confirmAlert(QStringLiteral("是否加入会员"));
    EXPECT_EQ(waitForMark(), QStringLiteral("添加成功"));
    settle(2);
    while (nearbyNavigation()->viewControllers().size() > 1) {
        nearbyNavigation()->popViewController(false);
        settle();
    }
    frame()->selectedItemAtIndex(3);
    settle();

    // After a refresh the same merchant, now held, goes to its card by name without a request.
    nearby()->surroundingSearch();
    waitForQuery(4);
    ASSERT_TRUE(driver().findByText(QStringLiteral("第1——20家商户")));
    pin = firstPinView();
    ASSERT_TRUE(pin);
    driver().tap(pin);
    settle();
    ASSERT_TRUE(driver().tapText(QStringLiteral("详情")));
    settle();
    EXPECT_TRUE(dynamic_cast<NetCardController *>(nearbyTop()));
    EXPECT_EQ(merchantGets(), 1);
    nearbyNavigation()->popViewController(false);
    // The card screen's request answers and its HUD goes before the next tap.
    testsupport::waitFor([&] {
        clock->advance(0.25);
        return !pf::ProgressHud::current(app->delegate().window());
    });
    settle();

    // The search button: the held merchant by keyword, on the map, and its card from the callout.
    driver().tapText("搜索");
    settle();
    auto *mapSearch = dynamic_cast<SearchSurroundController *>(nearbyTop());
    ASSERT_TRUE(mapSearch);
    driver().typeText(showntext::onlyShownIn<pf::TextField>(driver(), mapSearch->view()),
                      QStringLiteral("麦田"));
    driver().tapText("搜索");
    waitForQuery(5);
    ASSERT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.25);
        return !mapSearch->merchantArray().empty();
    }));
    settle();
    ASSERT_TRUE(driver().tapText(QStringLiteral("地图")));
    settle(2);
    auto *held = qobject_cast<CustomAnnotationView *>(nearbylook::pinView(driver(), mapSearch->view(), 10));
    ASSERT_TRUE(held);
    driver().tap(held);
    settle();
    ASSERT_TRUE(driver().tapText(QStringLiteral("详情")));
    settle();
    EXPECT_TRUE(dynamic_cast<NetCardController *>(nearbyTop()));
    EXPECT_EQ(merchantGets(), 1);
    testsupport::waitFor([&] {
        clock->advance(0.25);
        return !pf::ProgressHud::current(app->delegate().window());
    });
    nearbyNavigation()->popViewController(false);
    settle();
    nearbyNavigation()->popViewController(false);
    settle();

    // Back to the list; filter by radius, then by a district's community.
    ASSERT_TRUE(driver().tapText(QStringLiteral("列表")));
    settle(2);
    ASSERT_TRUE(driver().tap(nearbylook::filterButton(driver(), nearby()->view(), nearbylook::Radius)));
    settle();
    shoot("nearby-menu-radius.png");
    ASSERT_TRUE(tapCell(QStringLiteral("500米"), nearby()->menuTable()));
    waitForQuery(6);
    EXPECT_EQ(nearby()->tv()->numberOfRowsInSection(0), 5);
    ASSERT_TRUE(driver().tap(nearbylook::filterButton(driver(), nearby()->view(), nearbylook::Community)));
    ASSERT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.25);
        return nearby()->menuTable()->communityArray().size() == 2;
    }));
    settle(2);
    shoot("nearby-menu-community.png");
    ASSERT_TRUE(tapCell(QStringLiteral("天河公馆"), nearby()->menuTable()));
    waitForQuery(7);
    EXPECT_EQ(nearbylook::filterText(driver(), nearby()->view(), nearbylook::Community),
              QStringLiteral("天河公馆"));
    EXPECT_EQ(nearby()->tv()->numberOfRowsInSection(0), 3);
    ASSERT_TRUE(driver().tap(nearbylook::filterButton(driver(), nearby()->view(), nearbylook::Category)));
    settle();
    shoot("nearby-menu-category.png");
    ASSERT_TRUE(driver().tap(nearbylook::filterButton(driver(), nearby()->view(), nearbylook::Category)));
    settle();

    // From the home screen's search: a word, then a result.
    frame()->selectedItemAtIndex(0);
    settle();
    home()->searchBiz();
    auto *search = waitForTop<SearchCardController>();
    ASSERT_TRUE(search);
    ASSERT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.25);
        return !search->hotArray().isEmpty();
    }));
    showntext::onlyShownIn<pf::TextField>(driver(), search->view())->setText(QStringLiteral("卡"));
    ASSERT_TRUE(driver().tapText(QStringLiteral("搜索")));
    auto *results = waitForTop<SearchListController>();
    ASSERT_TRUE(results);
    ASSERT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.25);
        return results->cardArray().size() == 10;
    }));
    settle();
    shoot("search-results.png");
    ASSERT_TRUE(tapCell(QStringLiteral("麦香会员卡"), results->tv()));
    EXPECT_TRUE(waitForTop<RecomandCardController>());
}
