// The repair partner's order form ("E维修"), as the local server serves it to one resident: what is broken
// (the personal-repair categories 1 to 3 and their items), a description and a visit time, posted to
// "/eweixiu/order" with the resident's partner token in a hidden field, by which the order finds him, and
// the form's own token in another, by which a form sent again files no second repair (see RepairRoutes);
// its submit button drops the taps that follow the first for a while (`PageButtons`).
#pragma once

#include <QString>

namespace server::RepairPartnerPage {

// The form of the resident whose partner token is `token`, named by `formToken`, a token of its own.
QString form(const QString &token, const QString &formToken);

} // namespace server::RepairPartnerPage
