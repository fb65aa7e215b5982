// Seconds since 1970 from the server, as text in the device's time zone; 0 (or no number) is the first
// second of 1970, and the value is read as a 64-bit number.
#pragma once

#include <QDateTime>
#include <QString>

inline QString epochText(const QString &seconds, const QString &format)
{
    return QDateTime::fromSecsSinceEpoch(seconds.trimmed().toLongLong()).toString(format);
}
