/*
 * Builds and sends requests for the API layer. fields and jsonFields turn argument lists into form
 * fields or a JSON object, dropping null texts. call and send hand the form to
 * BaseHttpClient::httpType with the reply closures and context, and agent wraps its arguments in
 * the business-agent envelope. BusinessAgent::request writes the parameters as compact JSON text,
 * and requestWithText posts that text with the module and function names to kPath.
 */
#include "app/net/ApiSupport.h"

#include "platform/foundation/Encoding.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace api {

BaseHttpClient::Params fields(Entries entries)
{
    BaseHttpClient::Params params;
    for (const auto &[key, value] : entries) {
        // Only a null QString is dropped; an empty but non-null text stays, so a field given as ""
        // is still sent.
        if (!value.isNull())
            params.insert(key, value);
    }
    return params;
}

QJsonObject jsonFields(Entries entries)
{
    QJsonObject object;
    for (const auto &[key, value] : entries) {
        if (!value.isNull())
            object.insert(key, value);
    }
    return object;
}

QString call(BaseHttpClient::HttpType type, const QString &path, Entries entries, Replies replies)
{
    return send(type, path, fields(entries), std::move(replies));
}

QString send(BaseHttpClient::HttpType type, const QString &path, const BaseHttpClient::Params &form,
             Replies replies)
{
    return BaseHttpClient::httpType(type, path, form, replies.context, std::move(replies.suc),
                                    std::move(replies.failed));
}

QString agent(const QString &module, const QString &func, Entries entries, Replies replies)
{
    return BusinessAgent::request(module, func, jsonFields(entries), replies.context, std::move(replies.suc),
                                  std::move(replies.failed));
}

QString pathValue(const QString &value)
{
    // A null value becomes the literal text "(null)" in the path; any other text, empty included,
    // is percent-encoded.
    if (value.isNull())
        return QStringLiteral("(null)");
    return pf::Encoding::percentEncode(value);
}

QString jsonText(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString jsonText(const QJsonArray &array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

} // namespace api

QString BusinessAgent::request(const QString &module, const QString &func, const QJsonObject &params,
                               QObject *context, BaseHttpClient::Suc suc, BaseHttpClient::Failure failed)
{
    return requestWithText(module, func, api::jsonText(params), context, std::move(suc), std::move(failed));
}

QString BusinessAgent::requestWithText(const QString &module, const QString &func, const QString &paramsText,
                                       QObject *context, BaseHttpClient::Suc suc,
                                       BaseHttpClient::Failure failed)
{
    // The function's own parameters travel as a single "params" text field, next to "module" and
    // "func".
    const BaseHttpClient::Params form{{QStringLiteral("module"), module},
                                      {QStringLiteral("func"), func},
                                      {QStringLiteral("params"), paramsText}};
    // The envelope is always sent with the Post type, and its answer reaches the given closures
    // like any other call's.
    return BaseHttpClient::httpType(BaseHttpClient::Post, kPath, form, context, std::move(suc),
                                    std::move(failed));
}
