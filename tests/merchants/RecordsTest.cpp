// Member-card records keep every reply value as it came and survive their archive form.
#include "app/common/ISNull.h"
#include "app/merchants/records/Book.h"
#include "app/merchants/records/BusInfo.h"
#include "app/merchants/records/CardCardList.h"
#include "app/merchants/records/MemberCard.h"
#include "app/merchants/records/OfflineCard.h"
#include "app/merchants/records/OnlineCardCardList.h"
#include "app/merchants/records/Tempalte.h"
#include "app/merchants/records/TransInfoData.h"
#include "platform/foundation/NumberPrefix.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// Parses the text and takes its top-level object; text that is not a JSON object gives an empty
// object, which the record builders then read as a reply without keys.
QJsonObject recordJson(const char *text)
{
    return QJsonDocument::fromJson(text).object();
}

} // namespace

// BusInfo keeps each value with its JSON type: the number 1024 stays a double, null stays null, a
// missing key stays undefined and the text "0571" stays text.
TEST(Records, KeepAbsentNullNumberAndTextApart)
{
    const BusInfo shop =
        BusInfo::initWithDic(recordJson(R"({"bid": 1024, "name": null, "tel": "0571", "rank": "3"})"));
    EXPECT_TRUE(shop.bid.isDouble());
    EXPECT_TRUE(ISNull::isNilOfSender(shop.bid)); // a number counts as empty for the emptiness test …
    EXPECT_EQ(pf::intValue(shop.bid), 1024);      // … but reads as its integer
    // The null name also passes the emptiness test, the same as the number bid does.
    EXPECT_TRUE(shop.name.isNull());
    EXPECT_TRUE(ISNull::isNilOfSender(shop.name));
    // "address" is not in the reply, so the field is undefined rather than null; absent and null
    // stay distinguishable.
    EXPECT_TRUE(shop.address.isUndefined());
    EXPECT_EQ(shop.tel, QJsonValue("0571"));
    // pf::intValue reads the text "3" as the integer 3, just as it reads the number bid as 1024.
    EXPECT_EQ(pf::intValue(shop.rank), 3);
    // replyrecord::text turns the number 1024 into "1024" and the null name into empty text.
    EXPECT_EQ(replyrecord::text(shop.bid), "1024");
    EXPECT_EQ(replyrecord::text(shop.name), "");

    // Nothing is trimmed or converted.
    const MemberCard card =
        MemberCard::initWithMemberCard(recordJson(R"({"id": 9, "cardname": " 金卡 ", "pushcount": "5"})"));
    // The reply key "id" lands in the field ID, unchanged as the number 9.
    EXPECT_EQ(card.ID, QJsonValue(9));
    EXPECT_EQ(card.cardname, QJsonValue(" 金卡 "));
    EXPECT_EQ(card.pushcount, QJsonValue("0")); // never read from the reply
}

TEST(Records, EmptyBuildersAndRenamedKeys)
{
    // An empty dictionary leaves every read field undefined; only pushcount keeps its default text
    // "0".
    const MemberCard empty = MemberCard::initWithMemberCard({});
    for (const QJsonValue &field : {empty.cid, empty.cardid, empty.ID, empty.isfav, empty.bid})
        EXPECT_TRUE(field.isUndefined());
    EXPECT_EQ(empty.pushcount, QJsonValue("0"));

    const QJsonObject full =
        recordJson(R"({"cardid": 7, "id": 9, "cardname": "卡", "isfav": "1", "pushcount": "2"})");
    // The same dictionary leaves CardCardList's cardId, cardname and isfav undefined: this builder
    // does not take them from these keys.
    const CardCardList plain = CardCardList::initWithDic(full);
    EXPECT_TRUE(plain.cardId.isUndefined());
    EXPECT_TRUE(plain.cardname.isUndefined());
    EXPECT_TRUE(plain.isfav.isUndefined());

    // OnlineCardCardList takes "cardid" (7) as onlinecardid and "id" (9) as cardId, and does read
    // pushcount, unlike MemberCard.
    const OnlineCardCardList online = OnlineCardCardList::initWithDic(full);
    EXPECT_EQ(pf::intValue(online.onlinecardid), 7);
    EXPECT_EQ(pf::intValue(online.cardId), 9);
    EXPECT_EQ(online.cardname, QJsonValue("卡"));
    EXPECT_EQ(online.pushcount, QJsonValue("2"));
}

TEST(Records, ArchiveFormRestoresEveryFieldUnderItsOwnKey)
{
    QJsonObject reply;
    // Twenty-three keys, each first given the text "v-<key>" so a value read back under the wrong
    // key would show.
    const char *keys[] = {"bid",       "name",         "industryid",  "tel",         "address",
                          "logourl",   "bizno",        "email",       "rank",        "rankname",
                          "balance",   "creationtime", "isforbidded", "last_update", "recommendcode",
                          "longitude", "latitude",     "provinceid",  "cityid",      "isrecommend",
                          "memo",      "website",      "intro"};
    for (const char *key : keys)
        reply.insert(QLatin1String(key), QString(QStringLiteral("v-") + QLatin1String(key)));
    reply["rank"] = 3;                // a number stays a number
    reply["memo"] = QJsonValue::Null; // null stays null
    reply.remove("balance");          // absent stays absent
    const BusInfo shop = BusInfo::initWithDic(reply);

    // Archives the record and reads it back; an empty optional means the archive could not be read
    // and stops the test.
    const std::optional<BusInfo> back =
        pf::Archive::unarchiveObject<BusInfo>(pf::Archive::archiveObject(shop));
    ASSERT_TRUE(back);
    pf::ArchiveWriter coder;
    shop.encodeWithCoder(coder);
    // Twenty-three reply keys minus the removed "balance" give 22 entries: the absent field is not
    // written.
    EXPECT_EQ(coder.map().size(), 22);
    EXPECT_EQ(coder.map().value(QStringLiteral("website")).toString(), "v-website");
    EXPECT_EQ(coder.map().value(QStringLiteral("intro")).toString(), "v-intro");
    // Covers a text field (bid), a number (rank), a null (memo), an absent field (balance) and the
    // two last keys.
    const QJsonValue BusInfo::*fields[] = {&BusInfo::bid,  &BusInfo::name,    &BusInfo::rank,
                                           &BusInfo::memo, &BusInfo::balance, &BusInfo::website,
                                           &BusInfo::intro};
    for (const auto field : fields)
        EXPECT_EQ((*back).*field, shop.*field);
    EXPECT_TRUE(back->memo.isNull());
    EXPECT_TRUE(back->balance.isUndefined());
    EXPECT_TRUE(back->rank.isDouble());

    // A transfer record also round-trips; "receipt" was never in the reply and is still undefined
    // after it.
    TransInfoData trans =
        TransInfoData::initWithDic(recordJson(R"({"tnum": "T1", "tstatus": 0, "amount": "12.50"})"));
    const auto transBack = pf::Archive::unarchiveObject<TransInfoData>(pf::Archive::archiveObject(trans));
    ASSERT_TRUE(transBack);
    EXPECT_EQ(transBack->tnum, trans.tnum);
    EXPECT_EQ(transBack->tstatus, trans.tstatus);
    EXPECT_EQ(transBack->amount, trans.amount);
    EXPECT_TRUE(transBack->receipt.isUndefined());

    // A default-built OfflineCard with two fields set by hand also survives the archive.
    OfflineCard physical;
    physical.cardname = QStringLiteral("会员卡");
    physical.usecount = 4;
    const auto physicalBack = pf::Archive::unarchiveObject<OfflineCard>(pf::Archive::archiveObject(physical));
    ASSERT_TRUE(physicalBack);
    EXPECT_EQ(physicalBack->cardname, physical.cardname);
    EXPECT_EQ(physicalBack->usecount, physical.usecount);
}

TEST(Records, CardTemplateReadsAndArchivesItsSevenKeys)
{
    // "templateid" is not one of the keys read; only the "tempalteid" spelling is.
    const Tempalte face = Tempalte::initWithDic(recordJson(
        R"({"tempalteid": "T7", "categoryid": 3, "name": "金卡", "frontimageurl": "http://h/f.png",
            "backimageurl": null, "creationtime": "1419829509", "templateid": "misspelt keys are not read"})"));
    EXPECT_EQ(face.tempalteid, QJsonValue("T7"));
    EXPECT_EQ(face.categoryid, QJsonValue(3));
    // The null back image stays null, and the sort index, missing from the reply, stays undefined.
    EXPECT_TRUE(face.backimageurl.isNull());
    EXPECT_TRUE(face.sortindex.isUndefined());

    pf::ArchiveWriter coder;
    face.encodeWithCoder(coder);
    EXPECT_EQ(coder.map().size(), 6); // the absent sort index is left out
    for (const char *key :
         {"tempalteid", "categoryid", "name", "frontimageurl", "backimageurl", "creationtime"})
        EXPECT_TRUE(coder.map().contains(QString::fromLatin1(key))) << key;
    const std::optional<Tempalte> back =
        pf::Archive::unarchiveObject<Tempalte>(pf::Archive::archiveObject(face));
    ASSERT_TRUE(back);
    // The list includes the absent sortindex, so it must come back undefined as well.
    const QJsonValue Tempalte::*fields[] = {
        &Tempalte::tempalteid,   &Tempalte::categoryid,   &Tempalte::name,     &Tempalte::frontimageurl,
        &Tempalte::backimageurl, &Tempalte::creationtime, &Tempalte::sortindex};
    for (const auto field : fields)
        EXPECT_EQ((*back).*field, face.*field);
}

TEST(Records, BookingReadsItsEightKeysAndLeavesTheUserUnset)
{
    // The reply holds nine keys, "userinfo" among them, but only eight are read into fields.
    const Book booking = Book::initWithDic(recordJson(
        R"({"aid": "A9", "anum": 2, "bid": "1024", "booktime": "1419829200", "cid": 77, "content": "理发",
            "creationtime": 1419820000, "status": "2", "userinfo": {"cid": 77, "realname": "王"}})"));
    EXPECT_EQ(booking.aid, QJsonValue("A9"));
    EXPECT_EQ(booking.anum, QJsonValue(2));
    EXPECT_EQ(booking.bid, QJsonValue("1024"));
    EXPECT_EQ(booking.booktime, QJsonValue("1419829200"));
    EXPECT_EQ(booking.cid, QJsonValue(77));
    EXPECT_EQ(booking.content, QJsonValue(QString::fromUtf8("理发")));
    EXPECT_EQ(booking.creationtime, QJsonValue(1419820000));
    // The status text "2" reads as the integer 2.
    EXPECT_EQ(pf::intValue(booking.status), 2);
    EXPECT_FALSE(booking.userinfo) << "the user is not read from the booking's dictionary";

    // An empty dictionary leaves the read fields undefined.
    const Book empty = Book::initWithDic({});
    EXPECT_TRUE(empty.aid.isUndefined());
    EXPECT_TRUE(empty.status.isUndefined());
}
