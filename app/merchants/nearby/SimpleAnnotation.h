// A map annotation over a place dictionary: "name" is its title, "addr" its subtitle (each written with
// "%@", as the dictionary holds it), "lat" and "lon" its coordinate, read as numbers.
#pragma once

#include "platform/device/Annotation.h"

#include <QJsonObject>

class SimpleAnnotation : public pf::Annotation {
public:
    explicit SimpleAnnotation(const QJsonObject &dataInfo = {}) : m_dataInfo(dataInfo) {}

    QJsonObject dataInfo() const { return m_dataInfo; }
    void setDataInfo(const QJsonObject &dataInfo) { m_dataInfo = dataInfo; }

    pf::Coordinate coordinate() const override;
    QString title() const override;
    QString subtitle() const override;

private:
    QJsonObject m_dataInfo;
};
