// A card template of the member-card platform: its id, category, name, the two face pictures, when it was
// made and where it sorts. Every field from the reply key of the same name, kept as it came, and archived
// under that key.
#pragma once

#include "app/merchants/records/ReplyRecord.h"

#include <QMetaType>
#include <memory>

struct Tempalte {
    QJsonValue tempalteid{QJsonValue::Undefined};
    QJsonValue categoryid{QJsonValue::Undefined};
    QJsonValue name{QJsonValue::Undefined};
    QJsonValue frontimageurl{QJsonValue::Undefined};
    QJsonValue backimageurl{QJsonValue::Undefined};
    QJsonValue creationtime{QJsonValue::Undefined};
    QJsonValue sortindex{QJsonValue::Undefined};

    // A null or empty dictionary gives a record with every field absent.
    static Tempalte initWithDic(const QJsonObject &dic);
    void encodeWithCoder(pf::ArchiveWriter &coder) const;
    bool initWithCoder(const pf::ArchiveReader &coder);
};

Q_DECLARE_METATYPE(std::shared_ptr<Tempalte>)
