/*
 * Formats and parses Dates in the device's time zone through ICU. Formatting by style builds a new
 * DateFormat on each call. Formatting and parsing by pattern share SimpleDateFormats that
 * formatterFor caches per thread, keyed by pattern and locale. Each use sets the device zone on
 * the formatter again. A date that is not finite, or empty text to parse, gives an empty result.
 */
#include "platform/foundation/DateFormat.h"

#include "platform/foundation/IcuSupport.h"

#include <cmath>
#include <map>
#include <unicode/datefmt.h>
#include <unicode/parsepos.h>
#include <unicode/smpdtfmt.h>

namespace pf {
namespace {

// Making a formatter costs far more than using one, so each thread keeps the ones it has used.
icu::SimpleDateFormat *formatterFor(const QString &pattern, DateLocale locale)
{
    // thread_local gives each thread its own formatters, so a formatter is never used by two
    // threads at once and no lock is needed.
    thread_local std::map<std::pair<QString, DateLocale>, std::unique_ptr<icu::SimpleDateFormat>> formatters;
    constexpr size_t maximumKept = 64;

    const auto key = std::make_pair(pattern, locale);
    if (auto found = formatters.find(key); found != formatters.end())
        return found->second.get();

    UErrorCode status = U_ZERO_ERROR;
    auto formatter = std::make_unique<icu::SimpleDateFormat>(icu_support::toUnicode(pattern),
                                                             icu_support::locale(locale), status);
    // A pattern ICU rejects is not cached, so each later call with it tries again and fails.
    if (U_FAILURE(status))
        return nullptr;
    // Strict parsing rejects a day such as 30 February instead of rolling it into March.
    formatter->setLenient(false);
    // When the map is full it is emptied as a whole, so the 65th distinct pair starts a fresh map.
    if (formatters.size() >= maximumKept)
        formatters.clear();
    return formatters.emplace(key, std::move(formatter)).first->second.get();
}

icu::DateFormat::EStyle icuStyle(DateFormat::Style style)
{
    switch (style) {
    case DateFormat::Style::Short:
        return icu::DateFormat::kShort;
    case DateFormat::Style::Medium:
        return icu::DateFormat::kMedium;
    case DateFormat::Style::Long:
        return icu::DateFormat::kLong;
    case DateFormat::Style::Full:
        return icu::DateFormat::kFull;
    case DateFormat::Style::None:
        break;
    }
    return icu::DateFormat::kNone;
}

} // namespace

QString DateFormat::format(Date date, Style dateStyle, Style timeStyle, DateLocale locale)
{
    // When both styles are None there is nothing to show; when only one is None, just the other
    // part is formatted.
    if (!std::isfinite(date.secondsSince1970()) || (dateStyle == Style::None && timeStyle == Style::None))
        return {};
    std::unique_ptr<icu::DateFormat> formatter(icu::DateFormat::createDateTimeInstance(
        icuStyle(dateStyle), icuStyle(timeStyle), icu_support::locale(locale)));
    if (!formatter)
        return {};
    // The formatter takes ownership of a fresh device zone, so the text shows local time in that
    // zone.
    formatter->adoptTimeZone(icu_support::deviceZone().release());
    icu::UnicodeString text;
    formatter->format(icu_support::toUDate(date), text);
    return icu_support::toQString(text);
}

QString DateFormat::format(Date date, const QString &pattern, DateLocale locale)
{
    if (!std::isfinite(date.secondsSince1970()))
        return {};
    icu::SimpleDateFormat *formatter = formatterFor(pattern, locale);
    if (!formatter)
        return {};
    // The cached formatter is given the current device zone on every call, so it follows a change
    // of zone.
    formatter->adoptTimeZone(icu_support::deviceZone().release());
    icu::UnicodeString text;
    UErrorCode status = U_ZERO_ERROR;
    formatter->format(icu_support::toUDate(date), text, nullptr, status);
    return U_FAILURE(status) ? QString() : icu_support::toQString(text);
}

std::optional<Date> DateFormat::parse(const QString &text, const QString &pattern, DateLocale locale)
{
    icu::SimpleDateFormat *formatter = text.isEmpty() ? nullptr : formatterFor(pattern, locale);
    if (!formatter)
        return std::nullopt;
    formatter->adoptTimeZone(icu_support::deviceZone().release());
    const icu::UnicodeString source = icu_support::toUnicode(text);
    icu::ParsePosition position(0);
    const UDate parsed = formatter->parse(source, position);
    // The whole text must be used up: "12:30x" with "HH:mm" fails even though "12:30" alone would
    // parse.
    if (position.getErrorIndex() >= 0 || position.getIndex() != source.length())
        return std::nullopt;
    return icu_support::fromUDate(parsed);
}

} // namespace pf
