// A merchant's coupon definition, as the coupon claim reads it under "CouponInfo". The first thirteen
// fields keep their reply value as it came; `amount`, `cstatus`, `expire` and `isalliance` are taken only
// when ISNull finds them not empty, which every number is, so those four are filled from texts alone (a
// numeric `expire` reads as absent and the validity shows `end_date`).
#pragma once

#include "app/merchants/records/ReplyRecord.h"

#include <QMetaType>
#include <memory>

struct CouponInfo {
    QJsonValue bid{QJsonValue::Undefined};
    QJsonValue biz_coupon_id{QJsonValue::Undefined};
    QJsonValue contents{QJsonValue::Undefined};
    QJsonValue creationtime{QJsonValue::Undefined};
    QJsonValue end_date{QJsonValue::Undefined};
    QJsonValue isdeleted{QJsonValue::Undefined};
    QJsonValue modifiedtime{QJsonValue::Undefined};
    QJsonValue nums{QJsonValue::Undefined};
    QJsonValue start_date{QJsonValue::Undefined};
    QJsonValue title{QJsonValue::Undefined};
    QJsonValue use_nums{QJsonValue::Undefined};
    QJsonValue imageurl{QJsonValue::Undefined};
    QJsonValue shop_name{QJsonValue::Undefined};
    QJsonValue amount{QJsonValue::Undefined};
    QJsonValue cstatus{QJsonValue::Undefined};
    QJsonValue expire{QJsonValue::Undefined};
    QJsonValue isalliance{QJsonValue::Undefined};

    static CouponInfo initWithDic(const QJsonObject &dic);
};

Q_DECLARE_METATYPE(std::shared_ptr<CouponInfo>)
