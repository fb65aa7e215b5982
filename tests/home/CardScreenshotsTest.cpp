// Pictures of the member-card section on both heights (cards with badges and the favourite mark, an open
// swipe menu, recommendations, the empty row) and of the unrecognised-code page, for looking at.
#include "app/common/AppEnvironment.h"
#include "app/common/NotificationNames.h"
#include "app/home/OtherViewController.h"
#include "app/merchants/records/MemberCardCell.h"
#include "app/shell/push/HandlePush.h"
#include "app/shell/push/LocalizePush.h"
#include "platform/http/HttpTransport.h"
#include "tests/home/CardFixture.h"
#include "tests/support/QuietTransport.h"

#include <QImage>

namespace {

class CardScreenshots : public CardFixture, public testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        CardFixture::SetUp();
        pf::Screen::setHeight(GetParam());
        delegate = std::make_unique<PVAppDelegate>(*devices);
    }
    void shoot(const QString &name)
    {
        const QString path = screenshotPath(QStringLiteral("%1-%2").arg(name).arg(GetParam()));
        ASSERT_TRUE(driver().saveScreenshot(path));
        EXPECT_EQ(QImage(path).height(), GetParam() * 2);
    }
};

} // namespace

TEST_P(CardScreenshots, CardsMenuRecommendationsEmptyRowAndTheUnrecognisedCodePage)
{
    HomeCardSection *section = openHomeWithCards();
    HandlePush::fetchPushAmounts();
    // Every reply in, the home screen's own counter fetch included: a later one reloads the table and
    // closes the swipe menu below.
    ASSERT_TRUE(testsupport::waitFor([] {
        return LocalizePush::shareLocalizePush().getHomeBadgle("20002") > 0 && testsupport::transportQuiet();
    }));
    flush();
    showCardSection();
    EXPECT_TRUE(waitForPictures());
    shoot("cards");

    // The second row slid open.
    auto *cell = dynamic_cast<MemberCardCell *>(home->tv()->cellForRowAtIndexPath(pf::IndexPath{1, 1}));
    ASSERT_TRUE(cell);
    const QPointF at = pf::TestDriver::centerInWindow(cell);
    driver().drag(at + QPointF(60, 0), at - QPointF(60, 0), 6, 0.016);
    clock->advance(1);
    flush();
    ASSERT_EQ(section->cellDisplayingMenuOptions(), cell);
    shoot("cards-menu");
    section->hideMenuOptionsAnimated(false);
    flush();

    // A code that is no link of ours.
    pf::NotificationCenter::defaultCenter().post(
        AppNotification::kQrCodeScanSuccess, QStringLiteral("欢迎来到翠湖花园 https://example.org/a?b=1"));
    clock->advance(1);
    flush();
    ASSERT_TRUE(dynamic_cast<OtherViewController *>(topScreen()));
    shoot("scan-other-page");
    backHome();

    // No cards: the recommended merchants, then nothing to recommend either.
    server.on("POST", "/1.0/parvel/membercardCardlist",
              server::ApiReply::json(QJsonObject{{"result", 0}, {"CardList", QJsonArray()}}));
    ShareCache::removeCacheForKey("recommendcards_10001");
    section->loadCardList();
    ASSERT_TRUE(testsupport::waitFor([&] { return section->recommendations().size() == 5; }));
    flush();
    showCardSection();
    EXPECT_TRUE(waitForPictures());
    shoot("cards-recommendations");

    ShareCache::removeCacheForKey("recommendcards_10001");
    server.on("POST", "/1.0/parvel/membercardRecommendcard",
              server::ApiReply::json(QJsonObject{{"result", 0}, {"list", QJsonArray()}}));
    section->recommendCardCache();
    ASSERT_TRUE(testsupport::waitFor([&] {
        return requestsTo("/1.0/parvel/membercardRecommendcard") >= 2 && testsupport::transportQuiet();
    }));
    flush();
    ASSERT_EQ(section->numberOfRows(), 1);
    showCardSection();
    EXPECT_TRUE(waitForCompleteScreen());
    shoot("cards-empty");
}

INSTANTIATE_TEST_SUITE_P(BothHeights, CardScreenshots, testing::Values(480, 568));
