// An entry of the member's card list. Its own builder reads nothing; the held and the physical card
// entries fill these fields from the reply keys of the same names ("id" into `cardId`).
#pragma once

#include "app/merchants/records/ReplyRecord.h"

struct CardCardList {
    QJsonValue backimageurl{QJsonValue::Undefined};
    QJsonValue barcodeurl{QJsonValue::Undefined};
    QJsonValue cardname{QJsonValue::Undefined};
    QJsonValue cardnum{QJsonValue::Undefined};
    QJsonValue cardtypes{QJsonValue::Undefined}; // "online" when a screen builds the entry by hand
    QJsonValue cid{QJsonValue::Undefined};
    QJsonValue creationtime{QJsonValue::Undefined};
    QJsonValue expriationtime{QJsonValue::Undefined};
    QJsonValue frontimageurl{QJsonValue::Undefined};
    QJsonValue cardId{QJsonValue::Undefined}; // "id"
    QJsonValue updatetimes{QJsonValue::Undefined};
    QJsonValue isfav{QJsonValue::Undefined};

    // An empty entry whatever it is given.
    static CardCardList initWithDic(const QJsonObject &dic);
};
