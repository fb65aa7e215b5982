#include "platform/device/MapTypes.h"

#include <algorithm>
#include <cmath>

namespace pf::mercator {

namespace {

// The width of the world in points at zoom 0.
constexpr double kMercatorTileSize = 256;
// The projection's edges; beyond them the latitude has no finite point.
constexpr double kMercatorMaxLatitude = 85.05112878;

} // namespace

double worldSize(double zoom)
{
    // Zoom 0 gives 256 points and zoom 3 gives 2048; fractional zooms give sizes in between.
    return kMercatorTileSize * std::pow(2.0, zoom);
}

QPointF project(const Coordinate &coordinate, double zoom)
{
    const double size = worldSize(zoom);
    const double latitude =
        std::clamp(coordinate.latitude, -kMercatorMaxLatitude, kMercatorMaxLatitude) * M_PI / 180;
    const double x = (coordinate.longitude + 180) / 360 * size;
    // The equator lands at half the height: latitude 0 gives log(0 + 1) = 0, so y = size / 2.
    // Longitude 0 likewise gives x = size / 2.
    const double y = (1 - std::log(std::tan(latitude) + 1 / std::cos(latitude)) / M_PI) / 2 * size;
    return {x, y};
}

Coordinate unproject(const QPointF &point, double zoom)
{
    const double size = worldSize(zoom);
    const double longitude = point.x() / size * 360 - 180;
    const double n = M_PI * (1 - 2 * point.y() / size);
    // Inverse of project: y = 0 gives about 85.05°. x is not wrapped, so points past either edge
    // give longitudes outside ±180.
    const double latitude = std::atan(std::sinh(n)) * 180 / M_PI;
    return {latitude, longitude};
}

double zoomForSpan(const Coordinate &center, const CoordinateSpan &span, double width, double height)
{
    // A span with no positive side has nothing to fit, so 0 is returned.
    if (span.latitudeDelta <= 0 && span.longitudeDelta <= 0)
        return 0;
    // Measured at zoom 0, a span covers a number of points that doubles with each zoom level.
    const QPointF low =
        project({center.latitude - span.latitudeDelta / 2, center.longitude - span.longitudeDelta / 2}, 0);
    const QPointF high =
        project({center.latitude + span.latitudeDelta / 2, center.longitude + span.longitudeDelta / 2}, 0);
    const double spanWidth = std::abs(high.x() - low.x());
    const double spanHeight = std::abs(high.y() - low.y());
    // 30 is the bound used when a side has zero extent; the result is still clamped to 0–20.
    double zoom = 30;
    if (spanWidth > 0)
        zoom = std::min(zoom, std::log2(width / spanWidth));
    if (spanHeight > 0)
        zoom = std::min(zoom, std::log2(height / spanHeight));
    return std::clamp(zoom, 0.0, 20.0);
}

} // namespace pf::mercator
