// A card of the home screen's card list and of the full card list. Every field from the reply key of the same
// name (except where noted), kept as it came.
#pragma once

#include "app/merchants/records/ReplyRecord.h"

#include <QMetaType>
#include <memory>

struct MemberCard {
    QJsonValue cid{QJsonValue::Undefined};
    QJsonValue amounts{QJsonValue::Undefined};
    QJsonValue backimageurl{QJsonValue::Undefined};
    QJsonValue barcodeurl{QJsonValue::Undefined};
    QJsonValue bizmemo{QJsonValue::Undefined};
    QJsonValue cardid{QJsonValue::Undefined};
    QJsonValue cardname{QJsonValue::Undefined};
    QJsonValue cardnum{QJsonValue::Undefined};
    QJsonValue cardtypes{QJsonValue::Undefined};
    QJsonValue clientname{QJsonValue::Undefined};
    QJsonValue creationtime{QJsonValue::Undefined};
    QJsonValue discounts{QJsonValue::Undefined};
    QJsonValue expriationtime{QJsonValue::Undefined};
    QJsonValue frontimageurl{QJsonValue::Undefined};
    QJsonValue ID{QJsonValue::Undefined}; // "id"
    QJsonValue isfav{QJsonValue::Undefined};
    QJsonValue points{QJsonValue::Undefined};
    QJsonValue tcid{QJsonValue::Undefined};
    QJsonValue updatetimes{QJsonValue::Undefined};
    QJsonValue bid{QJsonValue::Undefined};
    QJsonValue pushcount{QJsonValue::Undefined}; // the unread count as decimal text, "0" from the builder

    // A null or empty dictionary gives a record with every field absent but `pushcount`.
    static MemberCard initWithMemberCard(const QJsonObject &dic);
};

Q_DECLARE_METATYPE(std::shared_ptr<MemberCard>)
