/*
 * Helpers the community screens share: recording a hand-picked choice in user defaults, announcing
 * a choice by notification, and closing the presented stack.
 */
#include "app/account/CommunityChoice.h"

#include "app/common/NotificationNames.h"
#include "app/common/UserDefaultsHelper.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ViewController.h"

#include <QStringList>

namespace community {

void storeHandChoice(const QString &name, const QString &address, const QString &id)
{
    UserDefaultsHelper::setStringForKey(name, QStringLiteral("communityNameHand"));
    UserDefaultsHelper::setStringForKey(address, QStringLiteral("communityAddressHand"));
    UserDefaultsHelper::setStringForKey(id, QStringLiteral("communityIDHand"));
}

void announce(const QString &id, const QString &name)
{
    // The notification's payload is the list of id first, then name.
    pf::NotificationCenter::defaultCenter().post(AppNotification::kChangeCommunity, QStringList{id, name});
}

void closeStack(pf::ViewController *screen)
{
    screen->dismissViewController(true);
}

} // namespace community
