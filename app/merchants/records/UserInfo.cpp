/*
 * Builds a UserInfo from a reply by running its key table through replyrecord::read. There are no
 * archive methods, so this record is only read from replies.
 */
#include "app/merchants/records/UserInfo.h"

namespace {

// All 17 members are listed, so a member stays undefined only when the reply lacks its key. The
// flag fields such as isforbidded keep whatever type the reply sent.
constexpr replyrecord::Field<UserInfo> kUserInfoFields[] = {
    {"access_token", &UserInfo::access_token},
    {"address", &UserInfo::address},
    {"cid", &UserInfo::cid},
    {"contactel", &UserInfo::contactel},
    {"creationtime", &UserInfo::creationtime},
    {"email", &UserInfo::email},
    {"iconurl", &UserInfo::iconurl},
    {"identityid", &UserInfo::identityid},
    {"isforbidded", &UserInfo::isforbidded},
    {"ispaypswopen", &UserInfo::ispaypswopen},
    {"last_update", &UserInfo::last_update},
    {"loginname", &UserInfo::loginname},
    {"mobile", &UserInfo::mobile},
    {"passwd", &UserInfo::passwd},
    {"paypsw", &UserInfo::paypsw},
    {"rankid", &UserInfo::rankid},
    {"realname", &UserInfo::realname},
};

} // namespace

UserInfo UserInfo::initWithDic(const QJsonObject &dic)
{
    UserInfo record;
    replyrecord::read<UserInfo>(record, dic, kUserInfoFields);
    return record;
}
