/*
 * Turns the three shapes of merchant data into a MerchantEntry, all through build. List entries
 * carry "bizcard" and "branch" themselves. The merchant reply nests the merchant under "info". A
 * held-coupon entry makes a card template from its own "cardid" and "bid". build always fills the
 * online card entry and stops there when the member holds the card; otherwise it also fills the
 * card, shop, front picture and branches. The two value maps then hand these records to screens by
 * name.
 */
#include "app/merchants/records/MerchantEntry.h"

#include "app/common/ISNull.h"
#include "platform/foundation/NumberPrefix.h"

namespace {

// The reply's own key wins whenever it is present, even with a null value; only an absent key
// falls back to "info".
QJsonValue besideOrInside(const QJsonObject &reply, const QJsonObject &info, const char *key)
{
    const QString name = QLatin1String(key);
    return reply.contains(name) ? reply.value(name) : info.value(name);
}

} // namespace

MerchantEntry MerchantEntry::fromListEntry(const QJsonObject &entry)
{
    return build(entry, entry.value(QLatin1String("bizcard")), entry.value(QLatin1String("branch")), true);
}

MerchantEntry MerchantEntry::fromMerchantReply(const QJsonObject &reply)
{
    const QJsonObject info = reply.value(QLatin1String("info")).toObject();
    return build(info, besideOrInside(reply, info, "bizcard"), besideOrInside(reply, info, "branch"), false);
}

MerchantEntry MerchantEntry::fromHeldCouponEntry(const QJsonObject &entry)
{
    // This makes an object shaped like "bizcard", so build reads the template's card id and
    // merchant from the entry itself.
    const QJsonObject card{{QStringLiteral("cardid"), entry.value(QLatin1String("cardid"))},
                           {QStringLiteral("bid"), entry.value(QLatin1String("bid"))}};
    // No branch value is given, so a coupon entry whose card is not held gets an empty branch
    // list.
    return build(entry, card, QJsonValue(), true);
}

MerchantEntry MerchantEntry::build(const QJsonObject &entry, const QJsonValue &bizcardValue,
                                   const QJsonValue &branch, bool mayHoldCard)
{
    MerchantEntry opening;
    // When isNilOfSender finds the template absent, the card entry keeps only its "online" type,
    // and the front picture stays unset.
    const bool hasBizcard = !ISNull::isNilOfSender(bizcardValue);
    const QJsonObject bizcard = bizcardValue.toObject();
    opening.onlineCardCardList = std::make_shared<OnlineCardCardList>();
    opening.onlineCardCardList->cardtypes = QStringLiteral("online");
    if (hasBizcard) {
        opening.onlineCardCardList->onlinecardid = bizcard.value(QLatin1String("cardid"));
        opening.onlineCardCardList->cardId = bizcard.value(QLatin1String("cardid"));
        opening.onlineCardCardList->bid = bizcard.value(QLatin1String("bid"));
    }
    // fromMerchantReply passes false, so it never counts as holding a card whatever its "cardnum"
    // says.
    opening.holdsCard = mayHoldCard && pf::intValue(entry.value(QLatin1String("cardnum"))) != 0;
    if (opening.holdsCard)
        return opening;

    opening.card = std::make_shared<CardInfo>();
    opening.card->bid = entry.value(QLatin1String("bid"));
    opening.shop = std::make_shared<BusInfo>();
    const std::pair<const char *, QJsonValue BusInfo::*> shopFields[] = {
        {"bid", &BusInfo::bid},         {"logourl", &BusInfo::logourl},   {"rankname", &BusInfo::rankname},
        {"rank", &BusInfo::rank},       {"tel", &BusInfo::tel},           {"website", &BusInfo::website},
        {"address", &BusInfo::address}, {"latitude", &BusInfo::latitude}, {"longitude", &BusInfo::longitude},
        {"name", &BusInfo::name},       {"intro", &BusInfo::intro}};
    // Each listed key of the entry is copied into the BusInfo member of the same name.
    for (const auto &[key, member] : shopFields)
        (*opening.shop).*member = entry.value(QLatin1String(key));
    opening.bizCard = std::make_shared<BizCardInfo>();
    if (hasBizcard)
        opening.bizCard->frontimageurl = bizcard.value(QLatin1String("frontimageurl"));
    // A branch value that is not an array becomes an empty array.
    opening.branches = branch.toArray();
    return opening;
}

QVariantMap MerchantEntry::recommendedCardValues() const
{
    // The names are those the recommended-card screen looks up; the branches travel as
    // "subbranchArray".
    return {{QStringLiteral("onlineCardCardList"), QVariant::fromValue(onlineCardCardList)},
            {QStringLiteral("card"), QVariant::fromValue(card)},
            {QStringLiteral("shop"), QVariant::fromValue(shop)},
            {QStringLiteral("bizCard"), QVariant::fromValue(bizCard)},
            {QStringLiteral("subbranchArray"), QVariant::fromValue(branches)}};
}

QVariantMap MerchantEntry::cardScreenValues() const
{
    // Only the card entry goes along, which is all a held card needs.
    return {{QStringLiteral("onlineCardCardList"), QVariant::fromValue(onlineCardCardList)}};
}
