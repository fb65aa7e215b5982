/*
 * Builds a TempMemberInfo from a reply by running its seven-key table through replyrecord::read.
 */
#include "app/merchants/records/TempMemberInfo.h"

namespace {

// The table covers every member of the struct. A new member needs a line here, or it is never
// filled.
constexpr replyrecord::Field<TempMemberInfo> kTempMemberInfoFields[] = {
    {"bid", &TempMemberInfo::bid},
    {"creationtime", &TempMemberInfo::creationtime},
    {"membername", &TempMemberInfo::membername},
    {"mobile", &TempMemberInfo::mobile},
    {"modifiedtime", &TempMemberInfo::modifiedtime},
    {"oldcardno", &TempMemberInfo::oldcardno},
    {"tcid", &TempMemberInfo::tcid},
};

} // namespace

TempMemberInfo TempMemberInfo::initWithDic(const QJsonObject &dic)
{
    TempMemberInfo record;
    replyrecord::read<TempMemberInfo>(record, dic, kTempMemberInfoFields);
    return record;
}
