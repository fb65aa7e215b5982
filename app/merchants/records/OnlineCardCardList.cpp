/*
 * Builds an OnlineCardCardList from one reply dictionary by running the key table below through
 * replyrecord::read, which copies each listed key into its member. A key missing from the reply
 * leaves its member undefined and a null stays null. The later keys fill members that
 * OnlineCardCardList.h does not declare itself and that come from its base, CardCardList.
 */
#include "app/merchants/records/OnlineCardCardList.h"

namespace {

// Two keys land under other names: "cardid" goes to onlinecardid and "id" goes to cardId. Keys
// must match the reply's spelling exactly, as in "expriationtime". A member left out of this table
// is never filled from a reply.
constexpr replyrecord::Field<OnlineCardCardList> kOnlineCardCardListFields[] = {
    {"amounts", &OnlineCardCardList::amounts},
    {"bid", &OnlineCardCardList::bid},
    {"bizmemo", &OnlineCardCardList::bizmemo},
    {"cardid", &OnlineCardCardList::onlinecardid},
    {"clientname", &OnlineCardCardList::clientname},
    {"discounts", &OnlineCardCardList::discounts},
    {"points", &OnlineCardCardList::points},
    {"tcid", &OnlineCardCardList::tcid},
    {"backimageurl", &OnlineCardCardList::backimageurl},
    {"barcodeurl", &OnlineCardCardList::barcodeurl},
    {"cardname", &OnlineCardCardList::cardname},
    {"cardnum", &OnlineCardCardList::cardnum},
    {"cardtypes", &OnlineCardCardList::cardtypes},
    {"cid", &OnlineCardCardList::cid},
    {"creationtime", &OnlineCardCardList::creationtime},
    {"expriationtime", &OnlineCardCardList::expriationtime},
    {"frontimageurl", &OnlineCardCardList::frontimageurl},
    {"id", &OnlineCardCardList::cardId},
    {"updatetimes", &OnlineCardCardList::updatetimes},
    {"isfav", &OnlineCardCardList::isfav},
    {"pushcount", &OnlineCardCardList::pushcount},
};

} // namespace

// This only copies values, so a reply that sends a number as text keeps it as text.
OnlineCardCardList OnlineCardCardList::initWithDic(const QJsonObject &dic)
{
    OnlineCardCardList record;
    replyrecord::read<OnlineCardCardList>(record, dic, kOnlineCardCardListFields);
    return record;
}
