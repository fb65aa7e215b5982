// The HTML of the local payment stand-ins' pages: the Tenpay gateway's and the fee-offset plans' pay page,
// and the pages a page route answers when its request is refused or what it changed cannot be kept.
#pragma once

#include "server/OrderStore.h"

#include <QString>

namespace server::GatewayPages {

// The order with "确认支付" and "模拟支付失败" links back to `path` with the token (and bank), taking one
// tap (`PageButtons`).
QString order(const Order &order, const QString &token, const QString &bank, const QString &path);
// The end of a payment; it holds the close marker.
QString finished(bool paid, const QString &marker);
// A page with only a message (no marker).
QString message(const QString &text);
// A change that could not be kept: nothing was done, in words, naming nothing of the machine.
QString notKept();
// A request of a page refused for `reason` (no such page, a bad escape, too much, a field missing).
QString refused(const QString &reason);

// The plan order `sn` of `amount` yuan with "确认支付" and "模拟支付失败" links back to `path`, taking one
// tap.
QString planOrder(const QString &sn, const QString &amount, const QString &path);
// How the plan order's payment ended, and what the resident does next in the app.
QString planFinished(bool paid, const QString &sn, const QString &amount);
// The plan order's payment that could not be kept: the order is still unpaid.
QString planNotKept(const QString &sn, const QString &amount);
// A plan pay page with only a message.
QString planMessage(const QString &text);

} // namespace server::GatewayPages
