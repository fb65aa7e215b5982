// A card offered for taking over: the member's old card or the temporary card. Every field from the reply key
// of the same name, kept as it came.
#pragma once

#include "app/merchants/records/ReplyRecord.h"

#include <QMetaType>
#include <memory>

struct TempCardInfo {
    QJsonValue amounts{QJsonValue::Undefined};
    QJsonValue barcodeurl{QJsonValue::Undefined};
    QJsonValue bid{QJsonValue::Undefined};
    QJsonValue bizmemo{QJsonValue::Undefined};
    QJsonValue cardid{QJsonValue::Undefined};
    QJsonValue cardnum{QJsonValue::Undefined};
    QJsonValue cid{QJsonValue::Undefined};
    QJsonValue clientname{QJsonValue::Undefined};
    QJsonValue creationtime{QJsonValue::Undefined};
    QJsonValue discounts{QJsonValue::Undefined};
    QJsonValue expriationtime{QJsonValue::Undefined};
    QJsonValue points{QJsonValue::Undefined};
    QJsonValue tcid{QJsonValue::Undefined};

    // A null or empty dictionary gives a record with every field absent.
    static TempCardInfo initWithDic(const QJsonObject &dic);
};

Q_DECLARE_METATYPE(std::shared_ptr<TempCardInfo>)
