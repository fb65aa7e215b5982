// One money or points transaction of a card. Every field from the reply key of the same name, kept as it
// came.
#pragma once

#include "app/merchants/records/ReplyRecord.h"

#include <QMetaType>
#include <memory>

struct TransInfoData {
    QJsonValue tid{QJsonValue::Undefined};
    QJsonValue tnum{QJsonValue::Undefined};
    QJsonValue maintype{QJsonValue::Undefined};
    QJsonValue subtype{QJsonValue::Undefined};
    QJsonValue membercardid{QJsonValue::Undefined};
    QJsonValue amount{QJsonValue::Undefined};
    QJsonValue creationtime{QJsonValue::Undefined};
    QJsonValue tstatus{QJsonValue::Undefined};
    QJsonValue bid{QJsonValue::Undefined};
    QJsonValue tmemo{QJsonValue::Undefined};
    QJsonValue content{QJsonValue::Undefined};
    QJsonValue modifiedtime{QJsonValue::Undefined};
    QJsonValue cid{QJsonValue::Undefined};
    QJsonValue tcid{QJsonValue::Undefined};
    QJsonValue adminid{QJsonValue::Undefined};
    QJsonValue clientpointsid{QJsonValue::Undefined};
    QJsonValue cptypes{QJsonValue::Undefined};
    QJsonValue memo{QJsonValue::Undefined};
    QJsonValue points{QJsonValue::Undefined};
    QJsonValue status{QJsonValue::Undefined};
    QJsonValue itemlist{QJsonValue::Undefined};
    QJsonValue receipt{QJsonValue::Undefined};

    // A null or empty dictionary gives a record with every field absent.
    static TransInfoData initWithDic(const QJsonObject &dic);
    void encodeWithCoder(pf::ArchiveWriter &coder) const;
    bool initWithCoder(const pf::ArchiveReader &coder);
};

Q_DECLARE_METATYPE(std::shared_ptr<TransInfoData>)
