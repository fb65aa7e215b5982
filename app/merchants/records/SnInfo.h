// One serial code of a coupon the member holds. Every field from the reply key of the same name, kept as
// it came, except that an empty validity date ("start_date", "end_date") is left absent.
#pragma once

#include "app/merchants/records/ReplyRecord.h"

#include <QMetaType>
#include <memory>

struct SnInfo {
    QJsonValue bid{QJsonValue::Undefined};
    QJsonValue biz_coupon_id{QJsonValue::Undefined};
    QJsonValue biz_coupon_sn_id{QJsonValue::Undefined};
    QJsonValue creationtime{QJsonValue::Undefined};
    QJsonValue modifiedtime{QJsonValue::Undefined};
    QJsonValue sn{QJsonValue::Undefined};
    QJsonValue use_count{QJsonValue::Undefined};
    QJsonValue start_date{QJsonValue::Undefined};
    QJsonValue end_date{QJsonValue::Undefined};

    static SnInfo initWithDic(const QJsonObject &dic);
};

Q_DECLARE_METATYPE(std::shared_ptr<SnInfo>)
