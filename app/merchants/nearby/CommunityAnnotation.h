// The callout of the community's pin on the nearby map: the community's name and address.
#pragma once

#include "app/merchants/nearby/NearbyCallout.h"

class CommunityAnnotation : public NearbyCallout {
    Q_OBJECT
public:
    CommunityAnnotation(const QSizeF &size, const QString &address, const QString &name);
};
