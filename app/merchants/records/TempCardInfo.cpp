/*
 * Builds a TempCardInfo by running its key table through replyrecord::read. Each key is copied
 * into the member of the same name.
 */
#include "app/merchants/records/TempCardInfo.h"

namespace {

// The table lists all thirteen members. A member added to the struct must also be added here, or
// it will always stay undefined.
constexpr replyrecord::Field<TempCardInfo> kTempCardInfoFields[] = {
    {"amounts", &TempCardInfo::amounts},
    {"barcodeurl", &TempCardInfo::barcodeurl},
    {"bid", &TempCardInfo::bid},
    {"bizmemo", &TempCardInfo::bizmemo},
    {"cardid", &TempCardInfo::cardid},
    {"cardnum", &TempCardInfo::cardnum},
    {"cid", &TempCardInfo::cid},
    {"clientname", &TempCardInfo::clientname},
    {"creationtime", &TempCardInfo::creationtime},
    {"discounts", &TempCardInfo::discounts},
    {"expriationtime", &TempCardInfo::expriationtime},
    {"points", &TempCardInfo::points},
    {"tcid", &TempCardInfo::tcid},
};

} // namespace

// A single missing key leaves only its own member undefined. A null value stays null.
TempCardInfo TempCardInfo::initWithDic(const QJsonObject &dic)
{
    TempCardInfo record;
    replyrecord::read<TempCardInfo>(record, dic, kTempCardInfoFields);
    return record;
}
