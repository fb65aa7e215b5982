/*
 * Builds the weather request from the position, the service key setting and the base address. It
 * sends the request on the upload transport and turns transport failures and service errors alike
 * into one error value.
 */
#include "app/shell/weather/WeatherApi.h"

#include "app/common/AppEnvironment.h"
#include "app/common/Defaults.h"
#include "app/common/ISNull.h"
#include "app/common/ShareCache.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/http/HttpTransport.h"

#include <QJsonDocument>
#include <QUrl>

namespace {

QString setting(const QString &key)
{
    const QJsonValue value = defaults::value(key);
    return value.isString() ? value.toString().trimmed() : QString();
}

// Every failure gets the same error, with the request URL as its domain, so callers cannot tell a
// network fault from a service refusal.
pf::HttpError serviceError(const QString &url)
{
    pf::HttpError error;
    error.code = WeatherApi::kErrorCode;
    error.domain = url;
    error.description = WeatherApi::kErrorText;
    return error;
}

} // namespace

QString WeatherApi::fetchNowWeatherByLon(double lon, double lat, Suc suc, Fail fail)
{
    const QString path =
        pf::format("telematics/v3/weather?location=%f,%f&output=json&coord_type=wgs84&ak=", lon, lat) +
        setting(kServiceKeyKey);
    // Standard URL resolution applies: a base path ending in a slash keeps its last segment, and
    // otherwise the relative path replaces that segment.
    const QString url = QUrl(AppEnvironment::serviceAddress(kBaseUrlKey)).resolved(QUrl(path)).toString();
    AppEnvironment::current().uploadTransport().send(
        pf::HttpMethod::Get, url, {}, nullptr,
        [url, suc, fail](const pf::HttpResponse &response) {
            const QJsonObject weather = QJsonDocument::fromJson(response.body).object();
            if (response.body.isEmpty() || ISNull::isNilOfSender(weather) ||
                pf::intValue(weather.value(QLatin1String("error"))) != 0) {
                if (fail)
                    fail(url, serviceError(url));
                return;
            }
            // The answer is cached before the success closure runs, so fetchLocalWeather already
            // returns it inside that closure.
            ShareCache::setDicCache(weather, kCacheKey);
            if (suc)
                suc(url, weather);
        },
        [url, fail](const QString &, const pf::HttpError &) {
            if (fail)
                fail(url, serviceError(url));
        });
    return url;
}

std::optional<QJsonObject> WeatherApi::fetchLocalWeather()
{
    return ShareCache::getDicCacheForKey(kCacheKey);
}
