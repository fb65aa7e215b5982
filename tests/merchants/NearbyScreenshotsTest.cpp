// Pictures of the merchant location map with its open callout and of the search page with a history,
// for looking at.
#include "app/merchants/nearby/ContactController.h"
#include "app/merchants/search/SearchCardController.h"
#include "platform/device/MapView.h"
#include "platform/device/PinAnnotationView.h"
#include "tests/merchants/MerchantFixture.h"

#include <QImage>

namespace {

class NearbyScreenshots : public MerchantFixture {};

} // namespace

TEST_F(NearbyScreenshots, TheMerchantMapAndTheSearchPage)
{
    auto *contact = open<ContactController>(QStringLiteral("ContactController"),
                                            {{"data", QJsonObject{{"name", "金桂咖啡"},
                                                                  {"lat", 23.13553},
                                                                  {"lon", 113.33442},
                                                                  {"addr", "天河区华夏路 16 号"},
                                                                  {"website", ""}}}});
    ASSERT_TRUE(contact);
    driver().tap(driver().find<pf::PinAnnotationView>());
    settle();
    const QString map = screenshotPath(QStringLiteral("contact-map"));
    ASSERT_TRUE(driver().saveScreenshot(map));
    EXPECT_EQ(QImage(map).height(), 1136);
    navigation->popToRootViewController(false);
    settle();

    for (const char *word : {"面包", "健身", "咖啡"})
        LocalData::updateMemberCardSearchOfHistoryRecord(QString::fromUtf8(word));
    auto *search = open<SearchCardController>(QStringLiteral("SearchCardController"));
    ASSERT_TRUE(search);
    testsupport::waitFor([&] {
        clock->advance(0.1);
        return !search->hotArray().isEmpty();
    });
    settle();
    EXPECT_EQ(search->historyArray().first(), QStringLiteral("咖啡"));
    ASSERT_TRUE(driver().saveScreenshot(screenshotPath(QStringLiteral("search-page"))));
}
