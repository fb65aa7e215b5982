/*
 * Reads a coupon serial from a reply. The seven plain keys go through the field table; the two
 * validity dates are copied by hand.
 */
#include "app/merchants/records/SnInfo.h"

#include "app/common/ISNull.h"

namespace {

constexpr replyrecord::Field<SnInfo> kSnInfoFields[] = {
    {"bid", &SnInfo::bid},
    {"biz_coupon_id", &SnInfo::biz_coupon_id},
    {"biz_coupon_sn_id", &SnInfo::biz_coupon_sn_id},
    {"creationtime", &SnInfo::creationtime},
    {"modifiedtime", &SnInfo::modifiedtime},
    {"sn", &SnInfo::sn},
    {"use_count", &SnInfo::use_count},
};

} // namespace

SnInfo SnInfo::initWithDic(const QJsonObject &dic)
{
    SnInfo record;
    replyrecord::read<SnInfo>(record, dic, kSnInfoFields);
    // A date that ISNull::isNilOfSender rejects is skipped, so that member stays undefined instead
    // of holding the empty value. The dates are not in kSnInfoFields.
    for (auto [key, field] :
         {std::pair{"start_date", &SnInfo::start_date}, std::pair{"end_date", &SnInfo::end_date}}) {
        const QJsonValue value = dic.value(QLatin1String(key));
        if (!ISNull::isNilOfSender(value))
            record.*field = value;
    }
    return record;
}
