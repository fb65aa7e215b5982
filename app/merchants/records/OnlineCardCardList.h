// A card held on the platform, as the card screens receive it. Screens usually build it by hand: the
// opener sets `onlinecardid`, `cardtypes`, `bid` and, for a recommended merchant, `cardId`.
#pragma once

#include "app/merchants/records/CardCardList.h"

#include <QMetaType>
#include <memory>

struct OnlineCardCardList : CardCardList {
    QJsonValue amounts{QJsonValue::Undefined};
    QJsonValue bid{QJsonValue::Undefined};
    QJsonValue bizmemo{QJsonValue::Undefined};
    QJsonValue onlinecardid{QJsonValue::Undefined}; // "cardid"
    QJsonValue clientname{QJsonValue::Undefined};
    QJsonValue discounts{QJsonValue::Undefined};
    QJsonValue points{QJsonValue::Undefined};
    QJsonValue tcid{QJsonValue::Undefined};
    QJsonValue pushcount{QJsonValue::Undefined}; // the unread count as text

    static OnlineCardCardList initWithDic(const QJsonObject &dic);
};

Q_DECLARE_METATYPE(std::shared_ptr<OnlineCardCardList>)
