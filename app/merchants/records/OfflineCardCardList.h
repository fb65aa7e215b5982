// A physical card kept in the member's card list.
#pragma once

#include "app/merchants/records/CardCardList.h"

struct OfflineCardCardList : CardCardList {
    QJsonValue offinecardid{QJsonValue::Undefined}; // the physical card's id
    QJsonValue memo{QJsonValue::Undefined};
    QJsonValue usecount{QJsonValue::Undefined}; // times used

    static OfflineCardCardList initWithDic(const QJsonObject &dic);
};
