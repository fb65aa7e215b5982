// What the member-card records share. Every field keeps the reply value as it came: absent (undefined),
// null, a number or a text, nothing trimmed or converted; readers test a field with ISNull and read
// numbers with pf::intValue or pf::doubleValue, which take texts and numbers alike. A record lists its
// fields once, in the order the reply is read, with the key each comes from; the archive form uses the
// same keys. Fields start absent (undefined), not null.
#pragma once

#include "platform/foundation/Archive.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <span>

namespace replyrecord {

template <class Record> struct Field {
    const char *key;
    QJsonValue Record::*member;
};

template <class Record>
void read(Record &record, const QJsonObject &dic, std::span<const Field<Record>> fields)
{
    for (const Field<Record> &field : fields)
        record.*field.member = dic.value(QLatin1String(field.key));
}

// An absent field is left out of the archive, a null one is kept as null.
template <class Record>
void encode(const Record &record, pf::ArchiveWriter &coder, std::span<const Field<Record>> fields)
{
    for (const Field<Record> &field : fields) {
        const QJsonValue &value = record.*field.member;
        if (!value.isUndefined())
            coder.encode(QLatin1String(field.key),
                         value.isNull() ? QVariant::fromValue(nullptr) : value.toVariant());
    }
}

template <class Record>
void decode(Record &record, const pf::ArchiveReader &coder, std::span<const Field<Record>> fields)
{
    for (const Field<Record> &field : fields) {
        const QString key = QLatin1String(field.key);
        record.*field.member = coder.contains(key) ? QJsonValue::fromVariant(coder.decode(key))
                                                   : QJsonValue(QJsonValue::Undefined);
    }
}

// The text a field shows: a text as it is, a number in decimal, nothing for null or an absent field.
QString text(const QJsonValue &value);
// A field read as a single-precision number: a number as it is, a text by its leading number.
float floatValue(const QJsonValue &value);

} // namespace replyrecord
