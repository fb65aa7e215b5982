/*
 * Opens the screen for a nearby merchant card. A card with a non-zero cardnum goes straight to the
 * online card screen. Any other card first fetches the merchant's member card detail by bid, then
 * opens the recommended card screen. Both paths create screens by registered name through push,
 * which also passes along the stack's tab bar screen.
 */
#include "app/merchants/nearby/NearbyMerchantOpener.h"

#include "app/common/ISNull.h"
#include "app/merchants/records/MerchantEntry.h"
#include "app/net/LMMemberCardAPI.h"
#include "app/shell/Hud.h"
#include "app/shell/PVBaseViewController.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenRegistry.h"

#include <QPointer>

namespace nearbymerchant {

namespace {

PVBaseViewController *firstScreen(pf::NavigationController *navigation)
{
    // An empty or null stack, or a first screen that is not a PVBaseViewController, gives null.
    if (!navigation || navigation->viewControllers().empty())
        return nullptr;
    return qobject_cast<PVBaseViewController *>(navigation->viewControllers().front());
}

void push(pf::NavigationController *navigation, const QString &className, QVariantMap values)
{
    PVBaseViewController *first = firstScreen(navigation);
    if (first && first->tabBarScreen())
        values.insert(QStringLiteral("pvTabBarController"),
                      QVariant::fromValue<pf::ViewController *>(first->tabBarScreen()));
    // If the registry makes no screen or there is no navigation stack, nothing is pushed and the
    // unique_ptr discards any screen that was made.
    std::unique_ptr<pf::ViewController> screen = pf::ScreenRegistry::shared().create(className, values);
    if (screen && navigation)
        navigation->pushViewController(screen.release(), true);
}

} // namespace

void open(const std::shared_ptr<SurroundingCard> &card, pf::NavigationController *navigation)
{
    if (!card)
        return;
    // cardnum is read as an integer, so "3" takes the online path and "0" goes on to the detail
    // request.
    if (pf::intValue(card->cardnum) != 0) {
        auto online = std::make_shared<OnlineCardCardList>();
        online->onlinecardid = card->cardid;
        online->cardtypes = QStringLiteral("online");
        online->bid = card->bid;
        push(navigation, QStringLiteral("NetCardController"),
             {{QStringLiteral("onlineCardCardList"), QVariant::fromValue(online)}});
        return;
    }
    const QString bid = replyrecord::text(card->bid);
    // A blank bid ends here, before any loading indicator is shown.
    if (bid.trimmed().isEmpty())
        return;
    hud::showLoading(QStringLiteral("加载中..."));
    // The navigation stack outlives the pin and its callout, so the reply still finds the HUD to hide.
    QPointer<pf::NavigationController> alive(navigation);
    LMMemberCardAPI::getMemberCardDetailWithBID(
        bid, QStringLiteral("0"), navigation,
        [alive](const QString &, const QJsonObject &reply) {
            hud::hideLoading();
            // A failed answer (empty, a non-zero result, or null info) only hides the indicator;
            // no screen opens.
            if (reply.isEmpty() || pf::intValue(reply.value(QLatin1String("result"))) != 0 ||
                ISNull::isNilOfSender(reply.value(QLatin1String("info"))))
                return;
            PVBaseViewController *first = firstScreen(alive);
            // The tab bar is hidden before the recommended card screen is pushed.
            if (first && first->pvTabBarController())
                first->pvTabBarController()->setTabBarHidden(true);
            QVariantMap values = MerchantEntry::fromMerchantReply(reply).recommendedCardValues();
            push(alive, QStringLiteral("RecomandCardController"), values);
        },
        [](const QString &, const pf::HttpError &error) { hud::hideLoadingWithErr(error.description, 1.0); });
}

} // namespace nearbymerchant
