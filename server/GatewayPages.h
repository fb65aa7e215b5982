// The HTML of the local Tenpay gateway's pages.
#pragma once

#include "server/OrderStore.h"

#include <QString>

namespace server::GatewayPages {

// The order with "确认支付" and "模拟支付失败" links back to `path` with the token (and bank).
QString order(const Order &order, const QString &token, const QString &bank, const QString &path);
// The end of a payment; it holds the close marker.
QString finished(bool paid, const QString &marker);
// A page with only a message (no marker).
QString message(const QString &text);

} // namespace server::GatewayPages
