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
