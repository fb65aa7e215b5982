// A merchant of the member-card platform. Every field from the reply key of the same name, kept as it came.
#pragma once

#include "app/merchants/records/ReplyRecord.h"

#include <QMetaType>
#include <memory>

struct BusInfo {
    QJsonValue bid{QJsonValue::Undefined};
    QJsonValue name{QJsonValue::Undefined};
    QJsonValue industryid{QJsonValue::Undefined};
    QJsonValue tel{QJsonValue::Undefined};
    QJsonValue address{QJsonValue::Undefined};
    QJsonValue logourl{QJsonValue::Undefined};
    QJsonValue bizno{QJsonValue::Undefined};
    QJsonValue email{QJsonValue::Undefined};
    QJsonValue rank{QJsonValue::Undefined};
    QJsonValue rankname{QJsonValue::Undefined};
    QJsonValue balance{QJsonValue::Undefined};
    QJsonValue creationtime{QJsonValue::Undefined};
    QJsonValue isforbidded{QJsonValue::Undefined};
    QJsonValue last_update{QJsonValue::Undefined};
    QJsonValue recommendcode{QJsonValue::Undefined};
    QJsonValue longitude{QJsonValue::Undefined};
    QJsonValue latitude{QJsonValue::Undefined};
    QJsonValue provinceid{QJsonValue::Undefined};
    QJsonValue cityid{QJsonValue::Undefined};
    QJsonValue isrecommend{QJsonValue::Undefined};
    QJsonValue memo{QJsonValue::Undefined};
    QJsonValue website{QJsonValue::Undefined};
    QJsonValue intro{QJsonValue::Undefined};

    // A null or empty dictionary gives a record with every field absent.
    static BusInfo initWithDic(const QJsonObject &dic);
    void encodeWithCoder(pf::ArchiveWriter &coder) const;
    bool initWithCoder(const pf::ArchiveReader &coder);
};

Q_DECLARE_METATYPE(std::shared_ptr<BusInfo>)
