// What the map marks: an annotation has a coordinate, a title and a subtitle. A point annotation is set
// by its owner (a subclass may carry more, such as a tag); the user's location is the map's own and
// moves with each fix.
#pragma once

#include "platform/device/MapTypes.h"

#include <QString>

namespace pf {

class Annotation {
public:
    virtual ~Annotation() = default;
    virtual Coordinate coordinate() const = 0;
    virtual QString title() const { return {}; }
    virtual QString subtitle() const { return {}; }
};

class PointAnnotation : public Annotation {
public:
    Coordinate coordinate() const override { return m_coordinate; }
    void setCoordinate(const Coordinate &coordinate) { m_coordinate = coordinate; }
    QString title() const override { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    QString subtitle() const override { return m_subtitle; }
    void setSubtitle(const QString &subtitle) { m_subtitle = subtitle; }

private:
    Coordinate m_coordinate;
    QString m_title;
    QString m_subtitle;
};

class UserLocation : public Annotation {
public:
    Coordinate coordinate() const override { return m_coordinate; }
    QString title() const override { return QStringLiteral("当前位置"); }
    // Whether locating is still going on.
    bool isUpdating() const { return m_updating; }

private:
    friend class MapView;
    Coordinate m_coordinate;
    bool m_updating = false;
};

} // namespace pf
