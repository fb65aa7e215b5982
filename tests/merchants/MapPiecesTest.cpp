// The pieces the nearby maps share: the coordinate conversion, the district database, the empty view,
// the two callouts and opening a merchant from one, and the merchant location map with its route.
#include "app/merchants/NetCardController.h"
#include "app/merchants/nearby/CardAnnotation.h"
#include "app/merchants/nearby/CommunityAnnotation.h"
#include "app/merchants/nearby/ContactController.h"
#include "app/merchants/nearby/CoordinatorTransform.h"
#include "app/merchants/nearby/MapKey.h"
#include "app/merchants/nearby/NoDataView.h"
#include "app/merchants/nearby/SimpleAnnotation.h"
#include "app/merchants/nearby/SurroundingDatabase.h"
#include "platform/device/MapView.h"
#include "platform/device/PinAnnotationView.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/SettingsStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "tests/merchants/MerchantFixture.h"
#include "tests/merchants/NearbyLook.h"

#include <cmath>

namespace {

// One conversion case. Inputs are JSON values so text and unreadable inputs can be tried, with the
// expected latitude and longitude and a tolerance. A tolerance of 0 demands the exact value.
struct MapPiecesConversionCase {
    const char *name;
    QJsonValue lon;
    QJsonValue lat;
    double bdLat;
    double bdLon;
    double tolerance;
};

// A callout's card with fixed coordinates and phone. The cardnum decides what the callout's
// details button opens: a real number opens the card, "0" asks the server first.
std::shared_ptr<SurroundingCard> mapPiecesCard(const QString &bid, const QString &cardnum,
                                               const QString &address = QStringLiteral("华夏路 16 号"))
{
    return std::make_shared<SurroundingCard>(SurroundingCard::initWithDic({{"bid", bid},
                                                                           {"cardid", "520001"},
                                                                           {"cardnum", cardnum},
                                                                           {"name", "金桂咖啡"},
                                                                           {"address", address},
                                                                           {"tel", "020-88881234"},
                                                                           {"latitude", "23.13"},
                                                                           {"longitude", "113.33"}}));
}

} // namespace

TEST(MapPiecesConversion, ConvertsBetweenTheTwoSystems)
{
    // At (0, 0) the result is exactly the offsets: 0.006 latitude and 0.0065 longitude. Number
    // text reads like the number. Unreadable text and an undefined value both read as 0, giving
    // the same result as the origin.
    const MapPiecesConversionCase cases[] = {
        {"worked example", 116.404, 39.915, 39.92134, 116.41037, 5e-6},
        {"origin", 0, 0, 0.006, 0.0065, 0},
        {"text numbers", QStringLiteral("116.404"), QStringLiteral("39.915"), 39.92134, 116.41037, 5e-6},
        {"not numbers", QStringLiteral("abc"), QJsonValue(QJsonValue::Undefined), 0.006, 0.0065, 0},
    };
    for (const MapPiecesConversionCase &c : cases) {
        const pf::Coordinate bd = CoordinatorTransform::setCoordinateBDWithLon(c.lon, c.lat);
        EXPECT_NEAR(bd.latitude, c.bdLat, c.tolerance) << c.name;
        EXPECT_NEAR(bd.longitude, c.bdLon, c.tolerance) << c.name;
    }
    // There and back lands close to the input, but not on it.
    const pf::Coordinate bd = CoordinatorTransform::setCoordinateBDWithLon(116.404, 39.915);
    // Converting back with the inverse formula lands within 1e-5 of the input but not exactly on
    // it.
    const pf::Coordinate back = CoordinatorTransform::setCoordinateGCJWithLon(bd.longitude, bd.latitude);
    EXPECT_NEAR(back.latitude, 39.915, 1e-5);
    EXPECT_NEAR(back.longitude, 116.404, 1e-5);
    EXPECT_FALSE(back.latitude == 39.915 && back.longitude == 116.404);
    // The angle is single precision: an all-double angle gives another result.
    const double x = 116.404;
    const double y = 39.915;
    const double z = std::sqrt(x * x + y * y) + 0.00002 * std::sin(y * M_PI * 3000 / 180);
    const double doubleAngle = std::atan2(y, x) + 0.000003 * std::cos(x * M_PI * 3000 / 180);
    EXPECT_NE(bd.latitude, z * std::sin(doubleAngle) + 0.006);
}

// Screen tests use the full merchant fixture; the plain TEST cases need no screen.
class MapPiecesTest : public MerchantFixture {};

TEST(MapPiecesAnnotation, APlaceDictionaryGivesTitleSubtitleAndCoordinate)
{
    // An addr given as the number 16 shows as "16". The latitude text "23.13" reads as a number,
    // and the tel key is not used.
    const SimpleAnnotation place(
        QJsonObject{{"name", "金桂咖啡"}, {"addr", 16}, {"lat", "23.13"}, {"lon", 113.33}, {"tel", "x"}});
    EXPECT_EQ(place.title(), "金桂咖啡");
    EXPECT_EQ(place.subtitle(), "16");
    EXPECT_EQ(place.coordinate(), (pf::Coordinate{23.13, 113.33}));

    // Written as the dictionary holds them, absent and null included; unreadable numbers are 0.
    const SimpleAnnotation bare(QJsonObject{{"addr", QJsonValue::Null}, {"lat", "north"}});
    // An absent name shows "(null)" and a null addr shows "<null>". The latitude "north" and the
    // missing longitude both read as 0.
    EXPECT_EQ(bare.title(), "(null)");
    EXPECT_EQ(bare.subtitle(), "<null>");
    EXPECT_EQ(bare.coordinate(), (pf::Coordinate{0, 0}));
}

TEST_F(MapPiecesTest, DistrictsComeSortedPerCityFromTheDocumentsCopy)
{
    {
        // Scoped so this database is destroyed before its copy in Documents is removed. The second
        // instance then has to make the copy again.
        SurroundingDatabase database;
        const QJsonArray districts =
            database.selectDistrictWithProvinceid(QStringLiteral("44"), QStringLiteral("4401"));
        // Province 44, city 4401 has 11 districts, starting at 440103. A sorted copy of the ids
        // proves they come in ascending order.
        ASSERT_EQ(districts.size(), 11);
        EXPECT_EQ(districts.first().toObject(),
                  (QJsonObject{{"districtid", "440103"}, {"districtname", "荔湾区"}}));
        QStringList ids;
        for (const QJsonValue &district : districts)
            ids << district.toObject().value("districtid").toString();
        QStringList sorted = ids;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(ids, sorted);
        EXPECT_TRUE(ids.contains("440106"));
        // An unknown city gives an empty array, not an error.
        EXPECT_TRUE(database.selectDistrictWithProvinceid("44", "4499").isEmpty());
        // Ids are bound, never SQL text.
        EXPECT_TRUE(database.selectDistrictWithProvinceid("44", "4401 or 1=1").isEmpty());
        EXPECT_TRUE(database.selectDistrictWithProvinceid("44' --", "4401").isEmpty());
    }
    const QString copy = pf::Files::pathInDocuments(SurroundingDatabase::kFileName);
    ASSERT_TRUE(pf::Files::exists(copy));
    ASSERT_TRUE(pf::Files::remove(copy));
    SurroundingDatabase again;
    EXPECT_TRUE(pf::Files::exists(copy));
    // The recreated copy answers another province: city 1101 has one district.
    EXPECT_EQ(again.selectDistrictWithProvinceid("11", "1101").size(), 1);
}

TEST_F(MapPiecesTest, TheEmptyViewCentresItsPictureAboveTheText)
{
    // In a 200 × 150 frame the picture is 160 × 120 at x 20, which is (200 − 160) / 2. The label
    // takes the full width, 20 high at y 130, ten below the picture and ending at 150.
    NoDataView empty(QRectF(60, 100, 200, 150));
    const auto pictures = empty.subviewsOfType<pf::ImageView>();
    const auto texts = empty.subviewsOfType<pf::Label>();
    ASSERT_EQ(pictures.size(), 1u);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(pictures.front()->frame(), QRectF(20, 0, 160, 120));
    EXPECT_EQ(texts.front()->frame(), QRectF(0, 130, 200, 20));
    EXPECT_EQ(texts.front()->text(), QStringLiteral("没有任何数据"));
}

namespace {

// The callout's phone row: the row that holds the caption "电话：".
const pf::View *phoneRow(const pf::View &callout)
{
    // Searches the callout's nested labels and returns the view holding the caption, or null when
    // no caption is shown.
    for (const pf::Label *label : callout.subviewsOfType<pf::Label>()) {
        if (label->text() == QStringLiteral("电话："))
            return label->superview();
    }
    return nullptr;
}

// The number the phone row shows beside its caption.
QString phoneShown(const pf::View &callout)
{
    const pf::View *row = phoneRow(callout);
    // Only labels directly in the row count (false stops the search at the first level). A number
    // is returned only when the row holds exactly its caption and one more label.
    const auto labels = row ? row->subviewsOfType<pf::Label>(false) : std::vector<pf::Label *>();
    return labels.size() == 2 ? labels.back()->text() : QString();
}

// The callout's name: its line at the top.
const pf::Label *nameLine(const pf::View &callout)
{
    // Among the callout's direct labels, the name is the one whose frame starts at y 0.
    for (const pf::Label *label : callout.subviewsOfType<pf::Label>(false)) {
        if (label->frame().y() == 0)
            return label;
    }
    return nullptr;
}

// The picture the callout is drawn on, behind everything else in it.
const pf::ImageView *calloutPicture(const pf::View &callout)
{
    const auto pictures = callout.subviewsOfType<pf::ImageView>(false);
    // Returns the first direct picture only when it is also the callout's first subview, so it is
    // drawn under all the others.
    return !pictures.empty() && callout.subviews().front() == pictures.front() ? pictures.front() : nullptr;
}

} // namespace

TEST_F(MapPiecesTest, CalloutsGrowWithALongerAddress)
{
    CardAnnotation oneLine(QSizeF(200, 90), mapPiecesCard("30001", "0"));
    // With a one-line address the height is 105: a 30-high phone row at y 60, plus a 15 margin
    // below.
    EXPECT_EQ(oneLine.frame().height(), 105);
    ASSERT_TRUE(phoneRow(oneLine) && calloutPicture(oneLine));
    EXPECT_EQ(phoneRow(oneLine)->frame(), QRectF(0, 60, 192, 30));
    EXPECT_EQ(calloutPicture(oneLine)->frame(), QRectF(0, 0, 200, 105));
    EXPECT_EQ(phoneShown(oneLine), QStringLiteral("020-88881234"));
    ASSERT_TRUE(nameLine(oneLine));
    EXPECT_EQ(nameLine(oneLine)->text(), QStringLiteral("金桂咖啡"));
    EXPECT_EQ(nameLine(oneLine)->minimumFontSize(), 8);

    CardAnnotation twoLines(
        QSizeF(200, 90),
        mapPiecesCard("30001", "0", QStringLiteral("天河区华夏路十六号富力盈凯广场首层一零二号铺")));
    // Measures the grown address label. The phone row sits at 35 + grown − 5, and the callout adds
    // the 30-high row and the 15 margin. With grown = 30 this gives 60 and 105, the one-line
    // values.
    const qreal grown = twoLines.address()->frame().height();
    EXPECT_GT(grown, 30);
    ASSERT_TRUE(phoneRow(twoLines) && calloutPicture(twoLines));
    EXPECT_EQ(phoneRow(twoLines)->frame().y(), 35 + grown - 5);
    EXPECT_EQ(twoLines.frame().height(), 35 + grown - 5 + 30 + 15);
    EXPECT_EQ(calloutPicture(twoLines)->frame().height(), twoLines.frame().height());

    // Without a card the callout keeps the size it was given, with an empty name and a picture
    // holding no image.
    CardAnnotation none(QSizeF(200, 90), nullptr);
    EXPECT_EQ(none.frame().size(), QSizeF(200, 90));
    ASSERT_TRUE(nameLine(none));
    EXPECT_TRUE(nameLine(none)->text().isEmpty());
    ASSERT_TRUE(calloutPicture(none));
    EXPECT_TRUE(calloutPicture(none)->image().isNull());

    CommunityAnnotation community(QSizeF(200, 80), QStringLiteral("天河路 1 号"), QStringLiteral("翠湖花园"));
    EXPECT_EQ(community.frame().height(), 80);
    ASSERT_TRUE(nameLine(community));
    EXPECT_EQ(nameLine(community)->frame().width(), 182);
    ASSERT_TRUE(calloutPicture(community));
    EXPECT_FALSE(calloutPicture(community)->image().isNull());
}

TEST_F(MapPiecesTest, DetailsOpensTheCardAtOnceOrTheRecommendedCardAfterAsking)
{
    // Places a callout in the root view at (60, 100) with the navigation controller set, so its
    // details button has a stack to push onto.
    auto showCallout = [this](const std::shared_ptr<SurroundingCard> &card) {
        auto *callout = new CardAnnotation(QSizeF(200, 90), card);
        callout->setNavigationController(navigation);
        callout->setFrame(QRectF(60, 100, 200, callout->frame().height()));
        root->view()->addSubview(callout);
        return callout;
    };
    // Counts only the membercardGet requests, the lookup made before a recommended card opens.
    const auto gets = [this] {
        return std::count_if(
            server.requests().begin(), server.requests().end(),
            [](const server::RecordedRequest &r) { return r.path == u"/1.0/parvel/membercardGet"; });
    };

    // A card with number 870001 opens the card screen at once, without a membercardGet request.
    showCallout(mapPiecesCard("30001", "870001"));
    ASSERT_TRUE(driver().tapText(QStringLiteral("详情")));
    settle();
    EXPECT_TRUE(dynamic_cast<NetCardController *>(topScreen())) << "the card screen";
    EXPECT_EQ(gets(), 0);
    navigation->popToRootViewController(false);
    // The card screen's request has answered and its HUD gone before the next tap.
    testsupport::waitFor([&] {
        clock->advance(0.2);
        return !envelopes("membercard", "getcardinfo").isEmpty() && !hud();
    });
    settle();
    // Removes the callout so the next tap finds only one details button on screen.
    qDeleteAll(root->view()->subviewsOfType<CardAnnotation>());

    // Card number "0" shows the loading HUD, makes exactly one membercardGet, then pushes the
    // recommended card screen, checked by class name.
    showCallout(mapPiecesCard("30001", "0"));
    ASSERT_TRUE(driver().tapText(QStringLiteral("详情")));
    EXPECT_EQ(hud()->text(), QStringLiteral("加载中..."));
    ASSERT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.1);
        return depth() == 2;
    }));
    EXPECT_EQ(topScreen()->metaObject()->className(), QByteArray("RecomandCardController"));
    EXPECT_EQ(gets(), 1);
    navigation->popToRootViewController(false);
    settle();
    qDeleteAll(root->view()->subviewsOfType<CardAnnotation>());

    // Unknown merchant 39999 with an empty card number: the server's "商家不存在" shows as a mark and
    // nothing is pushed.
    showCallout(mapPiecesCard("39999", ""));
    ASSERT_TRUE(driver().tapText(QStringLiteral("详情")));
    EXPECT_EQ(waitForMark(), QStringLiteral("商家不存在"));
    EXPECT_EQ(depth(), 1);
}

TEST_F(MapPiecesTest, TheMerchantMapShowsItsPinAndHandsTheRouteOver)
{
    // Location is allowed, so the map can show the user's position.
    devices->location.setAuthorizationStatus(pf::LocationManager::Authorization::AuthorizedWhenInUse);
    // The coordinates are given in the converted system. The screen converts them back to about
    // (39.915, 116.404), the inverse of the worked example.
    auto *contact =
        open<ContactController>("ContactController", {{"data", QJsonObject{{"name", "金桂咖啡"},
                                                                           {"lat", 39.92134},
                                                                           {"lon", 116.41037},
                                                                           {"addr", "华夏路 16 号"},
                                                                           {"website", ""}}}});
    ASSERT_TRUE(contact);
    EXPECT_NEAR(contact->lat(), 39.915, 1e-4); // converted, not the input
    EXPECT_NEAR(contact->lon(), 116.404, 1e-4);
    pf::MapView *map = nearbylook::mapIn(driver(), contact->view());
    ASSERT_TRUE(map);
    // The map starts below the 64-high top bar and is 416 + 88 high.
    EXPECT_EQ(map->frame(), QRectF(0, 64, 320, 416 + 88));
    EXPECT_TRUE(driver().visibleTexts().contains(QStringLiteral("金桂咖啡")));
    auto *pin = driver().find<pf::PinAnnotationView>();
    ASSERT_TRUE(pin);
    EXPECT_EQ(pin->pinColor(), pf::PinAnnotationView::PinColor::Red);
    EXPECT_TRUE(map->showsUserLocation());
    // Tapping the pin opens its callout, which shows the address as the subtitle.
    driver().tap(pin);
    EXPECT_TRUE(driver().visibleTexts().contains(QStringLiteral("华夏路 16 号")));

    // Before a fix: no start, and the location is shown again.
    map->setShowsUserLocation(false);
    // With no location reading yet, the route URL carries only the destination, in "%f" form, and
    // turns the user location display back on.
    contact->locationWithGPS();
    ASSERT_EQ(devices->device.openedUrls().size(), 1);
    EXPECT_EQ(devices->device.openedUrls().last().toString(),
              QString::asprintf("https://maps.example.com/maps?daddr=%f,%f", contact->lat(), contact->lon()));
    EXPECT_TRUE(map->showsUserLocation());

    // One fix is enough: it is kept and the location display stops.
    pf::LocationFix fix;
    fix.latitude = 39.9;
    fix.longitude = 116.39;
    ASSERT_TRUE(devices->location.deliverFix(fix));
    EXPECT_FALSE(map->showsUserLocation());
    contact->locationWithGPS();
    EXPECT_EQ(devices->device.openedUrls().last().toString(),
              QString::asprintf("https://maps.example.com/maps?saddr=39.900000,116.390000&daddr=%f,%f",
                                contact->lat(), contact->lon()));

    // System version 5.1 routes to the other host. The version goes back to 7.0 so the following
    // call uses the first host again.
    pf::Screen::setSystemVersion(QStringLiteral("5.1"));
    contact->locationWithGPS();
    EXPECT_TRUE(
        devices->device.openedUrls().last().toString().startsWith("https://ditu.example.com/maps?saddr="));
    pf::Screen::setSystemVersion(QStringLiteral("7.0"));

    // With a host stored under kMapsUrlKey, the open is still made and recorded as the third URL,
    // and the mark reports that the address could not be opened.
    pf::SettingsStore::standard().setValue(ContactController::kMapsUrlKey, "maps.example.com");
    contact->locationWithGPS();
    EXPECT_EQ(devices->device.openedUrls().size(), 3);
    EXPECT_EQ(waitForMark(), QStringLiteral("不能打开该地址,打开的位置可能有误!"));

    // Openers may hand the data over as a plain map of values.
    auto *fromMap = open<ContactController>(
        "ContactController",
        {{"data", QVariantMap{{"name", "金桂咖啡"}, {"lat", 39.92134}, {"lon", 116.41037}}}});
    ASSERT_TRUE(fromMap);
    EXPECT_NEAR(fromMap->lat(), 39.915, 1e-4);
}

TEST_F(MapPiecesTest, AnEmptyMapKeyIsToldButTheMapIsMadeAnyway)
{
    // The stored key is 32 characters by default. A setting of one space leaves the map with an
    // empty key, and the screen alerts about it.
    EXPECT_EQ(MapKey::value().size(), 32);
    pf::SettingsStore::standard().setValue(MapKey::kSettingKey, " ");
    auto *contact =
        open<ContactController>("ContactController", {{"data", QJsonObject{{"name", "金桂咖啡"}}}});
    ASSERT_TRUE(contact);
    EXPECT_TRUE(answerAlert(QStringLiteral("apiKey为空，请检查key是否正确设置。"), QStringLiteral("OK")));
    const pf::MapView *map = nearbylook::mapIn(driver(), contact->view());
    ASSERT_TRUE(map);
    EXPECT_TRUE(map->apiKey().isEmpty());
    // A point that reads 0 is still shown, near (−0.006, −0.0065).
    EXPECT_NEAR(contact->lat(), -0.006, 1e-3);
    EXPECT_NEAR(contact->lon(), -0.0065, 1e-3);
}
