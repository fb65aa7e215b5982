// Joining a merchant: the short form after a scanned merchant code and the recommended card of the
// merchant lists, against the local server, whose card list then holds the new card.
#include "app/merchants/CardFrontView.h"
#include "app/merchants/CouponListController.h"
#include "app/merchants/RecomandCardController.h"
#include "app/merchants/ShopViewController.h"
#include "app/merchants/records/MerchantEntry.h"
#include "app/net/LMMemberCardAPI.h"
#include "platform/device/CodeReader.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "tests/merchants/MerchantFixture.h"

#include <QJsonArray>

// The opener of a recommended card that wants to hear of the join.
class JoinListener : public QObject, public RecomandCardControllerDelegate {
    Q_OBJECT
public:
    // Counts the delegate call the recommended card screen makes after a join.
    void addMemberCardSuccess() override { ++joins; }
    int joins = 0;
};

namespace {

// Counts "addMemberSuccess" notifications in `joined` through `observer`. The same observer is the
// context object for the card list request in heldMerchants.
class JoinTest : public MerchantFixture {
protected:
    void SetUp() override
    {
        MerchantFixture::SetUp();
        // Registered after the base SetUp and removed in TearDown ahead of the base TearDown, so
        // the lambda that captures this stops being registered once the test ends.
        pf::NotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("addMemberSuccess"),
                                                            [this](const pf::Notification &) { ++joined; });
    }
    void TearDown() override
    {
        pf::NotificationCenter::defaultCenter().removeObserver(&observer);
        MerchantFixture::TearDown();
    }

    // The merchants of the resident's card list on the server.
    QStringList heldMerchants()
    {
        QStringList bids;
        bool done = false;
        // Asks the server for the resident's card list and spins until either callback sets
        // `done`. A failed request gives an empty list here instead of failing.
        LMMemberCardAPI::getListOfMemberCardWithBlockSuc(
            &observer,
            [&](const QString &, const QJsonObject &reply) {
                for (const QJsonValue &card : reply.value("CardList").toArray())
                    bids << card.toObject().value("bid").toString();
                done = true;
            },
            [&](const QString &, const pf::HttpError &) { done = true; });
        testsupport::waitFor([&] { return done; });
        return bids;
    }

    QVariantMap shopValues(const QString &bid, const QString &cardid, const QString &name)
    {
        // Builds the values a ShopViewController opens with. These are a merchant, its card id,
        // and a fixed recommendId "456" that the first test reads back.
        auto shop = std::make_shared<BusInfo>(BusInfo::initWithDic(QJsonObject{{"bid", bid},
                                                                               {"name", name},
                                                                               {"tel", "020-88885678"},
                                                                               {"address", "天河路 101 号"},
                                                                               {"rankname", "银牌商户"}}));
        auto bizCard =
            std::make_shared<BizCardInfo>(BizCardInfo::initWithDic(QJsonObject{{"cardid", cardid}}));
        return {{"bizInfo", QVariant::fromValue(shop)},
                {"bizCardInfo", QVariant::fromValue(bizCard)},
                {"cardInfo", QVariant::fromValue(std::shared_ptr<CardInfo>())},
                {"recommendId", "456"}};
    }

    // The recommended card of merchant 31002 as the merchant lists open it.
    RecomandCardController *openRecommended(const QJsonObject &changes = {})
    {
        // A list entry for merchant 31002 with cardnum "0" and a card picture served by the local
        // server. Each change overwrites a whole top-level key, so a "bizcard" change replaces the
        // entire nested object.
        QJsonObject entry{
            {"bid", "31002"},
            {"name", "力健健身"},
            {"rankname", "银牌商户"},
            {"tel", "020-88886666"},
            {"address", "体育西路 22 号"},
            {"cardnum", "0"},
            {"bizcard", QJsonObject{{"cardid", "531002"},
                                    {"bid", "31002"},
                                    {"frontimageurl", QString(server.baseUrl() + "/files/card_gym.jpg")}}},
            {"branch", QJsonArray{QJsonObject{{"name", "力健健身（天河店）"}}}}};
        for (auto it = changes.begin(); it != changes.end(); ++it)
            entry.insert(it.key(), it.value());
        // The entry passes through MerchantEntry::fromListEntry, so the screen gets the same
        // values the merchant lists would give it.
        return open<RecomandCardController>("RecomandCardController",
                                            MerchantEntry::fromListEntry(entry).recommendedCardValues());
    }

    QObject observer;
    int joined = 0;
};

} // namespace

TEST_F(JoinTest, TheShortFormJoinsAfterTheAlertAndLeaves)
{
    auto *screen =
        open<ShopViewController>("ShopViewController", shopValues("31001", "531001", "麦香面包坊"));
    ASSERT_TRUE(screen);
    // The name and the phone number sit beside their captions. The address and rank only need to
    // be visible somewhere.
    EXPECT_EQ(showntext::besideText(driver(), "商家名称"), "麦香面包坊");
    EXPECT_EQ(showntext::besideText(driver(), "联系电话"), "020-88885678");
    EXPECT_TRUE(driver().visibleTexts().contains("天河路 101 号"));
    EXPECT_TRUE(driver().visibleTexts().contains("银牌商户"));
    EXPECT_EQ(screen->recommendId, "456");

    // "取消" sends nothing.
    ASSERT_TRUE(driver().tapText("加入会员"));
    // Cancelling the confirmation alert sends no addonlinecard envelope and records no analytics
    // event.
    ASSERT_TRUE(answerAlert("确定要加入会员？", "取消"));
    settle();
    EXPECT_TRUE(envelopes("membercard", "addonlinecard").isEmpty());
    EXPECT_TRUE(devices->analytics.events().isEmpty());

    ASSERT_TRUE(driver().tapText("加入会员"));
    ASSERT_TRUE(answerAlert("确定要加入会员？", "确定"));
    // The analytics event is recorded on confirming, before the server's reply is waited for.
    EXPECT_EQ(devices->analytics.events(), QStringList{"event addCard 二维码扫描加会员卡"});
    EXPECT_EQ(waitForMark(), "添加会员卡成功");
    EXPECT_EQ(markState(), pf::ProgressHud::State::Success);
    const QList<QJsonObject> sent = envelopes("membercard", "addonlinecard");
    ASSERT_EQ(sent.size(), 1);
    // Exactly one join request is sent, carrying the bid and card id given in shopValues.
    EXPECT_EQ(sent.first(), (QJsonObject{{"bid", "31001"}, {"cardId", "531001"}}));
    EXPECT_EQ(joined, 1);
    settle();
    // After the success the form has gone back, leaving only the root on the stack, and the
    // server's card list now holds merchant 31001.
    EXPECT_EQ(depth(), 1);
    EXPECT_TRUE(heldMerchants().contains("31001"));
}

TEST_F(JoinTest, AMemberIsToldSoAndARefusedJoinKeepsTheForm)
{
    QVariantMap values = shopValues("30001", "520001", "金桂咖啡");
    // A non-null cardInfo marks the resident as a member already. The tap then shows no alert,
    // only the mark.
    values["cardInfo"] = QVariant::fromValue(std::make_shared<CardInfo>());
    ASSERT_TRUE(open<ShopViewController>("ShopViewController", values));
    ASSERT_TRUE(driver().tapText("加入会员"));
    EXPECT_EQ(driver().find<pf::AlertView>(), nullptr);
    EXPECT_EQ(waitForMark(), "您已经是该商家的会员");
    settle();

    // The server refuses a merchant already joined: its reason shows and the form stays.
    values["cardInfo"] = QVariant::fromValue(std::shared_ptr<CardInfo>());
    auto *again = open<ShopViewController>("ShopViewController", values);
    ASSERT_TRUE(driver().tapText("加入会员"));
    ASSERT_TRUE(answerAlert("确定要加入会员？", "确定"));
    EXPECT_EQ(waitForMark(), "您已经是该商家的会员");
    EXPECT_EQ(markState(), pf::ProgressHud::State::Error);
    settle();
    EXPECT_EQ(topScreen(), again);
    EXPECT_EQ(joined, 0);
}

TEST_F(JoinTest, TheRecommendedCardShowsItsFaceAndAHiddenCodeOfTheMerchantAndMember)
{
    auto *screen = openRecommended();
    ASSERT_TRUE(screen);
    EXPECT_EQ(showntext::barTitle(driver(), screen->topBarImageView()), "力健健身");
    // The card pager is two pages wide, 640 being twice 320, and pages one screen at a time.
    EXPECT_EQ(cardPages(screen)->contentSize(), QSizeF(640, cardPages(screen)->frame().height()));
    EXPECT_TRUE(cardPages(screen)->isPagingEnabled());

    pf::ImageView *qr = cardFace(screen)->qrcode();
    // The QR view is hidden but still holds a 108 × 108 image. A QR-only reader finds exactly one
    // symbol in it, carrying the merchant and member values.
    EXPECT_TRUE(qr->isHidden());
    ASSERT_FALSE(qr->image().isNull());
    EXPECT_EQ(qr->image().size(), QSizeF(108, 108));
    const QList<pf::DecodedSymbol> read = pf::CodeReader::qrOnly().scan(qr->image().qimage());
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read.first().text, "http://card.halvio.test/?B=31002&C=10001");

    // The upright placeholder is not turned; the landscape card picture, once it arrives, is turned a
    // quarter turn clockwise by the view and covers the upright face.
    NetImageView *picture = cardFace(screen)->cardFront();
    // The card face is inset 10 on the left and right, taking the view's full width minus 20 and
    // its full height.
    const QRectF face(10, 0, cardFace(screen)->frame().width() - 20, cardFace(screen)->frame().height());
    EXPECT_FALSE(cardFace(screen)->isPictureTurned());
    // Runs pending clock work until the downloaded picture replaces the placeholder. Only the
    // landscape picture, wider than high, is turned.
    ASSERT_TRUE(testsupport::waitFor([&] {
        clock->runPending();
        return picture->image() != picture->placeholderImage();
    }));
    EXPECT_GT(picture->image().size().width(), picture->image().size().height());
    EXPECT_TRUE(cardFace(screen)->isPictureTurned());
    EXPECT_EQ(picture->viewTransform(), pf::ViewTransform::rotated(90));
    // After the 90-degree turn, the picture's bounds mapped into the face cover the inset face
    // rectangle.
    const QRectF covered = picture->convertRectTo(picture->bounds(), cardFace(screen));
    EXPECT_NEAR(covered.x(), face.x(), 0.01);
    EXPECT_NEAR(covered.width(), face.width(), 0.01);
    EXPECT_NEAR(covered.height(), face.height(), 0.01);
    // The picture's top-left corner is drawn at the face's top-right one.
    const QPointF corner = picture->convertPointTo(QPointF(0, 0), cardFace(screen));
    EXPECT_NEAR(corner.x(), face.right(), 0.01);
    EXPECT_NEAR(corner.y(), face.top(), 0.01);

    // Two pages: the second, reached by paging, holds the merchant's details without a card.
    pf::ScrollView *pages = cardPages(screen);
    // Setting offset 320 without animation shows the second page, whose details view starts at x
    // 320.
    pages->setContentOffset(QPointF(320, 0), false);
    EXPECT_EQ(pages->contentOffset(), QPointF(320, 0));
    ASSERT_TRUE(cardDetails(screen));
    EXPECT_EQ(cardDetails(screen)->frame().x(), 320);
    EXPECT_FALSE(cardDetails(screen)->isMember());
    // The details view is not in member mode, has no message feed, and lists the merchant section
    // first, with its table visible.
    EXPECT_FALSE(cardDetails(screen)->cardMsgFeed()) << "no card messages without a card design";
    EXPECT_EQ(cardDetails(screen)->sections().first(), CardDetailView::MerchantSection);
    EXPECT_TRUE(cardDetails(screen)->tv()->isVisibleOnScreen());
}

TEST_F(JoinTest, WithoutAMerchantIdOrPictureTheFaceKeepsItsLayout)
{
    // An empty bid in the card gives an empty QR text and a null QR image, yet the QR view is not
    // hidden. The card picture URL is empty, so the placeholder stays.
    auto *screen = openRecommended({{"bizcard", QJsonObject{{"cardid", "531002"}, {"bid", ""}}}});
    EXPECT_TRUE(screen->qrText().isEmpty());
    EXPECT_FALSE(cardFace(screen)->qrcode()->isHidden());
    EXPECT_TRUE(cardFace(screen)->qrcode()->image().isNull());
    EXPECT_TRUE(cardFace(screen)->cardFront()->imageURL().isEmpty());
    EXPECT_EQ(cardFace(screen)->cardFront()->image(), cardFace(screen)->cardFront()->placeholderImage());
}

TEST_F(JoinTest, JoiningFromTheRecommendedCardTellsTheOpenerAndPops)
{
    JoinListener listener;
    auto *screen = openRecommended();
    // The listener becomes the delegate after opening and before the join. Both the delegate call
    // and the notification fire once.
    screen->setDelegate(&listener);
    ASSERT_TRUE(tapBarButton("加入会员"));
    ASSERT_TRUE(answerAlert("是否加入会员", "确定"));
    EXPECT_EQ(waitForMark(), "添加成功");
    EXPECT_EQ(listener.joins, 1);
    EXPECT_EQ(joined, 1);
    settle();
    // The screen pops back to the root, and the server's card list holds merchant 31002.
    EXPECT_EQ(depth(), 1);
    EXPECT_TRUE(heldMerchants().contains("31002"));
}

TEST_F(JoinTest, FromACouponItReturnsToTheCouponListOrPopsWhenNoneIsBelow)
{
    // Runs twice, each pass on its own merchant (31002, then 31001), so the second join is not of
    // a merchant the first pass already joined.
    for (bool listBelow : {true, false}) {
        SCOPED_TRACE(listBelow ? "coupon list below" : "no coupon list");
        // Each pass starts from the root alone; the first pass also puts a coupon list under the
        // detail.
        navigation->popToRootViewController(false);
        settle();
        if (listBelow)
            navigation->pushViewController(new CouponListController, false);
        navigation->pushViewController(new StandInScreen, false); // the coupon detail
        auto *screen = openRecommended({{"bid", listBelow ? "31002" : "31001"},
                                        {"bizcard", QJsonObject{{"cardid", listBelow ? "531002" : "531001"},
                                                                {"bid", listBelow ? "31002" : "31001"}}}});
        // The coupon flag is set after opening and before the join, and decides where the screen
        // goes afterwards.
        screen->fromCoupom = true;
        ASSERT_TRUE(tapBarButton("加入会员"));
        ASSERT_TRUE(answerAlert("是否加入会员", "确定"));
        EXPECT_EQ(waitForMark(), "添加成功");
        settle();
        if (listBelow)
            EXPECT_TRUE(dynamic_cast<CouponListController *>(topScreen()));
        else
            EXPECT_TRUE(dynamic_cast<StandInScreen *>(topScreen()) && depth() == 2);
    }
}

#include "JoinTest.moc"
#include "tests/support/ShownText.h"
