/*
 * One table of twenty-two keys drives reading from a reply, writing to an archive and reading
 * back. Because of this, a stored transaction keeps exactly the fields the reply carried. Values
 * are copied without any conversion.
 */
#include "app/merchants/records/TransInfoData.h"

namespace {

// Members such as itemlist and receipt are copied as whole JSON values, whatever type the reply
// sends. The archive stores them through QJsonValue::toVariant and restores them with fromVariant,
// so an array comes back as an array.
constexpr replyrecord::Field<TransInfoData> kTransInfoDataFields[] = {
    {"tid", &TransInfoData::tid},
    {"tnum", &TransInfoData::tnum},
    {"maintype", &TransInfoData::maintype},
    {"subtype", &TransInfoData::subtype},
    {"membercardid", &TransInfoData::membercardid},
    {"amount", &TransInfoData::amount},
    {"creationtime", &TransInfoData::creationtime},
    {"tstatus", &TransInfoData::tstatus},
    {"bid", &TransInfoData::bid},
    {"tmemo", &TransInfoData::tmemo},
    {"content", &TransInfoData::content},
    {"modifiedtime", &TransInfoData::modifiedtime},
    {"cid", &TransInfoData::cid},
    {"tcid", &TransInfoData::tcid},
    {"adminid", &TransInfoData::adminid},
    {"clientpointsid", &TransInfoData::clientpointsid},
    {"cptypes", &TransInfoData::cptypes},
    {"memo", &TransInfoData::memo},
    {"points", &TransInfoData::points},
    {"status", &TransInfoData::status},
    {"itemlist", &TransInfoData::itemlist},
    {"receipt", &TransInfoData::receipt},
};

} // namespace

TransInfoData TransInfoData::initWithDic(const QJsonObject &dic)
{
    TransInfoData record;
    replyrecord::read<TransInfoData>(record, dic, kTransInfoDataFields);
    return record;
}

void TransInfoData::encodeWithCoder(pf::ArchiveWriter &coder) const
{
    replyrecord::encode<TransInfoData>(*this, coder, kTransInfoDataFields);
}

// Always returns true. Each key is checked with contains, so a missing key gives undefined rather
// than null.
bool TransInfoData::initWithCoder(const pf::ArchiveReader &coder)
{
    replyrecord::decode<TransInfoData>(*this, coder, kTransInfoDataFields);
    return true;
}
