// The records every opener of a merchant builds from a merchant list entry or the merchant reply.
#include "app/merchants/records/MerchantEntry.h"

#include "platform/foundation/NumberPrefix.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// QJsonDocument::fromJson yields an empty object when the text is not a valid JSON object.
QJsonObject entryJson(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

} // namespace

// A list entry with cardnum "0" holds no card. Its bizcard's cardid becomes both onlinecardid and
// cardId. `card` keeps the bid but no cardid, `shop` copies the named fields but not email, and
// bizCard keeps frontimageurl but not cardid.
TEST(MerchantEntryTest, AMerchantNotJoinedOpensTheRecommendedCard)
{
    const MerchantEntry entry = MerchantEntry::fromListEntry(entryJson(R"({
        "bid": "31001", "name": "麦香面包坊", "tel": "020-1", "address": "天河路", "rank": 2, "rankname": "银牌",
        "website": "", "intro": "欢迎", "latitude": "23.1", "longitude": "113.3", "logourl": "l.png",
        "email": "not copied", "cardnum": "0",
        "bizcard": {"cardid": "531001", "bid": "31001", "frontimageurl": "f.jpg", "cardname": "麦香会员卡"},
        "branch": [{"name": "天河店"}]})"));
    EXPECT_FALSE(entry.holdsCard);
    EXPECT_EQ(entry.onlineCardCardList->cardtypes, QJsonValue("online"));
    EXPECT_EQ(entry.onlineCardCardList->onlinecardid, QJsonValue("531001"));
    EXPECT_EQ(entry.onlineCardCardList->cardId, QJsonValue("531001"));
    EXPECT_EQ(entry.onlineCardCardList->bid, QJsonValue("31001"));
    EXPECT_EQ(entry.card->bid, QJsonValue("31001"));
    EXPECT_TRUE(entry.card->cardid.isUndefined());
    EXPECT_EQ(entry.shop->name, QJsonValue("麦香面包坊"));
    EXPECT_EQ(entry.shop->rank, QJsonValue(2));
    EXPECT_EQ(entry.shop->logourl, QJsonValue("l.png"));
    EXPECT_TRUE(entry.shop->email.isUndefined());
    EXPECT_EQ(entry.bizCard->frontimageurl, QJsonValue("f.jpg"));
    EXPECT_TRUE(entry.bizCard->cardid.isUndefined());
    EXPECT_EQ(entry.branches.size(), 1);
    const QVariantMap values = entry.recommendedCardValues();
    // QVariantMap is a QMap, so keys() comes back sorted and the expected list is written in that
    // order.
    EXPECT_EQ(values.keys(),
              QStringList({"bizCard", "card", "onlineCardCardList", "shop", "subbranchArray"}));
}

TEST(MerchantEntryTest, AHeldCardOpensTheCardScreenWithTheEntryAlone)
{
    // Here cardnum is the number 880001 rather than a string. A non-zero count marks the card as
    // held, and no shop record is built.
    const MerchantEntry entry = MerchantEntry::fromListEntry(entryJson(R"({"bid": "30001", "cardnum": 880001,
                                              "bizcard": {"cardid": "520001", "bid": "30001"}})"));
    EXPECT_TRUE(entry.holdsCard);
    EXPECT_FALSE(entry.shop);
    EXPECT_EQ(entry.cardScreenValues().keys(), QStringList{"onlineCardCardList"});
    // onlinecardid holds the string "520001", which pf::intValue reads as 520001.
    EXPECT_EQ(pf::intValue(entry.onlineCardCardList->onlinecardid), 520001);
}

TEST(MerchantEntryTest, TheMerchantReplyReadsItsCardAndBranchesBesideOrInsideInfo)
{
    // When the reply carries bizcard and branch beside info, those win over the ones inside info.
    // cardId is 531002, not "inside", and there is 1 branch, not 3. The shop is still read from
    // info.
    const MerchantEntry beside = MerchantEntry::fromMerchantReply(entryJson(R"({
        "info": {"bid": "31002", "name": "力健健身", "cardnum": "5",
                 "bizcard": {"cardid": "inside"}, "branch": [{}, {}, {}]},
        "bizcard": {"cardid": "531002", "bid": "31002", "frontimageurl": "g.jpg"},
        "branch": [{"name": "天河店"}]})"));
    // The opener already decided: the reply never opens the card screen.
    EXPECT_FALSE(beside.holdsCard);
    EXPECT_EQ(beside.onlineCardCardList->cardId, QJsonValue("531002"));
    EXPECT_EQ(beside.bizCard->frontimageurl, QJsonValue("g.jpg"));
    EXPECT_EQ(beside.branches.size(), 1);
    EXPECT_EQ(beside.shop->name, QJsonValue("力健健身"));

    // Without them beside info, the card and branches come from inside info.
    const MerchantEntry inside = MerchantEntry::fromMerchantReply(entryJson(R"({
        "info": {"bid": "31002", "bizcard": {"cardid": "531002", "bid": "31002"}, "branch": [{}, {}]}})"));
    EXPECT_EQ(inside.onlineCardCardList->cardId, QJsonValue("531002"));
    EXPECT_EQ(inside.branches.size(), 2);

    // Without a card template the entry names no card.
    const MerchantEntry bare = MerchantEntry::fromListEntry(entryJson(R"({"bid": "31003", "bizcard": ""})"));
    EXPECT_TRUE(bare.onlineCardCardList->cardId.isUndefined());
    EXPECT_TRUE(bare.bizCard->frontimageurl.isUndefined());
}
