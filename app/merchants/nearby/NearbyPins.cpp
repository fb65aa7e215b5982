/*
 * Builds the pins of a merchant map in two stages tied to the map's delegate calls. The screen
 * first adds annotations: communityCoordinate feeds addCommunityPin, then addMerchantPins adds the
 * merchants. The map then asks pinView for each view, and once views are added, dressPins hangs a
 * callout on each. A merchant's place in `cards` travels only as its annotation's tag, so
 * dressPins must get the same vector, in the same order, that addMerchantPins got.
 */
#include "app/merchants/nearby/NearbyPins.h"

#include "app/merchants/nearby/CardAnnotation.h"
#include "app/merchants/nearby/CommunityAnnotation.h"
#include "app/merchants/nearby/CoordinatorTransform.h"
#include "app/merchants/nearby/CustomAnnotationView.h"
#include "app/merchants/nearby/UserAnnotationGuide.h"
#include "app/merchants/records/ReplyRecord.h"
#include "platform/foundation/NumberPrefix.h"

namespace nearbypins {

namespace {

// Used both to dequeue and to create pin views, so reused views are found under the same name.
const QString kPinIdentifier = QStringLiteral("customReuseIndetifier");

} // namespace

pf::Coordinate communityCoordinate(const QJsonObject &community, const QString &lat, const QString &lon)
{
    // Both keys are required; a community holding only one of them falls back to the passed
    // strings, which get no datum conversion.
    if (!community.isEmpty() && community.contains(QLatin1String("latitude")) &&
        community.contains(QLatin1String("longitude")))
        return CoordinatorTransform::setCoordinateGCJWithLon(community.value(QLatin1String("longitude")),
                                                             community.value(QLatin1String("latitude")));
    return {pf::doubleValue(lat), pf::doubleValue(lon)};
}

void addCommunityPin(pf::MapView *map, const pf::Coordinate &centre)
{
    // A zero or negative part on either axis adds no pin and leaves the map centre where it was.
    if (centre.latitude <= 0 || centre.longitude <= 0)
        return;
    auto pin = std::make_shared<pf::PointAnnotation>();
    pin->setCoordinate(centre);
    map->addAnnotation(pin);
    map->setCenterCoordinate(centre, true);
}

void addMerchantPins(pf::MapView *map, const std::vector<std::shared_ptr<SurroundingCard>> &cards)
{
    std::vector<std::shared_ptr<pf::Annotation>> pins;
    for (int i = 0; i < int(cards.size()); ++i) {
        auto pin = std::make_shared<UserAnnotationGuide>();
        // The tag is the only link back to the card; dressPins subtracts 10, so the third card
        // (index 2) gets tag 12.
        pin->setTag(10 + i);
        pin->setCoordinate(
            CoordinatorTransform::setCoordinateGCJWithLon(cards.at(i)->longitude, cards.at(i)->latitude));
        pins.push_back(pin);
    }
    map->addAnnotations(pins);
}

pf::AnnotationView *pinView(pf::MapView *map, pf::Annotation *annotation)
{
    if (!dynamic_cast<pf::PointAnnotation *>(annotation))
        return nullptr;
    auto *pin = qobject_cast<CustomAnnotationView *>(
        map->dequeueReusableAnnotationViewWithIdentifier(kPinIdentifier));
    if (!pin)
        pin = new CustomAnnotationView(annotation, kPinIdentifier);
    // The map's own callout is off because dressPins installs a callout view; the offset set here
    // is read there to place it.
    pin->setCanShowCallout(false);
    pin->setDraggable(false);
    pin->setCalloutOffset(QPointF(0, -5));
    return pin;
}

void dressPins(const std::vector<pf::AnnotationView *> &views,
               const std::vector<std::shared_ptr<SurroundingCard>> &cards, const QJsonObject &community,
               const QSizeF &communitySize, pf::NavigationController *navigation)
{
    for (pf::AnnotationView *view : views) {
        auto *pin = qobject_cast<CustomAnnotationView *>(view);
        if (!pin)
            continue;
        pf::View *callout = nullptr;
        if (auto *guide = dynamic_cast<UserAnnotationGuide *>(pin->annotation())) {
            pin->setPortrait(pf::Image::named(QStringLiteral("surrounding_near")));
            // Tag 12 gives index 2; an index outside `cards` builds a callout with no card rather
            // than reading past the end.
            const int index = guide->tag() - 10;
            auto *card = new CardAnnotation(
                QSizeF(200, 90), index >= 0 && index < int(cards.size()) ? cards.at(index) : nullptr);
            card->setNavigationController(navigation);
            callout = card;
        } else {
            pin->setPortrait(pf::Image::named(QStringLiteral("surrounding_current")));
            callout = new CommunityAnnotation(communitySize,
                                              replyrecord::text(community.value(QLatin1String("address"))),
                                              replyrecord::text(community.value(QLatin1String("name"))));
        }
        const QSizeF size = callout->frame().size();
        // Centred across the pin and set above it: with a 30-wide pin, offset (0, -5) and a
        // 90-high callout, the centre is (15, -50), so the callout's bottom is 5 above the pin's
        // top.
        callout->setCenter(QPointF(pin->bounds().width() / 2 + pin->calloutOffset().x(),
                                   -size.height() / 2 + pin->calloutOffset().y()));
        pin->setCalloutView(callout);
    }
}

} // namespace nearbypins
