// The two counters that more than one screen shows: the message centre's unread count, asked of the
// server, and the number of new coupons over every member card, shown on the personal tab.
#pragma once

#include <functional>

class QObject;
class PVTabBarViewController;

namespace badges {

// Sets the personal tab's badge to the new coupons (counter "c13") of every card; nothing without `tabs`.
void showNewCoupons(PVTabBarViewController *tabs);

// While someone is logged in, asks the message centre's unread count and hands `onCount` its number when
// the reply's "unreadcount" is not empty (a count sent as a number counts as empty); `logs` writes the
// count to the diagnostic log first. A failure, or a reply after `context` is gone, calls nothing.
void fetchUnreadMessages(QObject *context, std::function<void(int)> onCount, bool logs = false);

} // namespace badges
