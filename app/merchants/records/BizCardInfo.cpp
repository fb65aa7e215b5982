/*
 * Builds the card template a merchant issues from a reply dictionary by handing one key-to-member
 * table to the shared reply-record reader.
 */
#include "app/merchants/records/BizCardInfo.h"

namespace {

// Each entry pairs a reply key with the member it fills, so a new field needs both a struct member
// and a line here.
constexpr replyrecord::Field<BizCardInfo> kBizCardInfoFields[] = {
    {"cardid", &BizCardInfo::cardid},
    {"cardname", &BizCardInfo::cardname},
    {"frontimageurl", &BizCardInfo::frontimageurl},
    {"backimageurl", &BizCardInfo::backimageurl},
    {"bid", &BizCardInfo::bid},
    {"creationtime", &BizCardInfo::creationtime},
    {"modifiedtime", &BizCardInfo::modifiedtime},
    {"isdeleted", &BizCardInfo::isdeleted},
};

} // namespace

BizCardInfo BizCardInfo::initWithDic(const QJsonObject &dic)
{
    BizCardInfo record;
    replyrecord::read<BizCardInfo>(record, dic, kBizCardInfoFields);
    return record;
}
