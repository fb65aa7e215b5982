/*
 * Helpers the routes share for reading request values and cutting pages from a JSON array, either
 * by page number or by a "last_id" cursor.
 */
#include "server/CursorPage.h"

#include <QJsonDocument>

namespace server {

QString replyText(const QJsonValue &value)
{
    // Numbers go through QString::number, so 12 becomes "12" and 2.5 "2.5"; booleans, null and
    // objects give empty text.
    return value.isString()   ? value.toString()
           : value.isDouble() ? QString::number(value.toDouble())
                              : QString();
}

QJsonObject envelopeParams(const RecordedRequest &request)
{
    // A missing field, or text that is not a JSON object, gives an empty object.
    return QJsonDocument::fromJson(request.formValue(QStringLiteral("params")).value_or(QString()).toUtf8())
        .object();
}

QJsonArray numberedPage(const QJsonArray &all, const RecordedRequest &request)
{
    const int number = std::max(1, request.queryValue(QStringLiteral("page")).value_or(QString()).toInt());
    int size = request.queryValue(QStringLiteral("pagesize")).value_or(QString()).toInt();
    if (size <= 0)
        size = 10;
    QJsonArray rows;
    // Page 3 of size 10 starts at row 20; a page past the end gives no rows.
    for (qsizetype i = qsizetype(number - 1) * size; i < all.size() && rows.size() < size; ++i)
        rows.append(all.at(i));
    return rows;
}

QJsonObject cursorPage(const QJsonArray &all, const QString &idKey, const QString &lastId, int size,
                       const QString &rowsKey)
{
    if (size <= 0)
        size = 10;
    qsizetype start = 0;
    // A "last_id" not found among the rows starts past the end, so the page is empty and the
    // cursor is "0".
    if (!lastId.isEmpty() && lastId != u"0") {
        start = all.size();
        for (qsizetype i = 0; i < all.size(); ++i) {
            if (replyText(all.at(i).toObject().value(idKey)) == lastId) {
                start = i + 1;
                break;
            }
        }
    }
    QJsonArray rows;
    for (qsizetype i = start; i < all.size() && rows.size() < size; ++i)
        rows.append(all.at(i));
    // With 25 rows and size 10, the first page sends rows 0 to 9 and the id of row 9; the third
    // page sends 5 rows and "0", ending the list.
    const bool more = start + rows.size() < all.size();
    const QJsonObject last = rows.isEmpty() ? QJsonObject() : rows.last().toObject();
    return {{QStringLiteral("result"), 0},
            {rowsKey, rows},
            {QStringLiteral("last_id"), more ? replyText(last.value(idKey)) : QStringLiteral("0")},
            {QStringLiteral("last_datetime"),
             more ? replyText(last.value(QStringLiteral("creationtime"))) : QStringLiteral("0")}};
}

} // namespace server
