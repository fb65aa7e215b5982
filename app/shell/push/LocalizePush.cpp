/*
 * Keeps every card's unread counters in the settings store. Each call reads the archived list,
 * finds the card by id, changes its copy and writes the whole list back. Count queries add up
 * counters and cap the result to an int, while clearing operations store the zeros first and then
 * report the old counts to the server. The badge notifications tell screens to read the counts
 * again.
 */
#include "app/shell/push/LocalizePush.h"

#include "app/common/Defaults.h"
#include "app/common/NotificationNames.h"
#include "app/net/PushAPI.h"
#include "platform/foundation/Archive.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/NumberPrefix.h"

#include <algorithm>
#include <limits>

namespace {

const QString kCoupon = QStringLiteral("c13");

// Returns the first record with that card id, or -1. If the same id appears twice, the later
// records are never seen.
qsizetype indexOfCard(const QList<PushItem> &list, const QString &cardId)
{
    const auto found =
        std::find_if(list.cbegin(), list.cend(), [&](const PushItem &item) { return item.cardid == cardId; });
    return found == list.cend() ? -1 : found - list.cbegin();
}

// The stored list and the place of one card's record in it.
struct CardEntry {
    // A copy of the stored list. Changes made through `item()` reach the store only when `list` is
    // written back with `updatePushArray`.
    QList<PushItem> list;
    qsizetype index = -1;
    PushItem &item() { return list[index]; }
};

// None when no list is stored or no record has the card id.
std::optional<CardEntry> findCard(const LocalizePush &store, const QString &cardId)
{
    std::optional<QList<PushItem>> list = store.getPushArray();
    const qsizetype index = list ? indexOfCard(*list, cardId) : -1;
    if (index < 0)
        return std::nullopt;
    return CardEntry{std::move(*list), index};
}

// Counters come from the server as any number; a sum that does not fit stops at the largest (or
// smallest) int instead of wrapping.
int clamped(qint64 sum)
{
    // Example: three cards with 2,000,000,000 each sum to 6,000,000,000 in 64 bits, and the result
    // returned is 2,147,483,647.
    return int(std::clamp<qint64>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Adds only the badge kinds, and uses `count`, so negative or non-numeric counters add nothing.
qint64 badgeSum(const PushItem &item)
{
    qint64 sum = 0;
    for (int i = 0; i < PushItem::kCounterCount; ++i) {
        const QString kind = PushItem::kindName(i);
        if (LocalizePush::isBadgeKind(kind))
            sum += item.count(kind);
    }
    return sum;
}

void post(const QString &name)
{
    pf::NotificationCenter::defaultCenter().post(name);
}

} // namespace

LocalizePush &LocalizePush::shareLocalizePush()
{
    // A single instance is created on first use. It holds no data, since everything lives in the
    // settings store.
    static LocalizePush instance;
    return instance;
}

bool LocalizePush::isAcceptedKind(const QString &kind)
{
    const int index = PushItem::kindIndex(kind);
    // Indices 1, 5 and 7 are "c2", "c6" and "c8".
    return index >= 0 && index != 1 && index != 5 && index != 7;
}

bool LocalizePush::isBadgeKind(const QString &kind)
{
    const int index = PushItem::kindIndex(kind);
    // Indices 1, 7, 14 and 15 are "c2", "c8", "c15" and "c16". "c6" still counts towards the badge
    // here, even though it cannot be set or cleared.
    return index >= 0 && index != 1 && index != 7 && index != 14 && index != 15;
}

std::optional<QList<PushItem>> LocalizePush::getPushArray() const
{
    const std::optional<QByteArray> data = defaults::data(kStoreKey);
    if (!data)
        return std::nullopt;
    return pf::Archive::unarchiveObjects<PushItem>(*data);
}

void LocalizePush::updatePushArray(const std::optional<QList<PushItem>> &list)
{
    if (list)
        defaults::setData(kStoreKey, pf::Archive::archiveObjects(*list));
    else
        defaults::remove(kStoreKey);
}

void LocalizePush::updateCardId(const QString &cardId, const QString &kind, const QString &amounts)
{
    std::optional<CardEntry> card = findCard(*this, cardId);
    if (!card)
        return;
    PushItem &item = card->item();
    const int amount = pf::intValue(amounts);
    int oldCount = 0;
    // For a kind that is not accepted nothing changes, yet the list is still written back and the
    // refresh is still posted.
    if (isAcceptedKind(kind)) {
        // The old count is read before the counter is cleared. Example: "c3" holds "4" and
        // `amounts` is "-1", so "c3" becomes "0" and the server is told 4.
        if (amount == -1) {
            oldCount = item.count(kind);
            item.setCounter(kind, QStringLiteral("0"));
        } else {
            item.setCounter(kind, QString::number(amount));
        }
    }
    updatePushArray(card->list);
    post(AppNotification::kRefreshHomeBadge);
    if (amount != -1)
        return;
    PushAPI::updatePushAmountsName(
        kind, QString::number(oldCount), cardId, nullptr,
        [](const QString &, const QJsonObject &) { pf::log("clear badge success!"); },
        [](const QString &, const pf::HttpError &error) {
            pf::log("update push amount name error:%@!", error.description);
        });
}

void LocalizePush::updateLoaclCardId(const QString &cardId, const QString &kind)
{
    // The subtraction is done in 64 bits so the lowest int cannot wrap. "3" becomes 2 and "0"
    // stays 0. The result is never -1, so this path never clears or reports anything.
    const int lowered = int(std::max<qint64>(0, qint64(pf::intValue(getAmountCardId(cardId, kind))) - 1));
    updateCardId(cardId, kind, QString::number(lowered));
}

QString LocalizePush::getAmountCardId(const QString &cardId, const QString &kind) const
{
    std::optional<CardEntry> card = findCard(*this, cardId);
    if (!card || !isAcceptedKind(kind))
        return QStringLiteral("0");
    return QString::number(card->item().count(kind));
}

void LocalizePush::removePushDic()
{
    updatePushArray(std::nullopt);
}

int LocalizePush::getHomeBadgle(const QString &cardId) const
{
    std::optional<CardEntry> card = findCard(*this, cardId);
    return card ? clamped(badgeSum(card->item())) : 0;
}

int LocalizePush::getSettingBadgleWithCoupon() const
{
    qint64 sum = 0;
    // A missing list counts as an empty one, giving 0.
    for (const PushItem &item : getPushArray().value_or(QList<PushItem>()))
        sum += item.count(kCoupon);
    return clamped(sum);
}

void LocalizePush::removeSettingWithCouponPushDic()
{
    std::optional<QList<PushItem>> list = getPushArray();
    if (!list)
        return;
    QJsonObject report;
    for (PushItem &item : *list) {
        // The report holds each card's cleared coupon count, and a card id that appears twice
        // keeps only the last one. The zeros are stored before the report is sent.
        report.insert(item.cardid, QJsonObject{{kCoupon, QString::number(item.count(kCoupon))}});
        item.setCounter(kCoupon, QStringLiteral("0"));
    }
    updatePushArray(list);
    // No callbacks are given, so the outcome of the report is not observed.
    PushAPI::updatePushAmountsMsgDic(report, nullptr, nullptr, nullptr);
}

int LocalizePush::getUnReadBadgleCount() const
{
    qint64 sum = 0;
    for (const PushItem &item : getPushArray().value_or(QList<PushItem>()))
        sum += badgeSum(item);
    return clamped(sum);
}

void LocalizePush::removeBudgleCardId(const QString &cardId, const QStringList &kinds)
{
    std::optional<CardEntry> card = findCard(*this, cardId);
    if (!card)
        return;
    PushItem &item = card->item();
    QJsonObject report;
    for (const QString &kind : kinds) {
        // Kinds that are not accepted are skipped. Example: {"c2","c3"} clears and reports only
        // "c3".
        if (!isAcceptedKind(kind))
            continue;
        // The raw stored text is reported, not the count capped at zero.
        report.insert(kind, item.counter(kind));
        item.setCounter(kind, QStringLiteral("0"));
    }
    updatePushArray(card->list);
    // The list is stored even when nothing was cleared, but the server report and the badge
    // refresh happen only for a non-empty report.
    if (report.isEmpty())
        return;
    PushAPI::updatePushAmountsMsgDic(QJsonObject{{cardId, report}}, nullptr, nullptr, nullptr);
    post(AppNotification::kRefreshHomeBadge);
}

void LocalizePush::removePushDicWhenDelCard(const QString &cardId)
{
    std::optional<QList<PushItem>> list = getPushArray();
    if (!list)
        return;
    const qsizetype index = indexOfCard(*list, cardId);
    // Only the first record with that id is removed. The list is written back even when no record
    // matched.
    if (index >= 0)
        list->removeAt(index);
    updatePushArray(list);
}

void LocalizePush::relogin()
{
    post(AppNotification::kSetupLogin);
}

void LocalizePush::deleteMember()
{
    post(AppNotification::kDeleteMember);
}

void LocalizePush::cardBagMsg()
{
    post(AppNotification::kPushAdMessage);
}
