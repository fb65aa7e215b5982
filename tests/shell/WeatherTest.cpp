// The weather banner: its picture by the hour, its texts from the cache or fixed ones, and the weather
// service asked for each position fix.
#include "app/common/Defaults.h"
#include "app/common/ShareCache.h"
#include "app/shell/weather/LocationManager.h"
#include "app/shell/weather/WeatherApi.h"
#include "app/shell/weather/WeatherView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/shell/ShellFixture.h"

using server::ApiReply;

namespace {

// The weather service path. It is registered on the local server and checked in the built URL.
const QString kWeatherPath = QStringLiteral("/telematics/v3/weather");

// A good answer: the banner's texts come from currentCity, pm25 and the first weather_data entry.
const char *kAnswer = R"({"error": 0, "status": "success", "results": [{"currentCity": "广州", "pm25": "85",
    "weather_data": [{"temperature": "18 ~ 25℃", "weather": "多云", "wind": "微风"}]}]})";

class WeatherTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // The local server stands in for the public weather service, which signs nothing.
        server.setSignatureCheck(false);
        // Points WeatherApi at the local server; the service key set next appears as ak in each
        // request URL.
        defaults::setValue(WeatherApi::kBaseUrlKey, QString(server.baseUrl() + "/"));
        defaults::setValue(WeatherApi::kServiceKeyKey, "k123");
    }

    // Texts in this order: temperature, weather, wind, PM and city.
    QStringList texts(const WeatherView &view) const
    {
        return {view.lblTemperature()->text(), view.lblWeather()->text(), view.lblWind()->text(),
                view.lblPM()->text(), view.lblCity()->text()};
    }

    // Local time on one fixed day; only the hour and minute vary between cases.
    static double at(int hour, int minute)
    {
        return double(QDateTime(QDate(2014, 12, 29), QTime(hour, minute)).toSecsSinceEpoch());
    }
};

} // namespace

TEST_F(WeatherTest, BackgroundFollowsTheHourAndNoCacheShowsTheFixedTexts)
{
    // The background picks by hour: before 7 gives 4, 7 to 9 gives 1, 9 to 17 gives 2, 17 to 19
    // gives 3, and 19 onward gives 4. Each bound is checked at its minute and the minute before.
    const std::pair<double, const char *> cases[] = {
        {at(6, 59), "weather_4.png"},  {at(7, 0), "weather_1.png"},   {at(8, 30), "weather_1.png"},
        {at(9, 0), "weather_2.png"},   {at(16, 59), "weather_2.png"}, {at(17, 0), "weather_3.png"},
        {at(18, 59), "weather_3.png"}, {at(19, 0), "weather_4.png"},  {at(0, 0), "weather_4.png"},
    };
    // The view keeps the given origin but takes a fixed 320 by 129 size.
    WeatherView view(QRectF(0, 64, 100, 100));
    EXPECT_EQ(view.frame(), QRectF(0, 64, 320, 129));
    for (const auto &[time, picture] : cases) {
        clock->setNow(time);
        view.update();
        EXPECT_EQ(view.backgroundName(), picture)
            << QDateTime::fromSecsSinceEpoch(qint64(time)).toString().toStdString();
        // The named picture must also load.
        EXPECT_FALSE(view.bg()->image().isNull());
    }
    // With no cache the fixed texts show; the PM text here has two spaces, the cached one has one.
    EXPECT_EQ(texts(view), (QStringList{"20 ~ 31°C", "晴", "东北风，风力2级", "PM2.5  60", "深圳"}));

    // Once an answer is cached under kCacheKey, update reads the texts from it.
    ShareCache::setDicCache(json(kAnswer), WeatherApi::kCacheKey);
    view.update();
    EXPECT_EQ(texts(view), (QStringList{"18 ~ 25℃", "多云", "微风", "PM2.5 85", "广州"}));
}

TEST_F(WeatherTest, ServiceIsAskedForThePositionAndOnlyGoodAnswersAreCached)
{
    struct Case {
        ApiReply reply;
        bool good;
    };
    // The four bad answers are an error field, an empty body, HTML and a 500 status; each must
    // fail with code 999. The good case comes last, so the cache is still empty when every bad one
    // runs.
    const Case cases[] = {
        {ApiReply::json(json(R"({"error": 1, "results": []})")), false},
        {ApiReply::empty(), false},
        {ApiReply::text("<html>busy</html>"), false},
        {ApiReply::json(json(kAnswer), 500), false},
        {ApiReply::json(json(kAnswer)), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reply.body.toStdString());
        server.on("GET", kWeatherPath, c.reply);
        EXPECT_FALSE(WeatherApi::fetchLocalWeather().has_value());
        const QString url = WeatherApi::fetchNowWeatherByLon(114.1, 22.5, suc(), failure());
        // Longitude goes first, both with six decimals, then json output, wgs84 coordinates and
        // the key from defaults.
        EXPECT_EQ(url, server.baseUrl() + kWeatherPath +
                           "?location=114.100000,22.500000&output=json&coord_type=wgs84&ak=k123");
        const Outcome &outcome = finish();
        // Exactly one callback, on success or failure.
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_EQ(outcome.url, url);
        EXPECT_EQ(lastRequest().queryValue("location"), "114.100000,22.500000");
        if (c.good) {
            EXPECT_EQ(outcome.reply, json(kAnswer));
            EXPECT_EQ(WeatherApi::fetchLocalWeather(), json(kAnswer));
        } else {
            ASSERT_TRUE(outcome.error);
            EXPECT_EQ(outcome.error->code, 999);
            EXPECT_EQ(outcome.message(), "服务器API错误");
        }
        *this->outcome = {};
    }
}

TEST_F(WeatherTest, PositionFixFetchesTheWeatherIntoTheBannerAtMostHourly)
{
    server.on("GET", kWeatherPath, ApiReply::json(json(kAnswer)));
    devices->device.setSystemVersion("8.0");
    // One scripted fix at latitude 22.5, longitude 114.1; the request sends the longitude first.
    devices->location.setScript({pf::LocationFix{22.5, 114.1, 5, QDateTime()}});
    WeatherView view;
    view.update();
    EXPECT_FALSE(devices->location.isUpdating()) << "no position is asked for unless the banner updates";

    view.setIsUpdate(true);
    view.update();
    // With system version 8.0 the update asks for authorization once.
    EXPECT_EQ(devices->location.authorizationRequestCount(), 1);
    EXPECT_EQ(devices->location.distanceFilter(), 5.0);
    ASSERT_TRUE(devices->location.deliverNextFix());
    EXPECT_FALSE(devices->location.isUpdating()) << "one fix per request";

    ASSERT_TRUE(testsupport::waitFor([&] { return view.lblCity()->text() == "广州"; }));
    EXPECT_EQ(texts(view), (QStringList{"18 ~ 25℃", "多云", "微风", "PM2.5 85", "广州"}));
    EXPECT_EQ(lastRequest().queryValue("location"), "114.100000,22.500000");
    ASSERT_TRUE(LocalData::getWeatherUpdateTime());
    // The update time is stamped with the clock's now when the weather arrived.
    EXPECT_EQ(LocalData::getWeatherUpdateTime()->secondsSince1970(), clock->now());

    // After 3599 s nothing is asked; at 3600 s, one hour, location updating starts again.
    clock->advance(3599);
    view.update();
    EXPECT_FALSE(devices->location.isUpdating());
    clock->advance(1);
    view.update();
    EXPECT_TRUE(devices->location.isUpdating());
}
