// Conversions between our types and ICU's, shared by the ICU-backed services of this folder. Kept out of
// the public headers so users of the foundation library never see ICU.
#pragma once

#include "platform/foundation/Date.h"
#include "platform/foundation/DateLocale.h"

#include <QString>
#include <memory>
#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace pf::icu_support {

inline icu::UnicodeString toUnicode(const QString &text)
{
    return icu::UnicodeString(reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()));
}

inline QString toQString(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

inline UDate toUDate(Date date)
{
    return date.secondsSince1970() * 1000.0;
}

inline Date fromUDate(UDate date)
{
    return Date(date / 1000.0);
}

const icu::Locale &locale(DateLocale which);

// The host's zone, detected afresh (TZ first, then the system's setting).
std::unique_ptr<icu::TimeZone> deviceZone();

// A calendar of `locale` in the device's zone, or nullptr when ICU cannot make one.
std::unique_ptr<icu::Calendar> deviceCalendar(DateLocale which = DateLocale::Device);

} // namespace pf::icu_support
