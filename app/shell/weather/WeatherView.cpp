/*
 * Builds a fixed-size weather banner and keeps it current. update picks the picture for the hour
 * and shows the cached answer or fixed texts. When enabled and the last fetch is an hour old or
 * more, it asks LocationManager for a position. The LOCATIONCHANGE observer set up in the
 * constructor turns each fix into a weather request; WeatherApi caches the answer and showWeather
 * shows it.
 */
#include "app/shell/weather/WeatherView.h"

#include "app/common/AppStyle.h"
#include "app/common/LocalData.h"
#include "app/common/ReplyText.h"
#include "app/shell/weather/LocationManager.h"
#include "app/shell/weather/WeatherApi.h"
#include "app/views/NetImageView.h"
#include "platform/device/LocationManager.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <QJsonArray>
#include <QPointer>

namespace {

constexpr double kHour = 3600;

// White text on a clear background, always centred vertically, with the given horizontal
// alignment.
pf::Label *makeLabel(const QRectF &frame, const pf::Font &font, Qt::Alignment alignment)
{
    auto *label = new pf::Label(frame);
    label->setFont(font);
    label->setTextColor(pf::Color::whiteColor());
    label->setTextAlignment(alignment | Qt::AlignVCenter);
    label->setBackgroundColor(pf::Color::clear());
    return label;
}

// A non-array or empty list gives an empty object, because the first element of an empty array is
// undefined.
QJsonObject firstObject(const QJsonValue &list)
{
    return list.toArray().at(0).toObject();
}

} // namespace

WeatherView::WeatherView(const QRectF &frame) : pf::View(QRectF(frame.topLeft(), QSizeF(kWidth, kHeight)))
{
    m_bg = new pf::ImageView(QRectF(0, 0, kWidth, kHeight));
    m_bg->setContentMode(pf::ImageView::ContentMode::ScaleToFill);
    m_lblTemperature = makeLabel(QRectF(16, 10, 190, 60), pf::Font::boldSystemFont(35), Qt::AlignLeft);
    m_lblWeather = makeLabel(QRectF(190, 28, 120, 38), pf::Font::boldSystemFont(14), Qt::AlignLeft);
    m_lblWind = makeLabel(QRectF(16, 65, 200, 14), AppFont::small(), Qt::AlignLeft);
    m_lblPM = makeLabel(QRectF(16, 85, 200, 14), AppFont::small(), Qt::AlignLeft);
    m_lblCity = makeLabel(QRectF(190, 85, 90, 16), pf::Font::systemFont(16), Qt::AlignRight);
    m_banner = new NetImageView(QRectF(0, 0, kWidth, kHeight));
    m_banner->setContentMode(pf::ImageView::ContentMode::ScaleToFill);
    m_banner->setPlaceholderImage(pf::Image::named(QStringLiteral("cardDetail_front_bg")));
    for (pf::View *view : std::initializer_list<pf::View *>{m_bg, m_lblTemperature, m_lblWeather, m_lblWind,
                                                            m_lblPM, m_lblCity, m_banner})
        addSubview(view);

    // Every LOCATIONCHANGE, whoever started the location request, sends a weather request from
    // this view.
    pf::NotificationCenter::defaultCenter().addObserver(
        this, LocationManager::kLocationChange,
        [this](const pf::Notification &notification) { handleLocationChange(notification); });
}

WeatherView::~WeatherView() = default;

// For example, hour 7 gives weather_1.png, 12 gives weather_2.png, 18 gives weather_3.png, and 19
// or 3 give weather_4.png.
QString WeatherView::backgroundNameForHour(int hour)
{
    if (hour == 7 || hour == 8)
        return QStringLiteral("weather_1.png");
    if (hour >= 9 && hour <= 16)
        return QStringLiteral("weather_2.png");
    if (hour == 17 || hour == 18)
        return QStringLiteral("weather_3.png");
    return QStringLiteral("weather_4.png");
}

void WeatherView::update()
{
    m_backgroundName = backgroundNameForHour(pf::Calendar::parts(pf::Date::now()).hour);
    m_bg->setImage(pf::Image::named(m_backgroundName));

    const QJsonObject cached = WeatherApi::fetchLocalWeather().value_or(QJsonObject());
    // Without results in the cache, fixed sample texts fill the labels and the refresh check below
    // still runs.
    if (cached.value(QLatin1String("results")).toArray().isEmpty()) {
        m_lblTemperature->setText(QStringLiteral("20 ~ 31°C"));
        m_lblWeather->setText(QStringLiteral("晴"));
        m_lblWind->setText(QStringLiteral("东北风，风力2级"));
        m_lblPM->setText(QStringLiteral("PM2.5  60"));
        m_lblCity->setText(QStringLiteral("深圳"));
    } else if (!showWeather(cached)) {
        // A cached answer with results but no first forecast leaves the labels unchanged and skips
        // the refresh, so no position is asked for.
        return;
    }

    if (!m_isUpdate)
        return;
    const std::optional<pf::Date> lastUpdate = LocalData::getWeatherUpdateTime();
    // With no stored time it always asks; 2400 s since the last fetch returns here, and 3600 s
    // asks again.
    if (lastUpdate && pf::Date::now().secondsSince(*lastUpdate) < kHour)
        return;
    LocationManager::sharedInstance().startLocation();
}

void WeatherView::handleLocationChange(const pf::Notification &notification)
{
    if (!notification.object.canConvert<pf::LocationFix>())
        return;
    const auto fix = notification.object.value<pf::LocationFix>();
    // There is no failure closure, so a failed request leaves the labels and the update time
    // unchanged and the next update asks again.
    WeatherApi::fetchNowWeatherByLon(
        fix.longitude, fix.latitude,
        [view = QPointer<WeatherView>(this)](const QString &, const QJsonObject &weather) {
            LocalData::updateWeatherUpdateTime(pf::Date::now());
            if (view)
                view->showWeather(weather);
        },
        nullptr);
}

bool WeatherView::showWeather(const QJsonObject &weather)
{
    // Reads results[0] and its weather_data[0]. Temperature, weather and wind come from the
    // forecast, and pm25 and currentCity from the result.
    const QJsonObject result = firstObject(weather.value(QLatin1String("results")));
    const QJsonObject today = firstObject(result.value(QLatin1String("weather_data")));
    if (result.isEmpty() || today.isEmpty())
        return false;
    m_lblTemperature->setText(ReplyText::of(today.value(QLatin1String("temperature"))));
    m_lblWeather->setText(ReplyText::of(today.value(QLatin1String("weather"))));
    m_lblWind->setText(ReplyText::of(today.value(QLatin1String("wind"))));
    m_lblPM->setText(QStringLiteral("PM2.5 ") + ReplyText::of(result.value(QLatin1String("pm25"))));
    m_lblCity->setText(ReplyText::of(result.value(QLatin1String("currentCity"))));
    return true;
}
