// A resident's way through the member cards and the scanner with the whole app against the local server:
// log in and see the cards with the most unread messages first; on the scan tab hold a plain-text code
// up to the camera (its folder given as the demo's is) and read it on the unrecognised-code page; hold up
// a merchant's code and reach the join screen with the merchant and its card.
#include "app/common/LMUserDetail.h"
#include "app/common/LocalData.h"
#include "app/common/ShareCache.h"
#include "app/home/HomeCardSection.h"
#include "app/home/HomeViewController.h"
#include "app/home/OtherViewController.h"
#include "app/merchants/records/BizCardInfo.h"
#include "app/merchants/records/BusInfo.h"
#include "app/merchants/records/CardInfo.h"
#include "app/merchants/records/ReplyRecord.h"
#include "app/shell/PVBaseViewController.h"
#include "app/shell/push/LocalizePush.h"
#include "app/shell/scan/ScannerViewController.h"
#include "platform/device/StandInDevices.h"
#include "platform/http/HttpTransport.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/TextField.h"
#include "tests/app/AppFixture.h"
#include "tests/support/ShownText.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

// Stands in for the merchant's join screen of a later subsystem: keeps what it was handed.
class JoinScreen : public PVBaseViewController {
    Q_OBJECT
    Q_PROPERTY(std::shared_ptr<CardInfo> cardInfo MEMBER cardInfo)
    Q_PROPERTY(std::shared_ptr<BusInfo> bizInfo MEMBER bizInfo)
    Q_PROPERTY(std::shared_ptr<BizCardInfo> bizCardInfo MEMBER bizCardInfo)
    Q_PROPERTY(QString recommendId MEMBER recommendId)
public:
    std::shared_ptr<CardInfo> cardInfo;
    std::shared_ptr<BusInfo> bizInfo;
    std::shared_ptr<BizCardInfo> bizCardInfo;
    QString recommendId;
};

namespace {

const QString kPictures = QStringLiteral(HALVIO_CODE_PICTURES_DIR);

class ScanJourneyTest : public AppFixture {
protected:
    void beforeStart() override
    {
        LocalData::updateFlagOfHistoryRecord();
        // The camera's folder holds the plain-text code and a merchant's code.
        cameraFolder = testsupport::dataFolder() + "/camera";
        ASSERT_TRUE(QDir().mkpath(cameraFolder));
        for (const QString &name : {QStringLiteral("text-plain.png"), QStringLiteral("card-join.png")})
            ASSERT_TRUE(QFile::copy(kPictures + "/" + name, cameraFolder + "/" + name));
        config.cameraFolder = cameraFolder;
        // The sample cards arrive with the fewest unread messages first.
        server.on("POST", "/1.0/parvel/membercardCardlist", server::ApiReply::json(reversedSampleCards()));
    }
    void TearDown() override
    {
        pf::ScreenRegistry::shared().remove("ShopViewController");
        AppFixture::TearDown();
    }

    // The sample resident's cards as the local server keeps them, in reverse order.
    QJsonObject reversedSampleCards() const
    {
        QFile file(QStringLiteral(HALVIO_SAMPLE_DIR "/state/merchants.json"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray text = file.readAll();
        text.replace("{{origin}}", server.baseUrl().toUtf8());
        const QJsonObject seed = QJsonDocument::fromJson(text).object();
        const QJsonArray cards = seed["cards"][seed["defaultCid"].toString()].toArray();
        EXPECT_FALSE(cards.isEmpty()) << "no sample cards";
        QJsonArray reversed;
        for (const QJsonValue &card : cards)
            reversed.prepend(card);
        return {{QStringLiteral("result"), 0}, {QStringLiteral("CardList"), reversed}};
    }

    // Lets requests, slides, the camera's pictures and HUD fades finish.
    void settle()
    {
        testsupport::waitForQuietTransport();
        for (int i = 0; i < 6; ++i) {
            clock->advance(0.5);
            QCoreApplication::processEvents();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    pf::NavigationController *homeStack() const { return frame()->navigationControllers().at(0); }
    HomeViewController *home() const
    {
        return dynamic_cast<HomeViewController *>(homeStack()->viewControllers().front());
    }
    QStringList shownCardIds() const
    {
        QStringList ids;
        for (const auto &card : home()->cardSection()->cards())
            ids << replyrecord::text(card->cardid);
        return ids;
    }
    // Selects the scan tab, points the camera at the picture `name` and waits for it to be read.
    void scanWithTheCamera(const QString &name)
    {
        ASSERT_TRUE(driver().tapText("扫描"));
        clock->advance(0.5);
        ASSERT_NE(dynamic_cast<ScannerViewController *>(frame()->presentedViewController()), nullptr);
        // The camera looks at nothing until the resident chooses what it points at.
        for (int i = 0; i < 6; ++i) {
            clock->advance(0.5);
            QCoreApplication::processEvents();
        }
        ASSERT_NE(frame()->presentedViewController(), nullptr) << "the camera read a picture nobody chose";
        ASSERT_TRUE(driver().tapText(name));
        for (int i = 0; i < 10 && frame()->presentedViewController(); ++i) {
            clock->advance(0.5);
            QCoreApplication::processEvents();
        }
        ASSERT_EQ(frame()->presentedViewController(), nullptr) << "the camera read nothing";
        settle();
        EXPECT_EQ(frame()->currentItemIndex(), 0);
    }

    QString cameraFolder;
};

} // namespace

TEST_F(ScanJourneyTest, CardsByUnreadCountThenAPlainCodeAndAMerchantsCode)
{
    app->launch();
    // In place of the app's join screen, once the app has registered its own.
    pf::ScreenRegistry::shared().add<JoinScreen>("ShopViewController", true);
    logInAndSettle();
    if (HasFatalFailure())
        return;

    // The cards, sent with the fewest unread messages first, show the most first.
    ASSERT_TRUE(testsupport::waitFor([&] {
        QCoreApplication::processEvents();
        return LocalizePush::shareLocalizePush().getHomeBadgle("20002") > 0 &&
               home()->cardSection()->cards().size() == 3 && !home()->cardSection()->loadingCard();
    }));
    settle();
    const LocalizePush &counters = LocalizePush::shareLocalizePush();
    ASSERT_GT(counters.getHomeBadgle("20001"), counters.getHomeBadgle("20002"));
    ASSERT_GT(counters.getHomeBadgle("20002"), counters.getHomeBadgle("20003"));
    EXPECT_EQ(ShareCache::getArrayCacheForKey("homecards_10001").first()["cardid"], "20003"); // as sent
    EXPECT_EQ(shownCardIds(), QStringList({"20001", "20002", "20003"}));

    // The camera shows the plain-text code: its text, as written, on the unrecognised-code page.
    scanWithTheCamera("text-plain");
    auto *page = dynamic_cast<OtherViewController *>(homeStack()->topViewController());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->result(), "Halvio sample code 2026");
    EXPECT_EQ(driver().visibleTexts().count("Halvio sample code 2026"), 1);
    ASSERT_TRUE(driver().tap(showntext::buttonOver(driver(), page->view(), pf::Image::named("nav_back"))));
    settle();
    ASSERT_EQ(homeStack()->topViewController(), home());

    // A merchant's code: the merchant is asked for and its join screen opens with it and its card.
    scanWithTheCamera("card-join");
    auto *join = dynamic_cast<JoinScreen *>(homeStack()->topViewController());
    ASSERT_NE(join, nullptr);
    EXPECT_EQ(join->cardInfo, nullptr);
    ASSERT_TRUE(join->bizInfo && join->bizCardInfo);
    EXPECT_EQ(replyrecord::text(join->bizInfo->bid), "31001");
    EXPECT_EQ(replyrecord::text(join->bizInfo->name), "麦香面包坊");
    EXPECT_EQ(replyrecord::text(join->bizCardInfo->cardid), "531001");
    EXPECT_EQ(join->recommendId, "0");
    EXPECT_TRUE(frame()->isTabbarHidden());
}

#include "ScanJourneyTest.moc"
#include "tests/support/QuietTransport.h"
