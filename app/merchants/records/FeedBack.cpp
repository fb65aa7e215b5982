/*
 * Builds feedback records from a reply dictionary through a table that pairs each reply key with a
 * member; withWriter also makes the writer from the same message's "userinfo".
 */
#include "app/merchants/records/FeedBack.h"

namespace {

constexpr replyrecord::Field<FeedBack> kFeedBackFields[] = {
    {"bid", &FeedBack::bid},
    {"cid", &FeedBack::cid},
    {"contact", &FeedBack::contact},
    {"content", &FeedBack::content},
    {"creationtime", &FeedBack::creationtime},
    {"id", &FeedBack::fid},
    {"replycontent", &FeedBack::replycontent},
};

} // namespace

FeedBack FeedBack::initWithDic(const QJsonObject &dic)
{
    FeedBack record;
    replyrecord::read<FeedBack>(record, dic, kFeedBackFields);
    return record;
}

FeedBack FeedBack::withWriter(const QJsonObject &message)
{
    FeedBack record = initWithDic(message);
    // A message without a "userinfo" object gives an empty object here, so the writer is still
    // made, with every field absent.
    record.userinfo = std::make_shared<UserInfo>(
        UserInfo::initWithDic(message.value(QLatin1String("userinfo")).toObject()));
    return record;
}
