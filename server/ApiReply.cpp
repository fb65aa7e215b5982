/*
 * Makes the replies the local server writes: each factory turns its content into bytes, sets the
 * matching UTF-8 content type and leaves the delay at 0, while delayed and heldBack change a copy,
 * so a reply a route keeps and answers again is left as it was.
 */
#include "server/ApiReply.h"

#include <QJsonDocument>

namespace server {

namespace {

const QByteArray kJson = QByteArrayLiteral("application/json; charset=utf-8");
const QByteArray kText = QByteArrayLiteral("text/plain; charset=utf-8");
const QByteArray kHtml = QByteArrayLiteral("text/html; charset=utf-8");

} // namespace

ApiReply ApiReply::json(const QJsonObject &object, int status)
{
    return ApiReply{status, QJsonDocument(object).toJson(QJsonDocument::Compact), kJson, 0};
}

ApiReply ApiReply::json(const QJsonArray &array, int status)
{
    return ApiReply{status, QJsonDocument(array).toJson(QJsonDocument::Compact), kJson, 0};
}

ApiReply ApiReply::text(const QString &text, int status)
{
    return ApiReply{status, text.toUtf8(), kText, 0};
}

ApiReply ApiReply::page(const QString &html, int status)
{
    ApiReply reply{status, html.toUtf8(), kHtml, 0};
    reply.noStore = true;
    return reply;
}

ApiReply ApiReply::empty(int status)
{
    // No content type, so writeReply in ApiServer sends no Content-Type header for the empty body.
    return ApiReply{status, {}, {}, 0};
}

ApiReply ApiReply::failure(int result, const QString &reason, int status)
{
    return json(QJsonObject{{QStringLiteral("result"), result}, {QStringLiteral("reason"), reason}}, status);
}

ApiReply ApiReply::delayed(int ms) const
{
    ApiReply reply = *this;
    reply.delayMs = ms;
    return reply;
}

ApiReply ApiReply::heldBack() const
{
    ApiReply reply = *this;
    reply.held = true;
    return reply;
}

} // namespace server
