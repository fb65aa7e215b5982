// The card template a merchant issues. Every field from the reply key of the same name, kept as it came.
#pragma once

#include "app/merchants/records/ReplyRecord.h"

#include <QMetaType>
#include <memory>

struct BizCardInfo {
    QJsonValue cardid{QJsonValue::Undefined};
    QJsonValue cardname{QJsonValue::Undefined};
    QJsonValue frontimageurl{QJsonValue::Undefined};
    QJsonValue backimageurl{QJsonValue::Undefined};
    QJsonValue bid{QJsonValue::Undefined};
    QJsonValue creationtime{QJsonValue::Undefined};
    QJsonValue modifiedtime{QJsonValue::Undefined};
    QJsonValue isdeleted{QJsonValue::Undefined};

    // A null or empty dictionary gives a record with every field absent.
    static BizCardInfo initWithDic(const QJsonObject &dic);
};

Q_DECLARE_METATYPE(std::shared_ptr<BizCardInfo>)
