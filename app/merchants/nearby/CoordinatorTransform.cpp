/*
 * Converts one point either way between the server's coordinate system and the map's. Both
 * directions use the same shift-and-rotate formula, one run forward and the other backward, and
 * nothing is kept between calls.
 */
#include "app/merchants/nearby/CoordinatorTransform.h"

#include "platform/foundation/NumberPrefix.h"

#include <cmath>

namespace {

constexpr double kBdLonOffset = 0.0065;
constexpr double kBdLatOffset = 0.006;
constexpr double kBdXPi = M_PI * 3000.0 / 180.0;
constexpr double kBdRadiusFactor = 0.00002;
constexpr double kBdAngleFactor = 0.000003;

// The angle of (x, y) in single precision, widened back.
double bdSingleAngle(double y, double x)
{
    return double(std::atan2(float(y), float(x)));
}

} // namespace

pf::Coordinate CoordinatorTransform::setCoordinateGCJWithLon(const QJsonValue &lon, const QJsonValue &lat)
{
    // The fixed offsets come off first, so the radius and angle below are measured about the
    // shifted origin; the BD direction adds them back at the end instead.
    const double x = pf::doubleValue(lon) - kBdLonOffset;
    const double y = pf::doubleValue(lat) - kBdLatOffset;
    const double z = std::sqrt(x * x + y * y) - kBdRadiusFactor * std::sin(y * kBdXPi);
    const double theta = bdSingleAngle(y, x) - kBdAngleFactor * std::cos(x * kBdXPi);
    // The first member takes the sine (latitude) part and the second the cosine (longitude) part.
    return {z * std::sin(theta), z * std::cos(theta)};
}

pf::Coordinate CoordinatorTransform::setCoordinateBDWithLon(const QJsonValue &lon, const QJsonValue &lat)
{
    const double x = pf::doubleValue(lon);
    const double y = pf::doubleValue(lat);
    const double z = std::sqrt(x * x + y * y) + kBdRadiusFactor * std::sin(y * kBdXPi);
    const double theta = bdSingleAngle(y, x) + kBdAngleFactor * std::cos(x * kBdXPi);
    return {z * std::sin(theta) + kBdLatOffset, z * std::cos(theta) + kBdLonOffset};
}
