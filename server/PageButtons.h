// The buttons of the pages a resident sends a payment or an order from (the Tenpay gateway's order page,
// the fee-offset plans' pay page, the repair partner's form): one tap sends one request. The buttons are
// pale and take no tap while it is on its way, and come back when it brought no new page (the server was
// down, the load failed and the web view kept the page), so that the page can send again.
#pragma once

#include <QString>

namespace server::PageButtons {

// How long after a tap that brought no new page its page's buttons come back, in milliseconds.
inline constexpr int kBackAfterMs = 3000;

// The style rule that shows a page's buttons ("a.button" links, a form's buttons) pale while sent.
QString style();
// The script, for the end of the page's body, that marks the page sent on its first tap (a link's
// click or a form's submission), drops every later tap until the buttons are back, and gives them back
// `kBackAfterMs` after the tap, or at once when the history shows the page again.
QString script();

} // namespace server::PageButtons
