// Positions on the map: a coordinate (degrees, latitude first), a span and a region, and the
// Web-Mercator projection the map view draws with. The map takes coordinates as given (GCJ-02 on this
// platform) and never converts them between datums.
#pragma once

#include <QPointF>

namespace pf {

struct Coordinate {
    double latitude = 0;
    double longitude = 0;

    bool operator==(const Coordinate &other) const = default;
};

struct CoordinateSpan {
    double latitudeDelta = 0;
    double longitudeDelta = 0;
};

struct CoordinateRegion {
    Coordinate center;
    CoordinateSpan span;
};

namespace mercator {

// The world is 256 × 2^zoom points wide at `zoom`.
double worldSize(double zoom);
// The point of the world map at `zoom`, (0, 0) at longitude −180 and the northern edge.
QPointF project(const Coordinate &coordinate, double zoom);
Coordinate unproject(const QPointF &point, double zoom);
// The zoom at which `span` just fits into a view of `width` × `height` points at `center`.
double zoomForSpan(const Coordinate &center, const CoordinateSpan &span, double width, double height);

} // namespace mercator

} // namespace pf
