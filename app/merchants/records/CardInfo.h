// The card a member holds at one merchant. Every field from the reply key of the same name, kept as it came.
#pragma once

#include "app/merchants/records/ReplyRecord.h"

#include <QMetaType>
#include <memory>

struct CardInfo {
    QJsonValue cardid{QJsonValue::Undefined};
    QJsonValue tcid{QJsonValue::Undefined};
    QJsonValue cid{QJsonValue::Undefined};
    QJsonValue clientname{QJsonValue::Undefined};
    QJsonValue cardnum{QJsonValue::Undefined};
    QJsonValue barcodeurl{QJsonValue::Undefined};
    QJsonValue discounts{QJsonValue::Undefined};
    QJsonValue amounts{QJsonValue::Undefined};
    QJsonValue expriationtime{QJsonValue::Undefined};
    QJsonValue points{QJsonValue::Undefined};
    QJsonValue creationtime{QJsonValue::Undefined};
    QJsonValue bid{QJsonValue::Undefined};
    QJsonValue bizmemo{QJsonValue::Undefined};

    // A null or empty dictionary gives a record with every field absent.
    static CardInfo initWithDic(const QJsonObject &dic);
    void encodeWithCoder(pf::ArchiveWriter &coder) const;
    bool initWithCoder(const pf::ArchiveReader &coder);
};

Q_DECLARE_METATYPE(std::shared_ptr<CardInfo>)
