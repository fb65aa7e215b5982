/*
 * Keeps the badges that several screens share up to date. The coupon badge is worked out locally
 * from the stored push counters and put on the personal tab. The unread message count is asked of
 * the server, and the caller's callback receives it.
 */
#include "app/shell/push/Badges.h"

#include "app/common/ISNull.h"
#include "app/common/LMUserDetail.h"
#include "app/net/LMMessageAPI.h"
#include "app/shell/push/LocalizePush.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "platform/foundation/Describe.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NumberPrefix.h"

#include <QJsonObject>

namespace badges {

namespace {

// The index of the personal tab in the tab bar.
constexpr int kPersonalTab = 4;

} // namespace

void showNewCoupons(PVTabBarViewController *tabs)
{
    if (tabs)
        tabs->setBadgeNumber(LocalizePush::shareLocalizePush().getSettingBadgleWithCoupon(), kPersonalTab);
}

void fetchUnreadMessages(QObject *context, std::function<void(int)> onCount, bool logs)
{
    // When no one is logged in, no request is made and `onCount` is never called.
    if (!LMUserDetail::isLogin())
        return;
    LMMessageAPI::getCountOfUnreadMsgWithBlockSuc(
        context,
        [onCount = std::move(onCount), logs](const QString &, const QJsonObject &reply) {
            const QJsonValue count = reply.value(QLatin1String("unreadcount"));
            if (ISNull::isNilOfSender(count))
                return;
            if (logs)
                pf::log("unreadcount = %@", pf::describe(count));
            onCount(pf::intValue(count));
        },
        [](const QString &, const pf::HttpError &) {});
}

} // namespace badges
