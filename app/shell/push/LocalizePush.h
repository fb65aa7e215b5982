// The unread counters of every member card, kept as one archived list of PushItem records under
// "LUMORA_PUSHDATA" in the settings store. Every operation reads the stored list, works on it and writes
// it back, so the shared instance holds no state. Clearing counters reports the cleared counts to the
// server ("bizmessage" / "checkmsgupdate").
#pragma once

#include "app/shell/push/PushItem.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class LocalizePush {
public:
    static inline const QString kStoreKey = QStringLiteral("LUMORA_PUSHDATA");

    static LocalizePush &shareLocalizePush();

    // Kinds the set, get and clear operations accept ("c2", "c6" and "c8" are not among them).
    static bool isAcceptedKind(const QString &kind);
    // Kinds that count towards a card's badge and the icon badge.
    static bool isBadgeKind(const QString &kind);

    // The stored list; none when nothing (or nothing readable) is stored.
    std::optional<QList<PushItem>> getPushArray() const;
    // Stores the list; none removes it.
    void updatePushArray(const std::optional<QList<PushItem>> &list);

    // Sets one counter of a card to `amounts` read as an integer. "-1" clears it instead and reports the
    // count it held. Posts "refreshHomeBadgle" whenever the card is stored.
    void updateCardId(const QString &cardId, const QString &kind, const QString &amounts);
    // Lowers one counter by one, never below 0.
    void updateLoaclCardId(const QString &cardId, const QString &kind);
    // The counter as a decimal text; "0" without a list, the card or an accepted kind.
    QString getAmountCardId(const QString &cardId, const QString &kind) const;
    void removePushDic();

    int getHomeBadgle(const QString &cardId) const;
    // New coupons ("c13") over all cards.
    int getSettingBadgleWithCoupon() const;
    // Clears "c13" of every card and reports each card's cleared count.
    void removeSettingWithCouponPushDic();
    // The badge sum over all cards: the number on the app's icon.
    int getUnReadBadgleCount() const;
    // Clears the given kinds of one card and reports them.
    void removeBudgleCardId(const QString &cardId, const QStringList &kinds);
    void removePushDicWhenDelCard(const QString &cardId);

    // "setupLogin"
    void relogin();
    // "deleteMember" without user info.
    void deleteMember();
    // "PushAdMessage"
    void cardBagMsg();

private:
    LocalizePush() = default;
};
