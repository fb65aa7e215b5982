// Opens a merchant of a nearby list, as a callout's "详情" and the nearby list's rows do: the card screen
// at once when the member holds the merchant's card, otherwise the recommended card after the merchant
// is asked for ("/1.0/parvel/membercardGet"). Screens are made by name and pushed on `navigation`, whose
// first screen gives them the tab frame.
#pragma once

#include "app/merchants/nearby/SurroundingCard.h"

namespace pf {
class NavigationController;
} // namespace pf

namespace nearbymerchant {

void open(const std::shared_ptr<SurroundingCard> &card, pf::NavigationController *navigation);

} // namespace nearbymerchant
