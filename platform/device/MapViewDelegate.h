// What a map view tells, and asks of, its delegate. Every operation is optional.
#pragma once

#include <QString>
#include <vector>

namespace pf {

class Annotation;
class AnnotationView;
class MapView;
class UserLocation;

class MapViewDelegate {
public:
    virtual ~MapViewDelegate() = default;

    // The view of an annotation, taken from the map's reusable views or made new (the map then owns it);
    // none gives the default view (a pin for a point annotation, the blue dot for the user's location).
    virtual AnnotationView *viewForAnnotation(MapView *, Annotation *) { return nullptr; }
    // After the views of newly added annotations are placed on the map.
    virtual void didAddAnnotationViews(MapView *, const std::vector<AnnotationView *> &) {}
    virtual void didSelectAnnotationView(MapView *, AnnotationView *) {}
    virtual void didDeselectAnnotationView(MapView *, AnnotationView *) {}
    // A fix of the user's location while the map shows it; `updatingLocation` tells whether locating
    // is still going on. The position is the location manager's, as it reports it.
    virtual void didUpdateUserLocation(MapView *, UserLocation *, bool /*updatingLocation*/) {}
    virtual void didFailToLocateUserWithError(MapView *, const QString & /*error*/) {}
};

} // namespace pf
