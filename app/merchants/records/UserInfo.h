// The member-card platform's record of a user. Every field from the reply key of the same name, kept as it
// came.
#pragma once

#include "app/merchants/records/ReplyRecord.h"

#include <QMetaType>
#include <memory>

struct UserInfo {
    QJsonValue access_token{QJsonValue::Undefined};
    QJsonValue address{QJsonValue::Undefined};
    QJsonValue cid{QJsonValue::Undefined};
    QJsonValue contactel{QJsonValue::Undefined};
    QJsonValue creationtime{QJsonValue::Undefined};
    QJsonValue email{QJsonValue::Undefined};
    QJsonValue iconurl{QJsonValue::Undefined};
    QJsonValue identityid{QJsonValue::Undefined};
    QJsonValue isforbidded{QJsonValue::Undefined};
    QJsonValue ispaypswopen{QJsonValue::Undefined};
    QJsonValue last_update{QJsonValue::Undefined};
    QJsonValue loginname{QJsonValue::Undefined};
    QJsonValue mobile{QJsonValue::Undefined};
    QJsonValue passwd{QJsonValue::Undefined};
    QJsonValue paypsw{QJsonValue::Undefined};
    QJsonValue rankid{QJsonValue::Undefined};
    QJsonValue realname{QJsonValue::Undefined};

    // A null or empty dictionary gives a record with every field absent.
    static UserInfo initWithDic(const QJsonObject &dic);
};

Q_DECLARE_METATYPE(std::shared_ptr<UserInfo>)
