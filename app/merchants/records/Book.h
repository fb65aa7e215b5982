// A booking with a merchant: its id (also the id of its message), number, merchant, booked time, member,
// what the resident wrote, when it was made and its state ("2" confirmed by the merchant, anything else
// submitted). Every field from the reply key of the same name, kept as it came; `userinfo` is not in the
// booking's dictionary and stays unset until whoever builds the record sets it.
#pragma once

#include "app/merchants/records/ReplyRecord.h"
#include "app/merchants/records/UserInfo.h"

#include <QMetaType>
#include <memory>

struct Book {
    QJsonValue aid{QJsonValue::Undefined};
    QJsonValue anum{QJsonValue::Undefined};
    QJsonValue bid{QJsonValue::Undefined};
    QJsonValue booktime{QJsonValue::Undefined};
    QJsonValue cid{QJsonValue::Undefined};
    QJsonValue content{QJsonValue::Undefined};
    QJsonValue creationtime{QJsonValue::Undefined};
    QJsonValue status{QJsonValue::Undefined};
    std::shared_ptr<UserInfo> userinfo;

    // A null or empty dictionary gives a record with every field absent.
    static Book initWithDic(const QJsonObject &dic);
};

Q_DECLARE_METATYPE(std::shared_ptr<Book>)
