// Printing and parsing dates by a caller's pattern in the device's time zone, detected afresh each time.
#pragma once

#include "platform/foundation/Date.h"

#include <QString>
#include <optional>

class DateFormatter {
public:
    static QString dateToStringCustom(pf::Date date, const QString &formatString);
    static std::optional<pf::Date> stringToDateCustom(const QString &text, const QString &formatString);
};
