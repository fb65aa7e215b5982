// Opens the Tenpay payment page by its screen name. The page shows the gateway in a web view, so it lives
// with the web container, which the cashiers do not link; they hand it the order as named values.
#pragma once

#include <QString>
#include <memory>

namespace pf {
class ViewController;
} // namespace pf

struct TenpayOrder {
    QString payUrl;  // the gateway address with the order's token (and bank)
    int payType = 0; // the kind of order, which picks the result page
    QString SN;
    QString TenType; // "1" quick pay, anything else bank-direct pay
    QString strType; // handed on to the common result page
    QString countPayStr;
    QString strOrderTurePay;
    QString strOrderRedPacket;
};

namespace TenpayPage {

inline const QString kScreen = QStringLiteral("TenWebPayViewController");

// The page for `order`; null, with the registry's log line, when no page is registered.
std::unique_ptr<pf::ViewController> create(const TenpayOrder &order);

} // namespace TenpayPage
