// A merchant as the merchant lists describe it (recommended cards, search results, the nearby lists and
// "/1.0/parvel/membercardGet"), turned into the records its screens open with. Every opener of a merchant
// builds them here: the card entry from the template ("online", its card id and merchant), and, for a
// merchant whose card the member does not hold, the card with only the merchant id, the merchant's own
// fields and the template's front picture.
#pragma once

#include "app/merchants/records/BizCardInfo.h"
#include "app/merchants/records/BusInfo.h"
#include "app/merchants/records/CardInfo.h"
#include "app/merchants/records/OnlineCardCardList.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QVariantMap>
#include <memory>

struct MerchantEntry {
    std::shared_ptr<OnlineCardCardList> onlineCardCardList;
    // The member holds the merchant's card ("cardnum" reads as a non-zero integer): the card screen opens
    // with the entry alone, and the records below stay empty.
    bool holdsCard = false;
    std::shared_ptr<CardInfo> card;
    std::shared_ptr<BusInfo> shop;
    std::shared_ptr<BizCardInfo> bizCard;
    QJsonArray branches;

    // A list entry, which carries "bizcard" and "branch" itself.
    static MerchantEntry fromListEntry(const QJsonObject &entry);
    // The reply of "/1.0/parvel/membercardGet": the merchant under "info", with "bizcard" and "branch"
    // beside it (read inside "info" when absent there). Its opener has already decided the member holds
    // no card.
    static MerchantEntry fromMerchantReply(const QJsonObject &reply);
    // A coupon entry of a merchant whose card the member holds ("cardnum" not 0): the card entry from the
    // coupon entry's own "cardid" and "bid".
    static MerchantEntry fromHeldCouponEntry(const QJsonObject &entry);

    // The values by name the recommended-card screen takes.
    QVariantMap recommendedCardValues() const;
    // The values by name the card screen takes.
    QVariantMap cardScreenValues() const;

private:
    static MerchantEntry build(const QJsonObject &entry, const QJsonValue &bizcard, const QJsonValue &branch,
                               bool mayHoldCard);
};
