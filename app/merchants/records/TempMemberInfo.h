// For whom a merchant prepared a card to take over. Every field from the reply key of the same name, kept as
// it came.
#pragma once

#include "app/merchants/records/ReplyRecord.h"

#include <QMetaType>
#include <memory>

struct TempMemberInfo {
    QJsonValue bid{QJsonValue::Undefined};
    QJsonValue creationtime{QJsonValue::Undefined};
    QJsonValue membername{QJsonValue::Undefined};
    QJsonValue mobile{QJsonValue::Undefined};
    QJsonValue modifiedtime{QJsonValue::Undefined};
    QJsonValue oldcardno{QJsonValue::Undefined};
    QJsonValue tcid{QJsonValue::Undefined};

    // A null or empty dictionary gives a record with every field absent.
    static TempMemberInfo initWithDic(const QJsonObject &dic);
};

Q_DECLARE_METATYPE(std::shared_ptr<TempMemberInfo>)
