// Dates written and read by Unicode (TR35) patterns, in the device's time zone: "yyyy-MM-dd HH:mm:ss",
// "MM月dd日 hh:mm" (12-hour, no marker unless the pattern asks for one), "YYYY" (the week-based year),
// quoted and non-Latin text as literals.
#pragma once

#include "platform/foundation/Date.h"
#include "platform/foundation/DateLocale.h"

#include <QString>
#include <optional>

namespace pf {

class DateFormat {
public:
    // How much of a date or of a time the locale's own wording gives, from nothing to everything.
    enum class Style { None, Short, Medium, Long, Full };

    // An empty text for a pattern ICU refuses or a date that is not a finite number.
    static QString format(Date date, const QString &pattern, DateLocale locale = DateLocale::Device);
    // The locale's wording of the date at `dateStyle` and the time of day at `timeStyle` ("2014年12月29日",
    // "13:05"); a None style leaves that half out, both None give an empty text.
    static QString format(Date date, Style dateStyle, Style timeStyle,
                          DateLocale locale = DateLocale::Device);
    // The date the whole of `text` writes in `pattern`; none when any of it does not fit (fields out of
    // range included, so "2014-02-30" is no date).
    static std::optional<Date> parse(const QString &text, const QString &pattern,
                                     DateLocale locale = DateLocale::Device);
};

} // namespace pf
