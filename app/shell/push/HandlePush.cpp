/*
 * Turns a remote push into app actions. It unpacks the payload, rejects anything that is not a
 * known command, and shows the alert text as a banner. Depending on the command it then asks for a
 * new login, announces a removed membership, or downloads every card's unread counters. When a
 * download reply arrives, the stored counter list is replaced first and only then are
 * notifications posted, so listeners read the new counts.
 */
#include "app/shell/push/HandlePush.h"

#include "app/common/ISNull.h"
#include "app/common/NotificationNames.h"
#include "app/net/PushAPI.h"
#include "app/shell/Hud.h"
#include "app/shell/push/LocalizePush.h"
#include "platform/foundation/Describe.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/NumberPrefix.h"

#include <QStringList>

namespace {

// The commands that are acted on. "c2" is the only number from 1 to 16 that is left out, so a push
// carrying it is ignored completely.
const QStringList kKnownCommands{QStringLiteral("c1"),  QStringLiteral("c3"),  QStringLiteral("c4"),
                                 QStringLiteral("c5"),  QStringLiteral("c6"),  QStringLiteral("c7"),
                                 QStringLiteral("c8"),  QStringLiteral("c9"),  QStringLiteral("c10"),
                                 QStringLiteral("c11"), QStringLiteral("c12"), QStringLiteral("c13"),
                                 QStringLiteral("c14"), QStringLiteral("c15"), QStringLiteral("c16")};

constexpr double kAlertSeconds = 2.5;

// The user info that goes with card notifications. It is the only place the card id from the push
// travels on.
QVariantMap cardInfo(const QString &cardId)
{
    return QVariantMap{{QStringLiteral("cardId"), cardId}};
}

} // namespace

QString HandlePush::notificationForCommand(const QString &command)
{
    // The first row that holds the command wins. "c6" and "c8" have no row because they return
    // before any download, and "c2" never reaches this point.
    static const QList<QPair<QStringList, QString>> table{
        {{QStringLiteral("c1"), QStringLiteral("c14"), QStringLiteral("c15")},
         QStringLiteral("PushMsgCardAd")},
        {{QStringLiteral("c3"), QStringLiteral("c4"), QStringLiteral("c11")}, QStringLiteral("chargeMoney")},
        {{QStringLiteral("c5")}, QStringLiteral("confirmBook")},
        {{QStringLiteral("c7")}, QStringLiteral("feedbackReply")},
        {{QStringLiteral("c9"), QStringLiteral("c10"), QStringLiteral("c12")},
         QStringLiteral("pointsTransaction")},
        {{QStringLiteral("c13")}, QStringLiteral("getCoupon")},
        {{QStringLiteral("c16")}, QStringLiteral("GetOrderDetail")},
    };
    for (const auto &[commands, name] : table) {
        if (commands.contains(command))
            return name;
    }
    return {};
}

void HandlePush::handelPushMessage(const QJsonObject &payload)
{
    const QJsonValue aps = payload.value(QLatin1String("aps"));
    const QJsonValue alert = aps.toObject().value(QLatin1String("alert"));
    const QJsonValue m = payload.value(QLatin1String("m"));
    // The payload is dropped unless "aps" is an object with some alert and "m" is a text. The
    // alert may be a text or an object.
    if (!aps.isObject() || alert.isUndefined() || alert.isNull() || !m.isString())
        return;
    // For "c5|A7" the parts are "c5" and "A7". For "c5" alone the card id is empty. Any parts
    // after the second are ignored.
    const QStringList parts = m.toString().split(QLatin1Char('|'));
    const QString command = parts.first();
    const QString cardId = parts.size() >= 2 ? parts.at(1) : QString(QLatin1String(""));
    if (!kKnownCommands.contains(command))
        return;

    // The alert is a text, or a dictionary whose "body" is the text to show.
    const QJsonValue text = alert.isObject() ? alert.toObject().value(QLatin1String("body")) : alert;
    // A number is shown through its description, while an object without a text "body" shows
    // nothing. The banner comes before the command's action, including for "c6" and "c8".
    if (!text.isUndefined() && !text.isNull() && !text.isObject() && !text.isArray())
        hud::showNoticeMsg(pf::describe(text), kAlertSeconds);
    if (command == QLatin1String("c6")) {
        LocalizePush::shareLocalizePush().relogin();
        return;
    }
    if (command == QLatin1String("c8")) {
        pf::NotificationCenter::defaultCenter().post(AppNotification::kDeleteMember, {}, cardInfo(cardId));
        return;
    }
    fetchPushAmounts(command, cardId);
}

std::optional<QList<PushItem>> HandlePush::countersFromReply(const QJsonObject &reply)
{
    const QJsonObject msgs = reply.value(QLatin1String("msgs")).toObject();
    // A reply is refused when it is empty, when its "result" is not 0, or when it has no cards. In
    // that case the caller keeps whatever list is already stored.
    if (ISNull::isNilOfSender(reply) || pf::intValue(reply.value(QLatin1String("result"))) != 0 ||
        msgs.isEmpty())
        return std::nullopt;
    QList<PushItem> list;
    for (auto it = msgs.constBegin(); it != msgs.constEnd(); ++it) {
        // Entries with an empty key or the key "duplicate" are not cards. Example:
        // {"result":0,"msgs":{"A7":{"c13":2},"duplicate":{}}} gives one item with id "A7", where
        // "c13" is "2" and every other counter is "0".
        if (it.key().isEmpty() || it.key() == QLatin1String("duplicate"))
            continue;
        PushItem item = PushItem::initWithDic(it.value().toObject());
        item.cardid = it.key();
        list.append(item);
    }
    return list;
}

void HandlePush::fetchPushAmounts()
{
    fetchPushAmounts(std::nullopt, std::nullopt);
}

void HandlePush::fetchPushAmounts(const std::optional<QString> &command, const std::optional<QString> &cardId)
{
    // The request is not tied to any object's lifetime, so the reply is handled even after the
    // screen that caused it has gone.
    PushAPI::fetchPushAmountsBlockSuc(
        nullptr,
        [command, cardId](const QString &, const QJsonObject &reply) {
            const std::optional<QList<PushItem>> list = countersFromReply(reply);
            if (!list)
                return;
            // The reply's cards replace the whole stored list, so a card missing from the reply
            // loses its counters.
            LocalizePush::shareLocalizePush().updatePushArray(*list);

            pf::NotificationCenter &center = pf::NotificationCenter::defaultCenter();
            // The plain badge refresh passes neither value, so it posts only the two badge
            // notifications.
            if (command && cardId) {
                const QString name = notificationForCommand(*command);
                if (!name.isEmpty())
                    center.post(name, {}, cardInfo(*cardId));
            }
            center.post(AppNotification::kRefreshHomeBadge);
            center.post(AppNotification::kRefreshMsgCenterBadge);
        },
        nullptr);
}
