// The pins of a merchant map, shared by the nearby tab and the merchant search: the community's pin and
// one pin per merchant (tag 10 + its index), their reusable views without the map's own callout, and the
// callouts laid over them once their views are added: a merchant's card callout (its "详情" opens the
// merchant) and the community's name and address.
#pragma once

#include "app/merchants/nearby/SurroundingCard.h"
#include "platform/device/MapView.h"

#include <QJsonObject>
#include <vector>

namespace pf {
class NavigationController;
} // namespace pf

namespace nearbypins {

// The community's position, BD-09 converted to GCJ-02; (`lat`, `lon`) as they are without a community.
pf::Coordinate communityCoordinate(const QJsonObject &community, const QString &lat, const QString &lon);

// Adds the community's pin at `centre` and centres the map on it (animated), when the point lies in the
// positive quadrant the merchants are served in.
void addCommunityPin(pf::MapView *map, const pf::Coordinate &centre);

// Adds one pin per merchant, in order, tagged 10 + its index.
void addMerchantPins(pf::MapView *map, const std::vector<std::shared_ptr<SurroundingCard>> &cards);

// The view of a point annotation: a reused pin without the map's callout; nullptr keeps the map's own.
pf::AnnotationView *pinView(pf::MapView *map, pf::Annotation *annotation);

// Dresses added pin views: merchant pins with their card callout of 200 × 90 for `cards`, the community
// pin with `communitySize`; each callout centred over its pin.
void dressPins(const std::vector<pf::AnnotationView *> &views,
               const std::vector<std::shared_ptr<SurroundingCard>> &cards, const QJsonObject &community,
               const QSizeF &communitySize, pf::NavigationController *navigation);

} // namespace nearbypins
