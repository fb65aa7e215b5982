/*
 * Feeds location updates from a script of fixes. The settable authorization, a preset permission
 * answer, enabled services, startUpdatingLocation and a distance filter together decide which
 * fixes reach didUpdateLocation.
 */
#include "platform/device/StandInLocationManager.h"

#include "platform/foundation/Scheduler.h"

namespace pf {

StandInLocationManager::StandInLocationManager(QObject *parent) : LocationManager(parent) {}

void StandInLocationManager::requestWhenInUseAuthorization()
{
    ++m_requests;
    // A request is always counted but answered only while undetermined and only when an answer is
    // preset.
    if (m_status == Authorization::NotDetermined && m_answer)
        setAuthorizationStatus(*m_answer);
}

void StandInLocationManager::startUpdatingLocation()
{
    m_updating = true;
    // Updating is switched on even when refused, so a later grant lets fixes through without
    // another start.
    if (m_status == Authorization::Denied || m_status == Authorization::Restricted)
        emit didFail(QStringLiteral("location access denied"));
}

void StandInLocationManager::setAuthorizationStatus(Authorization status)
{
    if (status == m_status)
        return;
    m_status = status;
    emit didChangeAuthorization(status);
}

void StandInLocationManager::setScript(const QList<LocationFix> &fixes)
{
    m_script = fixes;
    m_next = 0;
}

bool StandInLocationManager::setScript(const QString &text)
{
    const auto fixes = parseScript(text);
    if (!fixes)
        return false;
    setScript(*fixes);
    return true;
}

std::optional<QList<LocationFix>> StandInLocationManager::parseScript(const QString &text)
{
    QList<LocationFix> fixes;
    // Fixes are written lat,lon and separated by semicolons: "31.2, 121.5;;40,116" gives two
    // fixes, while one item with three parts or a latitude over 90 rejects the whole script.
    for (const QString &item : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(QLatin1Char(','));
        if (parts.size() != 2)
            return std::nullopt;
        bool latOk = false;
        bool lonOk = false;
        LocationFix fix;
        fix.latitude = parts[0].trimmed().toDouble(&latOk);
        fix.longitude = parts[1].trimmed().toDouble(&lonOk);
        if (!latOk || !lonOk || std::abs(fix.latitude) > 90 || std::abs(fix.longitude) > 180)
            return std::nullopt;
        fixes << fix;
    }
    return fixes;
}

bool StandInLocationManager::allowed() const
{
    return m_updating && m_servicesEnabled &&
           (m_status == Authorization::AuthorizedAlways || m_status == Authorization::AuthorizedWhenInUse);
}

bool StandInLocationManager::deliverNextFix()
{
    if (!allowed() || m_next >= m_script.size())
        return false;
    // The index advances even when the filter drops the fix.
    return deliverFix(m_script.at(m_next++));
}

bool StandInLocationManager::deliverFix(const LocationFix &input)
{
    if (!allowed())
        return false;
    LocationFix fix = input;
    // A fix without a timestamp gets the scheduler's clock, read in seconds and turned into
    // milliseconds.
    if (!fix.timestamp.isValid())
        fix.timestamp = QDateTime::fromMSecsSinceEpoch(qint64(Scheduler::shared().now() * 1000));
    // The first fix is never filtered; after that, a fix closer than the filter to the last
    // delivered one is dropped and does not become the new last.
    if (m_last.timestamp.isValid() && m_filter > 0 && fix.distanceTo(m_last) < m_filter)
        return false;
    const LocationFix previous = m_last;
    m_last = fix;
    emit didUpdateLocation(fix, previous);
    return true;
}

} // namespace pf
