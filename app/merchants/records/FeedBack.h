// One feedback message to a merchant and the merchant's answer. Every field from the reply key of the same
// name ("id" for `fid`), kept as it came; `userinfo`, the writer, is set by whoever builds the record from
// the reply's "userinfo" (a message without one gets a writer whose fields are all absent).
#pragma once

#include "app/merchants/records/ReplyRecord.h"
#include "app/merchants/records/UserInfo.h"

#include <QMetaType>
#include <memory>

struct FeedBack {
    QJsonValue bid{QJsonValue::Undefined};
    QJsonValue cid{QJsonValue::Undefined};
    QJsonValue contact{QJsonValue::Undefined};
    QJsonValue content{QJsonValue::Undefined};
    QJsonValue creationtime{QJsonValue::Undefined};
    QJsonValue fid{QJsonValue::Undefined};
    QJsonValue replycontent{QJsonValue::Undefined};
    std::shared_ptr<UserInfo> userinfo;

    static FeedBack initWithDic(const QJsonObject &dic);
    // The record with its writer from the message's own "userinfo".
    static FeedBack withWriter(const QJsonObject &message);
};

Q_DECLARE_METATYPE(std::shared_ptr<FeedBack>)
