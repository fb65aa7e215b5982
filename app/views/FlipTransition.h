// Turns a container over like a card, about its vertical axis: it folds to an edge in the first half of
// the time, two of its subviews (found by tag) change places, and it unfolds from the other edge. The
// container's frame never changes; only its view transform moves.
#pragma once

#include <functional>

namespace pf {
class View;
} // namespace pf

namespace fliptransition {

enum class From { Left, Right };

// Exchanges the places of the direct subviews tagged `frontTag` and `backTag` of `container` halfway
// through a turn of `seconds` (eased in and out); `done` runs at the end. With either subview missing it
// turns and exchanges nothing.
void flip(pf::View *container, From from, double seconds, int frontTag, int backTag,
          std::function<void()> done = {});

// The exchange on its own.
void exchangeSubviews(pf::View *container, int firstTag, int secondTag);

} // namespace fliptransition
