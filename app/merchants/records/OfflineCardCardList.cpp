#include "app/merchants/records/OfflineCardCardList.h"

namespace {

using Entry = OfflineCardCardList;
constexpr replyrecord::Field<Entry> kFields[] = {
    {"memo", &Entry::memo},
    {"offinecardid", &Entry::offinecardid},
    {"usecount", &Entry::usecount},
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
};

} // namespace

OfflineCardCardList OfflineCardCardList::initWithDic(const QJsonObject &dic)
{
    OfflineCardCardList record;
    replyrecord::read<Entry>(record, dic, kFields);
    return record;
}
