/*
 * Checks that reverse geocoding sends a position to a second local server, which stands in for the
 * geocoding service and takes no signature, and hands back one text through exactly one of two
 * closures. Each test rebuilds the app environment so geocode requests go to that second server
 * while API requests still go to the fixture's server. lookUp starts a lookup, waits for a
 * closure, then checks that no second one came and that the closure's URL is the one ReverseLat
 * returned. The cases cover the first address of a reply, replies with no readable address, error
 * statuses and non-JSON bodies, and an unconfigured service.
 */
#include "app/net/ReverseGeoHelper.h"

#include "tests/net/NetFixture.h"

#include <QCoreApplication>
#include <QJsonArray>

using server::ApiReply;

namespace {

const QString kGeocodePath = QStringLiteral("/geo/maps/api/geocode/json");

// A second local server stands in for the public geocoding service, which takes no signature.
class ReverseGeoHelperTest : public NetFixture {
protected:
    void SetUp() override
    {
        NetFixture::SetUp();
        ASSERT_NE(geocoder.listenLocal(), 0);
        geocoder.setSignatureCheck(false);
        useGeocoder(geocoder.baseUrl() + "/geo");
    }

    // Replaces the environment NetFixture installed with one whose config sets only the API base
    // URL and the given geocoding base URL. An empty baseUrl leaves geocoding unconfigured, which
    // the last test relies on.
    void useGeocoder(const QString &baseUrl)
    {
        AppEnvironment::Config config;
        config.apiBaseUrl = server.baseUrl();
        config.geocodeBaseUrl = baseUrl;
        environment = std::make_unique<AppEnvironment>(config);
        AppEnvironment::install(environment.get());
    }

    struct Answer {
        int calls = 0;
        QString url;
        QString address;
        std::optional<pf::HttpError> error;
    };

    // A fresh Answer on each call lets the tests' loops start each case from zero calls. The
    // closures hold their own shared pointer, so a late closure from an earlier lookup writes into
    // the old Answer, not the new one. processEvents gives a stray second closure the chance to
    // arrive before calls is checked to be 1.
    const Answer &lookUp(float lat, float lon)
    {
        answer = std::make_shared<Answer>();
        sentUrl = ReverseGeoHelper::ReverseLat(
            lat, lon, nullptr,
            [a = answer](const QString &url, const QString &address) {
                ++a->calls;
                a->url = url;
                a->address = address;
            },
            [a = answer](const QString &url, const pf::HttpError &error) {
                ++a->calls;
                a->url = url;
                a->error = error;
            });
        EXPECT_TRUE(testsupport::waitFor([this] { return answer->calls > 0; }));
        QCoreApplication::processEvents();
        EXPECT_EQ(answer->calls, 1);
        EXPECT_EQ(answer->url, sentUrl);
        return *answer;
    }

    server::ApiServer geocoder{{kKey, kSecret}};
    std::shared_ptr<Answer> answer;
    QString sentUrl;
};

} // namespace

TEST_F(ReverseGeoHelperTest, SendsThePositionAndReadsTheFirstAddress)
{
    geocoder.on("GET", kGeocodePath,
                ApiReply::json(json(R"({"status":"OK","results":[{"formatted_address":"广东省深圳市福田区"},
                                       {"formatted_address":"广东省深圳市"}]})")));
    const Answer &result = lookUp(22.5f, -114.25f);
    ASSERT_FALSE(result.error.has_value()) << result.error->description.toStdString();
    EXPECT_EQ(result.address, "广东省深圳市福田区");
    // Each coordinate is printed with six decimals: 22.5f gives "22.500000" and -114.25f gives
    // "-114.250000". Both are exact in a float, so no rounding shows.
    EXPECT_EQ(sentUrl,
              geocoder.baseUrl() + kGeocodePath + "?latlng=22.500000,-114.250000&sensor=true&language=zh-CN");

    const server::RecordedRequest &request = geocoder.requests().last();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.queryValue("latlng"), "22.500000,-114.250000");
    EXPECT_FALSE(request.queryValue("sign").has_value()); // not signed
    EXPECT_TRUE(server.requests().isEmpty());             // nothing goes to the API server
}

TEST_F(ReverseGeoHelperTest, RepliesWithoutAnAddressGiveAnEmptyText)
{
    // Each reply lacks a usable address: an empty results array, no results key, a result without
    // formatted_address, a formatted_address that is a number, and a top-level array instead of an
    // object.
    const char *replies[] = {R"({"status":"ZERO_RESULTS","results":[]})", R"({"status":"OK"})",
                             R"({"results":[{"geometry":{}}]})", R"({"results":[{"formatted_address":7}]})",
                             R"([1,2])"};
    for (const char *reply : replies) {
        SCOPED_TRACE(reply);
        geocoder.on("GET", kGeocodePath, ApiReply::text(QString::fromUtf8(reply)));
        const Answer &result = lookUp(1, 2);
        EXPECT_FALSE(result.error.has_value());
        EXPECT_EQ(result.address, "");
        // The text must be empty but not a null QString, so callers get "" rather than a null
        // value.
        EXPECT_FALSE(result.address.isNull());
    }
}

TEST_F(ReverseGeoHelperTest, ErrorsAndUnreadableRepliesGoToTheFailureClosure)
{
    struct Case {
        const char *name;
        ApiReply reply;
        int status; // of the error; 0 when the client made it
    };
    // A 401 reply fails even though its body is valid JSON. A 200 reply whose body is not JSON
    // fails with status 0, since the client made that error.
    const Case cases[] = {
        {"server error", ApiReply::text("overloaded", 503), 503},
        {"refused key, with a JSON body", ApiReply::json(json(R"({"status":"REQUEST_DENIED"})"), 401), 401},
        {"not JSON", ApiReply::text("<html>maintenance</html>"), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        geocoder.on("GET", kGeocodePath, c.reply);
        const Answer &result = lookUp(1, 2);
        ASSERT_TRUE(result.error.has_value());
        EXPECT_EQ(result.error->status, c.status);
        EXPECT_FALSE(result.error->description.isEmpty());
    }
}

TEST_F(ReverseGeoHelperTest, WithoutAServiceConfiguredTheRequestFails)
{
    // With no geocoding URL, the lookup fails with BadUrl before anything reaches the geocoder.
    useGeocoder(QString());
    const Answer &result = lookUp(1, 2);
    ASSERT_TRUE(result.error.has_value());
    EXPECT_EQ(result.error->code, pf::HttpError::BadUrl);
    EXPECT_TRUE(geocoder.requests().isEmpty());
}
