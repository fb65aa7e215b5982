#include "app/merchants/records/OnlineCardCardList.h"

namespace {

using Entry = OnlineCardCardList;
constexpr replyrecord::Field<Entry> kFields[] = {
    {"amounts", &Entry::amounts},
    {"bid", &Entry::bid},
    {"bizmemo", &Entry::bizmemo},
    {"cardid", &Entry::onlinecardid},
    {"clientname", &Entry::clientname},
    {"discounts", &Entry::discounts},
    {"points", &Entry::points},
    {"tcid", &Entry::tcid},
    {"backimageurl", &Entry::backimageurl},
    {"barcodeurl", &Entry::barcodeurl},
    {"cardname", &Entry::cardname},
    {"cardnum", &Entry::cardnum},
    {"cardtypes", &Entry::cardtypes},
    {"cid", &Entry::cid},
    {"creationtime", &Entry::creationtime},
    {"expriationtime", &Entry::expriationtime},
    {"frontimageurl", &Entry::frontimageurl},
    {"id", &Entry::cardId},
    {"updatetimes", &Entry::updatetimes},
    {"isfav", &Entry::isfav},
    {"pushcount", &Entry::pushcount},
};

} // namespace

OnlineCardCardList OnlineCardCardList::initWithDic(const QJsonObject &dic)
{
    OnlineCardCardList record;
    replyrecord::read<Entry>(record, dic, kFields);
    return record;
}
