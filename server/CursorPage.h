// What the local server's routes share: the text of a reply value, the parameters of an envelope request,
// and a page of rows by its number or by the "last_id" cursor.
#pragma once

#include "server/RecordedRequest.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace server {

// A text as it is, a number in decimal, anything else empty.
QString replyText(const QJsonValue &value);

// The object whose JSON text an envelope request carries as its form field "params"; empty for none.
QJsonObject envelopeParams(const RecordedRequest &request);

// The rows after the one whose `idKey` is `lastId` ("0" or empty: from the first), at most `size`, under
// `rowsKey` with "result" 0; the cursor of the next page ("last_id", and "last_datetime" beside it) is the
// last row sent, or "0" when no row follows.
// The rows of the page the request's query names ("page", "pagesize"; an empty or missing value means page
// 1 and 10 rows).
QJsonArray numberedPage(const QJsonArray &all, const RecordedRequest &request);

QJsonObject cursorPage(const QJsonArray &all, const QString &idKey, const QString &lastId, int size,
                       const QString &rowsKey);

} // namespace server
