// One merchant of a nearby list ("shoplist" of the nearby queries and of the merchant search map). Every
// field from the reply key of the same name, kept as it came; positions are BD-09, `distance` is metres
// and `cardnum` reads 0 when the member holds no card there.
#pragma once

#include "app/merchants/records/ReplyRecord.h"

#include <QMetaType>
#include <memory>

struct SurroundingCard {
    QJsonValue longitude{QJsonValue::Undefined};
    QJsonValue latitude{QJsonValue::Undefined};
    QJsonValue address{QJsonValue::Undefined};
    QJsonValue bid{QJsonValue::Undefined};
    QJsonValue cardid{QJsonValue::Undefined};
    QJsonValue cardnum{QJsonValue::Undefined};
    QJsonValue distance{QJsonValue::Undefined};
    QJsonValue email{QJsonValue::Undefined};
    QJsonValue frontimageurl{QJsonValue::Undefined};
    QJsonValue intro{QJsonValue::Undefined};
    QJsonValue name{QJsonValue::Undefined};
    QJsonValue tel{QJsonValue::Undefined};

    static SurroundingCard initWithDic(const QJsonObject &dic);
};

Q_DECLARE_METATYPE(std::shared_ptr<SurroundingCard>)
