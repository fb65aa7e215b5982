// Epoch-seconds texts from the server shown in the fixed display formats, in the device's time zone.
// Each gives an empty text for a null text, "0" or a blank text; otherwise the leading digits are read as
// seconds since 1970 (no digits read as 0).
#pragma once

#include <QString>

class TimeCharge {
public:
    static QString longlongToDate(const QString &seconds);                  // "yyyy-MM-dd"
    static QString longlongToDateTime(const QString &seconds);              // "yyyy-MM-dd HH:mm:ss"
    static QString longlongToDayDateTime(const QString &seconds);           // "MM-dd HH:mm"
    static QString longlongToDateTimeRemoveSeconds(const QString &seconds); // "MM月dd日 hh:mm"
    static QString longlongToDateTimeRemoveYear(const QString &seconds);    // "YYYY年MM月dd日"
    // "yyyy-MM-dd HH:mm:ss" when the format is null or blank.
    static QString timeChargeToCustomDate(const QString &seconds, const QString &dateFormat);
};
