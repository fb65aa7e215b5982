// Converts one point between BD-09, the member-card server's coordinates, and GCJ-02, the map's. The
// arguments are reply values (texts or numbers) read as decimal numbers; anything else reads 0. The angle
// of the point is taken in single precision, as the server's own conversion does.
#pragma once

#include "platform/device/MapTypes.h"

#include <QJsonValue>

class CoordinatorTransform {
public:
    // BD-09 longitude and latitude → the GCJ-02 point.
    static pf::Coordinate setCoordinateGCJWithLon(const QJsonValue &lon, const QJsonValue &lat);
    // GCJ-02 longitude and latitude → the BD-09 point.
    static pf::Coordinate setCoordinateBDWithLon(const QJsonValue &lon, const QJsonValue &lat);
};
