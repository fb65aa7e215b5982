// Pictures of the merchant location map with its open callout, of the search page with a history and of
// the merchant search map's hits as a list and as pins with an open callout, for looking at.
#include "app/merchants/nearby/ContactController.h"
#include "app/merchants/nearby/CustomAnnotationView.h"
#include "app/merchants/nearby/SearchSurroundController.h"
#include "app/merchants/nearby/UserAnnotationGuide.h"
#include "app/merchants/search/SearchCardController.h"
#include "platform/device/MapView.h"
#include "platform/device/PinAnnotationView.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "tests/merchants/MerchantFixture.h"
#include "tests/merchants/NearbyLook.h"

#include <QImage>

namespace {

// Adds nothing to `MerchantFixture`. It exists so the screenshot tests have their own test name.
class NearbyScreenshots : public MerchantFixture {};

} // namespace

TEST_F(NearbyScreenshots, TheMerchantMapAndTheSearchPage)
{
    // The contact screen takes its coordinates as numbers, unlike the communities, which carry
    // them as strings.
    auto *contact = open<ContactController>(QStringLiteral("ContactController"),
                                            {{"data", QJsonObject{{"name", "金桂咖啡"},
                                                                  {"lat", 23.13553},
                                                                  {"lon", 113.33442},
                                                                  {"addr", "天河区华夏路 16 号"},
                                                                  {"website", ""}}}});
    ASSERT_TRUE(contact);
    // Tapping the single pin opens its callout before the picture is taken.
    driver().tap(driver().find<pf::PinAnnotationView>());
    settle();
    const QString map = screenshotPath(QStringLiteral("contact-map"));
    ASSERT_TRUE(driver().saveScreenshot(map));
    // The saved picture is 1136 pixels high.
    EXPECT_EQ(QImage(map).height(), 1136);
    // Back to the root so the search page opens on a clean stack.
    navigation->popToRootViewController(false);
    settle();

    // Three stored search terms. The last one stored is shown first.
    for (const char *word : {"面包", "健身", "咖啡"})
        LocalData::updateMemberCardSearchOfHistoryRecord(QString::fromUtf8(word));
    auto *search = open<SearchCardController>(QStringLiteral("SearchCardController"));
    ASSERT_TRUE(search);
    // Waits until the page's hot terms have arrived, so the picture shows them too.
    testsupport::waitFor([&] {
        clock->advance(0.1);
        return !search->hotArray().isEmpty();
    });
    settle();
    EXPECT_EQ(search->historyArray().first(), QStringLiteral("咖啡"));
    ASSERT_TRUE(driver().saveScreenshot(screenshotPath(QStringLiteral("search-page"))));
}

TEST_F(NearbyScreenshots, TheMerchantSearchAsListAndMap)
{
    auto *page =
        open<SearchSurroundController>(QStringLiteral("SearchSurroundController"),
                                       {{"bid", "50001"},
                                        {"community", QJsonObject{{"bid", "50001"},
                                                                  {"name", "翠湖花园"},
                                                                  {"address", "广州市天河区天河路 1 号"},
                                                                  {"latitude", "23.135530"},
                                                                  {"longitude", "113.334420"}}}});
    ASSERT_TRUE(page);
    // Typed into the page's only shown text field. The term is shared by several hits, so the list
    // has rows to show.
    driver().typeText(showntext::onlyShownIn<pf::TextField>(driver(), page->view()), QStringLiteral("1号店"));
    driver().tapText("搜索");
    testsupport::waitFor([&] {
        clock->advance(0.1);
        return !page->merchantArray().empty();
    });
    settle();
    ASSERT_TRUE(driver().saveScreenshot(screenshotPath(QStringLiteral("merchant-search-list"))));

    driver().tap(nearbylook::mapSwitch(driver(), page->view()));
    settle();
    // Tag 10 is the first hit's pin. Tapping it opens the callout shown in the second picture.
    ASSERT_TRUE(driver().tap(nearbylook::pinView(driver(), page->view(), 10)));
    settle();
    ASSERT_TRUE(driver().saveScreenshot(screenshotPath(QStringLiteral("merchant-search-map"))));
}
