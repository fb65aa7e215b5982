// The kinds of message the message centre opens, by `subtype`: each kind's detail request, the screen it
// opens from the detail reply (by class name, through the screen registry) and the member card's push
// counter an unread message of that kind lowers.
#pragma once

#include "app/community/MsgCenter.h"
#include "app/net/BaseHttpClient.h"

#include <QJsonObject>
#include <QVariant>
#include <memory>

namespace pf {
class ViewController;
} // namespace pf

namespace messagedetails {

// Whether a tap on a message of this subtype opens anything.
bool opens(const MsgCenter &message);
// The counter lowered when an unread message of the kind is opened; empty for coupons.
QString counterOf(const MsgCenter &message);
// Sends the kind's detail request for the message's related id.
void request(const MsgCenter &message, QObject *context, BaseHttpClient::Suc suc,
             BaseHttpClient::Failure failed);
// The screen the reply opens, with its values set; null when the reply lacks what the kind needs or the
// screen is not registered. `tabFrame` is handed over as "pvTabBarController".
std::unique_ptr<pf::ViewController> screenFor(const MsgCenter &message, const QJsonObject &reply,
                                              const QVariant &tabFrame);

} // namespace messagedetails
