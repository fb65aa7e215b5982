/*
 * Computes the great-circle distance by the haversine formula on a sphere of the mean earth
 * radius.
 */
#include "platform/device/LocationManager.h"

#include <cmath>
#include <numbers>

namespace pf {

double LocationFix::distanceTo(const LocationFix &other) const
{
    constexpr double earthRadius = 6371000.0;
    constexpr double toRadians = std::numbers::pi / 180.0;
    const double lat1 = latitude * toRadians;
    const double lat2 = other.latitude * toRadians;
    const double dLat = lat2 - lat1;
    const double dLon = (other.longitude - longitude) * toRadians;
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(lat1) * std::cos(lat2) * std::sin(dLon / 2) * std::sin(dLon / 2);
    // The min keeps rounding from pushing sqrt(a) past 1, where asin has no value. One degree of
    // latitude gives about 111 195 metres.
    return 2 * earthRadius * std::asin(std::min(1.0, std::sqrt(a)));
}

} // namespace pf
