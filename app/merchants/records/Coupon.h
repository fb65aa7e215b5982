// A coupon the member holds, with its definition, one of its serial codes, the merchant's card design and
// the merchant as records (each made only from a dictionary that is not empty), and the ids and times
// kept as they came.
#pragma once

#include "app/merchants/records/BizCardInfo.h"
#include "app/merchants/records/BusInfo.h"
#include "app/merchants/records/CouponInfo.h"
#include "app/merchants/records/SnInfo.h"

#include <QMetaType>
#include <memory>

struct Coupon {
    std::shared_ptr<CouponInfo> couponInfo;   // "coupon_info"
    std::shared_ptr<SnInfo> snInfo;           // "sninfo"
    std::shared_ptr<BizCardInfo> bizCardInfo; // "bizcard"
    std::shared_ptr<BusInfo> busInfo;         // "bizinfo"
    QJsonValue cardnum{QJsonValue::Undefined};
    QJsonValue bid{QJsonValue::Undefined};
    QJsonValue biz_coupon_id{QJsonValue::Undefined};
    QJsonValue biz_coupon_sn_id{QJsonValue::Undefined};
    QJsonValue creationtime{QJsonValue::Undefined};
    QJsonValue modifiedtime{QJsonValue::Undefined};
    QJsonValue user_coupon_id{QJsonValue::Undefined};

    static Coupon initWithDic(const QJsonObject &dic);
};

Q_DECLARE_METATYPE(std::shared_ptr<Coupon>)
