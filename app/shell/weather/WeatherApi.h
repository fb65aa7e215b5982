// The current weather of a position from the public weather web service, whose base address and key are
// deployment settings. A good answer is kept in the disk cache under "WEATHERKEY".
#pragma once

#include "app/common/AppEnvironment.h"
#include "platform/http/HttpError.h"

#include <QJsonObject>
#include <QString>
#include <functional>
#include <optional>

class WeatherApi {
public:
    using Suc = std::function<void(const QString &url, const QJsonObject &weather)>;
    using Fail = std::function<void(const QString &url, const pf::HttpError &error)>;

    static inline const QString kCacheKey = QStringLiteral("WEATHERKEY");
    static inline const QString &kBaseUrlKey = AppEnvironment::kWeatherBaseUrlKey;
    static inline const QString kServiceKeyKey = QStringLiteral("HALVIO_WEATHER_KEY");
    static constexpr int kErrorCode = 999;
    static inline const QString kErrorText = QStringLiteral("服务器API错误");

    // Asks for the weather at the position and returns the request URL. An answer whose "error" is 0
    // is cached and handed to `suc`; every other outcome reaches `fail` with code 999 and "服务器API错误".
    // Missing closures are skipped.
    static QString fetchNowWeatherByLon(double lon, double lat, Suc suc, Fail fail);
    // The cached answer, or none.
    static std::optional<QJsonObject> fetchLocalWeather();
};
