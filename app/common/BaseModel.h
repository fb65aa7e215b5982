// The base of the reply records. A record is filled from a reply dictionary by key: every value that is
// not null is stored as its "%@" text in the text field of the same name ("id" goes to `oid`, and only
// "id": a reply key "oid" fills nothing); a key the record does not declare is logged and dropped. A field the reply lacks stays a null text.
//
// A record declares its fields by overriding `field`:
//
//     QString *field(const QString &key) override
//     {
//         if (QString *f = fieldIn(key, {{"oid", &oid}, {"name", &name}}))
//             return f;
//         return BaseModel::field(key);
//     }
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1String>
#include <QString>
#include <initializer_list>
#include <utility>

class BaseModel {
public:
    BaseModel() = default;
    BaseModel(const BaseModel &) = default;
    BaseModel &operator=(const BaseModel &) = default;
    virtual ~BaseModel() = default;

    // JSON text or bytes of a dictionary; anything else fills no field.
    void initWithString(const QString &text);
    void initWithData(const QByteArray &data);
    void initWithDataDict(const QJsonObject &dictionary);
    void initData(const QJsonObject &dictionary);
    // Logs the key; the value is dropped.
    virtual void setValueForUndefinedKey(const QJsonValue &value, const QString &key);

    QString ok;
    QString model;

protected:
    // The text field named `key`, or nullptr when the record declares none.
    virtual QString *field(const QString &key);
    static QString *fieldIn(const QString &key,
                            std::initializer_list<std::pair<const char *, QString *>> table);
};

// A record of type `Record` filled from `dictionary`.
template <class Record> Record recordWithDataDict(const QJsonObject &dictionary)
{
    Record record;
    record.initWithDataDict(dictionary);
    return record;
}
