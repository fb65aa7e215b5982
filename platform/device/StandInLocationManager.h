// Positions from a script: a list of fixes played one at a time, set by a test or read from a setting
// ("31.2304,121.4737;31.2310,121.4740", latitude before longitude).
#pragma once

#include "platform/device/LocationManager.h"

#include <optional>

namespace pf {

class StandInLocationManager : public LocationManager {
    Q_OBJECT
public:
    explicit StandInLocationManager(QObject *parent = nullptr);

    bool locationServicesEnabled() const override { return m_servicesEnabled; }
    // The device's location switch, on at first; while off no fix is played.
    void setLocationServicesEnabled(bool enabled) { m_servicesEnabled = enabled; }
    Authorization authorizationStatus() const override { return m_status; }
    void requestWhenInUseAuthorization() override;
    void setDistanceFilter(double metres) override { m_filter = metres; }
    double distanceFilter() const override { return m_filter; }
    void startUpdatingLocation() override;
    void stopUpdatingLocation() override { m_updating = false; }
    bool isUpdating() const override { return m_updating; }

    void setAuthorizationStatus(Authorization status);
    // What a permission request is answered with; with none it stays not determined.
    void setAuthorizationAnswer(std::optional<Authorization> answer) { m_answer = answer; }
    int authorizationRequestCount() const { return m_requests; }

    void setScript(const QList<LocationFix> &fixes);
    // False when the text is not a list of "latitude,longitude" pairs.
    bool setScript(const QString &text);
    static std::optional<QList<LocationFix>> parseScript(const QString &text);

    // Plays the next fix of the script while updating and authorised; false when nothing was played.
    // A fix closer than the distance filter to the last reported one is consumed but not reported.
    bool deliverNextFix();
    bool deliverFix(const LocationFix &fix);

private:
    bool allowed() const;

    bool m_servicesEnabled = true;
    Authorization m_status = Authorization::NotDetermined;
    std::optional<Authorization> m_answer = Authorization::AuthorizedWhenInUse;
    int m_requests = 0;
    double m_filter = 0;
    bool m_updating = false;
    QList<LocationFix> m_script;
    qsizetype m_next = 0;
    LocationFix m_last;
};

} // namespace pf
