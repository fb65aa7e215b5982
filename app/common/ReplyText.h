// A reply value read as text: its "%@" form (`pf::describe`: a text as it is, integer "12", real "3.5",
// bool "1", arrays and objects their compact JSON), except that an absent or null value is no text.
// Where the text goes back into a request form, `Missing` says whether such a field is left out (a null
// text, which the form drops) or sent as the empty text; `Containers` lets a reader that wants only
// texts, numbers and booleans take an array or an object as missing too.
#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

struct ReplyText {
    enum class Missing { Null, Empty };
    enum class Containers { Json, Missing };

    static QString of(const QJsonValue &value, Missing missing = Missing::Null,
                      Containers containers = Containers::Json);
    static QString of(const QJsonObject &object, const char *key, Missing missing = Missing::Null,
                      Containers containers = Containers::Json);
    // None for an absent or null value.
    static std::optional<QString> optional(const QJsonValue &value);
};
