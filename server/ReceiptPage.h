// The page of a member-card payment's receipt, as the merchant prints one: the merchant, the transaction
// number, the amount, the items bought (one a line), the time and the card's balance after it. Every text
// is escaped for HTML; a figure the payment does not carry is left out.
#pragma once

#include <QString>

namespace server::ReceiptPage {

struct Payment {
    QString merchant;
    QString number;
    QString amount;  // yuan, as the record writes it
    QString items;   // one item a line; blank lines are skipped
    QString balance; // yuan on the card after the payment; empty when the record names none
    qint64 time = 0; // seconds since 1970, shown in the server's local time; 0 when unknown
};

QString html(const Payment &payment);

} // namespace server::ReceiptPage
