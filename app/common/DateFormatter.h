// Printing and parsing dates by a caller's pattern in the device's time zone, detected afresh each time.
// The class operations go through one shared formatter, made on first use.
#pragma once

#include "platform/foundation/Date.h"

#include <QMutex>
#include <QString>
#include <optional>

class DateFormatter {
public:
    // The shared formatter. Its pattern is whatever the last conversion set; lock `mutex()` around a
    // change of the pattern and the conversion that relies on it.
    static DateFormatter &currentFormatter();

    static QString dateToStringCustom(pf::Date date, const QString &formatString);
    static std::optional<pf::Date> stringToDateCustom(const QString &text, const QString &formatString);

    const QString &dateFormat() const { return m_format; }
    void setDateFormat(const QString &format) { m_format = format; }
    QString stringFromDate(pf::Date date) const;
    std::optional<pf::Date> dateFromString(const QString &text) const;

    QMutex &mutex() { return m_mutex; }

private:
    DateFormatter() = default;

    QString m_format;
    QMutex m_mutex;
};
