// The repair partner's order form ("E维修"), as the local server serves it to one resident: what is broken
// (the personal-repair categories 1 to 3 and their items), a description and a visit time, posted to
// "/eweixiu/order" with the resident's partner token in a hidden field, by which the order finds him; its
// submit button takes one tap (`PageButtons`).
#pragma once

#include <QString>

namespace server::RepairPartnerPage {

// The form of the resident whose partner token is `token`.
QString form(const QString &token);

} // namespace server::RepairPartnerPage
