/*
 * Reads every property from the stored dictionary on each call, so setDataInfo takes effect at
 * once.
 */
#include "app/merchants/nearby/SimpleAnnotation.h"

#include "platform/foundation/Format.h"
#include "platform/foundation/NumberPrefix.h"

pf::Coordinate SimpleAnnotation::coordinate() const
{
    // Latitude is the coordinate's first part, longitude the second.
    return pf::Coordinate{pf::doubleValue(m_dataInfo.value(QLatin1String("lat"))),
                          pf::doubleValue(m_dataInfo.value(QLatin1String("lon")))};
}

QString SimpleAnnotation::title() const
{
    return pf::format("%@", m_dataInfo.value(QLatin1String("name")));
}

QString SimpleAnnotation::subtitle() const
{
    return pf::format("%@", m_dataInfo.value(QLatin1String("addr")));
}
