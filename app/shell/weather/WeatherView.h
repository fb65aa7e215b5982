// A 320 × 129 banner with the weather of the user's city over a picture of the time of day. It shows the
// cached answer of the weather service (or fixed texts when there is none) and fills in the answer for
// every new position fix ("LOCATIONCHANGE").
#pragma once

#include "platform/foundation/Notification.h"
#include "platform/ui/View.h"

#include <QJsonObject>

namespace pf {
class ImageView;
class Label;
} // namespace pf
class NetImageView;

class WeatherView : public pf::View {
    Q_OBJECT
public:
    static constexpr qreal kWidth = 320;
    static constexpr qreal kHeight = 129;

    // The frame's size is always 320 × 129.
    explicit WeatherView(const QRectF &frame = {});
    ~WeatherView() override;

    // The picture for an hour of the day (0…23).
    static QString backgroundNameForHour(int hour);

    // Shows the picture of the current hour and the cached weather; with `isUpdate` on, asks for a new
    // position when no weather was fetched yet or the last one is at least an hour old.
    void update();
    // Asks the weather service for the fix the notification carries and shows its answer.
    void handleLocationChange(const pf::Notification &notification);

    bool isUpdate() const { return m_isUpdate; }
    void setIsUpdate(bool isUpdate) { m_isUpdate = isUpdate; }
    QString backgroundName() const { return m_backgroundName; }

    pf::ImageView *bg() const { return m_bg; }
    pf::Label *lblTemperature() const { return m_lblTemperature; }
    pf::Label *lblWeather() const { return m_lblWeather; }
    pf::Label *lblWind() const { return m_lblWind; }
    pf::Label *lblPM() const { return m_lblPM; }
    pf::Label *lblCity() const { return m_lblCity; }
    NetImageView *banner() const { return m_banner; }

private:
    // Fills the labels from an answer; false when it holds no first result with a first forecast.
    bool showWeather(const QJsonObject &weather);

    pf::ImageView *m_bg = nullptr;
    pf::Label *m_lblTemperature = nullptr;
    pf::Label *m_lblWeather = nullptr;
    pf::Label *m_lblWind = nullptr;
    pf::Label *m_lblPM = nullptr;
    pf::Label *m_lblCity = nullptr;
    NetImageView *m_banner = nullptr;
    bool m_isUpdate = false;
    QString m_backgroundName;
};
