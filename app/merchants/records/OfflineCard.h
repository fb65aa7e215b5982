// A physical card as a record of its own. It has no reply builder: it is filled field by field and
// kept in its archive form under the field names.
#pragma once

#include "app/merchants/records/ReplyRecord.h"

struct OfflineCard {
    QJsonValue cardname{QJsonValue::Undefined};
    QJsonValue offinecardid{QJsonValue::Undefined};
    QJsonValue expriationtime{QJsonValue::Undefined};
    QJsonValue cardnum{QJsonValue::Undefined};
    QJsonValue barcodeurl{QJsonValue::Undefined};
    QJsonValue memo{QJsonValue::Undefined};
    QJsonValue frontimageurl{QJsonValue::Undefined};
    QJsonValue backimageurl{QJsonValue::Undefined};
    QJsonValue creationtime{QJsonValue::Undefined};
    QJsonValue cid{QJsonValue::Undefined};
    QJsonValue usecount{QJsonValue::Undefined};

    void encodeWithCoder(pf::ArchiveWriter &coder) const;
    bool initWithCoder(const pf::ArchiveReader &coder);
};
