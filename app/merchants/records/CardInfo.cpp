/*
 * Builds the card a member holds at one merchant from a reply dictionary, and archives and
 * restores it. All three go through one key-to-member table.
 */
#include "app/merchants/records/CardInfo.h"

namespace {

constexpr replyrecord::Field<CardInfo> kCardInfoFields[] = {
    {"cardid", &CardInfo::cardid},
    {"tcid", &CardInfo::tcid},
    {"cid", &CardInfo::cid},
    {"clientname", &CardInfo::clientname},
    {"cardnum", &CardInfo::cardnum},
    {"barcodeurl", &CardInfo::barcodeurl},
    {"discounts", &CardInfo::discounts},
    {"amounts", &CardInfo::amounts},
    {"expriationtime", &CardInfo::expriationtime},
    {"points", &CardInfo::points},
    {"creationtime", &CardInfo::creationtime},
    {"bid", &CardInfo::bid},
    {"bizmemo", &CardInfo::bizmemo},
};

} // namespace

CardInfo CardInfo::initWithDic(const QJsonObject &dic)
{
    CardInfo record;
    replyrecord::read<CardInfo>(record, dic, kCardInfoFields);
    return record;
}

void CardInfo::encodeWithCoder(pf::ArchiveWriter &coder) const
{
    replyrecord::encode<CardInfo>(*this, coder, kCardInfoFields);
}

// Reports success for every archive, so nothing here tells the caller whether any field was found.
bool CardInfo::initWithCoder(const pf::ArchiveReader &coder)
{
    replyrecord::decode<CardInfo>(*this, coder, kCardInfoFields);
    return true;
}
