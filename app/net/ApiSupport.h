// What the API classes share: form fields from arguments, values placed into paths, and the
// business-agent envelope.
#pragma once

#include "app/net/BaseHttpClient.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <initializer_list>
#include <utility>

namespace api {

using Entries = std::initializer_list<std::pair<QString, QString>>;

// Form fields in the given order; a null text (an argument left out) leaves its entry out.
BaseHttpClient::Params fields(Entries entries);
// The same as a JSON object of texts, for the envelope's "params".
QJsonObject jsonFields(Entries entries);
// What a call does with its answer: the closures, run only while `context` (when given) exists.
struct Replies {
    QObject *context = nullptr;
    BaseHttpClient::Suc suc;
    BaseHttpClient::Failure failed;
};

// A signed, screened request of `type` carrying `entries` as form fields; answers its URL text.
QString call(BaseHttpClient::HttpType type, const QString &path, Entries entries, Replies replies);
// The same with a form made beforehand.
QString send(BaseHttpClient::HttpType type, const QString &path, const BaseHttpClient::Params &form,
             Replies replies);
inline QString get(const QString &path, Entries entries, Replies replies)
{
    return call(BaseHttpClient::Get, path, entries, std::move(replies));
}
inline QString post(const QString &path, Entries entries, Replies replies)
{
    return call(BaseHttpClient::Post, path, entries, std::move(replies));
}
inline QString put(const QString &path, Entries entries, Replies replies)
{
    return call(BaseHttpClient::Put, path, entries, std::move(replies));
}
inline QString del(const QString &path, Entries entries, Replies replies)
{
    return call(BaseHttpClient::Delete, path, entries, std::move(replies));
}
// The business agent's request of `module` and `func` with `entries` as its JSON parameters.
QString agent(const QString &module, const QString &func, Entries entries, Replies replies);

// A value put into a path or query: percent-encoded, so it can add no parameter, fragment or folder.
QString pathValue(const QString &value);
// Compact JSON text of an object or array.
QString jsonText(const QJsonObject &object);
QString jsonText(const QJsonArray &array);

} // namespace api

// The business-agent envelope: a signed POST of "/1.0/parvel/businessagentRequest" whose form fields
// are "module", "func" and "params", the function's own parameters as compact JSON text.
class BusinessAgent {
public:
    static inline const QString kPath = QStringLiteral("/1.0/parvel/businessagentRequest");

    static QString request(const QString &module, const QString &func, const QJsonObject &params,
                           QObject *context, BaseHttpClient::Suc suc, BaseHttpClient::Failure failed);
    // "params" sent as the given text as it is.
    static QString requestWithText(const QString &module, const QString &func, const QString &paramsText,
                                   QObject *context, BaseHttpClient::Suc suc, BaseHttpClient::Failure failed);
};
