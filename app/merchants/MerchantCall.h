// Calling a merchant, as the bookings, the coupon detail and the feedback detail do it: the number with
// its "-" removed and trimmed; no number shows "该商户暂时不支持客服电话" for 0.5 s; a number holding
// anything but digits, "+", "*", "#" and "," forms no address and nothing happens; otherwise the alert
// "拨打电话" with the number, "拨打" opening "tel:<number>" through the device ("该设备不支持此功能哦"
// for 2 s when it cannot call) and "取消" closing it.
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

namespace pf {
class AlertView;
}

namespace merchantcall {

// The number as it is dialled, or an empty text when `tel` holds none.
QString dialledNumber(const QString &tel);
// The address a number becomes; an invalid URL when no address can be formed from it.
QUrl telUrl(const QString &number);
// Runs the whole call; answers the alert when one shows.
pf::AlertView *call(const QString &tel, QObject *context);

} // namespace merchantcall
