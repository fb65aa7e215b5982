/*
 * Builds a coupon definition from a reply. Most keys go through the shared reader, and four more
 * are copied by hand.
 */
#include "app/merchants/records/CouponInfo.h"

#include "app/common/ISNull.h"

namespace {

constexpr replyrecord::Field<CouponInfo> kCouponInfoPlainFields[] = {
    {"bid", &CouponInfo::bid},
    {"biz_coupon_id", &CouponInfo::biz_coupon_id},
    {"contents", &CouponInfo::contents},
    {"creationtime", &CouponInfo::creationtime},
    {"end_date", &CouponInfo::end_date},
    {"isdeleted", &CouponInfo::isdeleted},
    {"modifiedtime", &CouponInfo::modifiedtime},
    {"nums", &CouponInfo::nums},
    {"start_date", &CouponInfo::start_date},
    {"title", &CouponInfo::title},
    {"use_nums", &CouponInfo::use_nums},
    {"imageurl", &CouponInfo::imageurl},
    {"shop_name", &CouponInfo::shop_name},
};

// These four are copied by the loop below instead of by the shared reader. A value
// ISNull::isNilOfSender reports is skipped, and the member then keeps Undefined.
constexpr replyrecord::Field<CouponInfo> kCouponInfoTextFields[] = {
    {"amount", &CouponInfo::amount},
    {"cstatus", &CouponInfo::cstatus},
    {"expire", &CouponInfo::expire},
    {"isalliance", &CouponInfo::isalliance},
};

} // namespace

CouponInfo CouponInfo::initWithDic(const QJsonObject &dic)
{
    CouponInfo record;
    replyrecord::read<CouponInfo>(record, dic, kCouponInfoPlainFields);
    // Values that are kept are stored as they came, with no conversion: for example "expire": "3"
    // stays the string "3".
    for (const auto &field : kCouponInfoTextFields) {
        const QJsonValue value = dic.value(QLatin1String(field.key));
        if (!ISNull::isNilOfSender(value))
            record.*field.member = value;
    }
    return record;
}
