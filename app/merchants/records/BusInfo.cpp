/*
 * Turns a merchant's reply dictionary into a record, and writes that record to a platform archive
 * or reads it back. All three steps walk the same key-to-member table, so a key added to the table
 * is read from replies and also archived and restored.
 */
#include "app/merchants/records/BusInfo.h"

namespace {

constexpr replyrecord::Field<BusInfo> kBusInfoFields[] = {
    {"bid", &BusInfo::bid},
    {"name", &BusInfo::name},
    {"industryid", &BusInfo::industryid},
    {"tel", &BusInfo::tel},
    {"address", &BusInfo::address},
    {"logourl", &BusInfo::logourl},
    {"bizno", &BusInfo::bizno},
    {"email", &BusInfo::email},
    {"rank", &BusInfo::rank},
    {"rankname", &BusInfo::rankname},
    {"balance", &BusInfo::balance},
    {"creationtime", &BusInfo::creationtime},
    {"isforbidded", &BusInfo::isforbidded},
    {"last_update", &BusInfo::last_update},
    {"recommendcode", &BusInfo::recommendcode},
    {"longitude", &BusInfo::longitude},
    {"latitude", &BusInfo::latitude},
    {"provinceid", &BusInfo::provinceid},
    {"cityid", &BusInfo::cityid},
    {"isrecommend", &BusInfo::isrecommend},
    {"memo", &BusInfo::memo},
    {"website", &BusInfo::website},
    {"intro", &BusInfo::intro},
};

} // namespace

BusInfo BusInfo::initWithDic(const QJsonObject &dic)
{
    BusInfo record;
    replyrecord::read<BusInfo>(record, dic, kBusInfoFields);
    return record;
}

void BusInfo::encodeWithCoder(pf::ArchiveWriter &coder) const
{
    replyrecord::encode<BusInfo>(*this, coder, kBusInfoFields);
}

// Returns true whatever the archive held, so a caller cannot use the result to tell a full archive
// from one that lacked fields.
bool BusInfo::initWithCoder(const pf::ArchiveReader &coder)
{
    replyrecord::decode<BusInfo>(*this, coder, kBusInfoFields);
    return true;
}
