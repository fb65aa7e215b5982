/*
 * Builds a coupon the member holds from a reply. Four nested dictionaries become records of their
 * own types, then the plain ids and times are read through a key table.
 */
#include "app/merchants/records/Coupon.h"

#include "app/common/ISNull.h"

namespace {

constexpr replyrecord::Field<Coupon> kCouponFields[] = {
    {"cardnum", &Coupon::cardnum},
    {"bid", &Coupon::bid},
    {"biz_coupon_id", &Coupon::biz_coupon_id},
    {"biz_coupon_sn_id", &Coupon::biz_coupon_sn_id},
    {"creationtime", &Coupon::creationtime},
    {"modifiedtime", &Coupon::modifiedtime},
    {"user_coupon_id", &Coupon::user_coupon_id},
};

// The record of a nested dictionary, or none when it is empty.
template <class Record> std::shared_ptr<Record> couponPart(const QJsonObject &dic, const char *key)
{
    const QJsonValue value = dic.value(QLatin1String(key));
    // A value that ISNull::isNilOfSender reports, or anything other than a JSON object, gives no
    // record, so users of these pointers must check them for null.
    if (ISNull::isNilOfSender(value) || !value.isObject())
        return nullptr;
    return std::make_shared<Record>(Record::initWithDic(value.toObject()));
}

} // namespace

Coupon Coupon::initWithDic(const QJsonObject &dic)
{
    Coupon record;
    // Each nested record is built from its own key alone, so the order of these steps and the
    // plain read does not matter.
    record.couponInfo = couponPart<CouponInfo>(dic, "coupon_info");
    record.snInfo = couponPart<SnInfo>(dic, "sninfo");
    record.bizCardInfo = couponPart<BizCardInfo>(dic, "bizcard");
    record.busInfo = couponPart<BusInfo>(dic, "bizinfo");
    replyrecord::read<Coupon>(record, dic, kCouponFields);
    return record;
}
