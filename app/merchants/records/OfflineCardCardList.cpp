/*
 * Builds an OfflineCardCardList from one card-list reply entry. A table pairs each reply key with
 * the member it fills, and `replyrecord::read` copies them.
 */
#include "app/merchants/records/OfflineCardCardList.h"

namespace {

// The keys must match the reply exactly as written, including "offinecardid" and "expriationtime";
// a key that differs leaves its member unfilled.
constexpr replyrecord::Field<OfflineCardCardList> kOfflineCardCardListFields[] = {
    {"memo", &OfflineCardCardList::memo},
    {"offinecardid", &OfflineCardCardList::offinecardid},
    {"usecount", &OfflineCardCardList::usecount},
    {"backimageurl", &OfflineCardCardList::backimageurl},
    {"barcodeurl", &OfflineCardCardList::barcodeurl},
    {"cardname", &OfflineCardCardList::cardname},
    {"cardnum", &OfflineCardCardList::cardnum},
    {"cardtypes", &OfflineCardCardList::cardtypes},
    {"cid", &OfflineCardCardList::cid},
    {"creationtime", &OfflineCardCardList::creationtime},
    {"expriationtime", &OfflineCardCardList::expriationtime},
    {"frontimageurl", &OfflineCardCardList::frontimageurl},
    {"id", &OfflineCardCardList::cardId},
    {"updatetimes", &OfflineCardCardList::updatetimes},
    {"isfav", &OfflineCardCardList::isfav},
};

} // namespace

OfflineCardCardList OfflineCardCardList::initWithDic(const QJsonObject &dic)
{
    OfflineCardCardList record;
    // Only the listed keys are read, and any other key in the entry is ignored.
    replyrecord::read<OfflineCardCardList>(record, dic, kOfflineCardCardListFields);
    return record;
}
