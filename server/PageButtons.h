// The buttons of the pages a resident sends a payment or an order from (the Tenpay gateway's order page,
// the fee-offset plans' pay page, the repair partner's form). A tap sends the page's request and turns
// the buttons pale; they drop every tap for `kBackAfterMs` after it, and come back then when it brought no
// new page (the server was down, the load failed and the web view kept the page; or its answer is slower
// than that), so that the page can send again. So the buttons do not keep a request from coming twice (an
// answer slower than that, a form sent by hand): the route behind the page must take it twice as once, as
// the repair partner's order does by its form token (RepairRoutes).
#pragma once

#include <QString>

namespace server::PageButtons {

// How long after a tap that brought no new page its page's buttons come back, in milliseconds.
inline constexpr int kBackAfterMs = 3000;

// The style rule that shows a page's buttons ("a.button" links, a form's buttons) pale while sent.
QString style();
// The script, for the end of the page's body, that marks the page sent on its first tap (a link's
// click or a form's submission), drops every later tap until the buttons are back, and gives them back
// `kBackAfterMs` after the tap, whether or not the answer has come, or at once when the history shows the
// page again.
QString script();

} // namespace server::PageButtons
