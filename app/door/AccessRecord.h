// Reading an access record of the door-access lists, a reply dictionary used as it comes: each value as
// its text, missing and null values as the empty text.
#pragma once

#include <QJsonObject>
#include <QString>

namespace AccessRecord {

QString text(const QJsonObject &record, const char *key);
// The text with blanks trimmed.
QString trimmed(const QJsonObject &record, const char *key);

// Ends the loading HUD of a change sent to the server and tells whether the reply says it was made: an
// empty reply is no answer, so "网络错误" shows and the caller leaves its screen as it was.
bool answered(const QJsonObject &reply);

} // namespace AccessRecord
