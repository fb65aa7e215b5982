/*
 * Wraps an ICU RegexPattern behind a private struct; compile is the only way to build a Regex,
 * giving none and an error text on failure. The static helpers compile and discard a pattern on
 * each call. Each match creates its own RegexMatcher from the pattern, so no matcher state is kept
 * in the Regex.
 */
#include "platform/foundation/Regex.h"

#include "platform/foundation/IcuSupport.h"

#include <unicode/regex.h>
#include <unicode/utypes.h>

namespace pf {

struct Regex::Compiled {
    std::unique_ptr<icu::RegexPattern> pattern;
};

Regex::Regex(std::unique_ptr<Compiled> compiled) : m_compiled(std::move(compiled)) {}
Regex::Regex(Regex &&) noexcept = default;
Regex &Regex::operator=(Regex &&) noexcept = default;
Regex::~Regex() = default;

std::optional<Regex> Regex::compile(const QString &pattern, QString *error)
{
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError{};
    std::unique_ptr<icu::RegexPattern> compiled(
        icu::RegexPattern::compile(icu_support::toUnicode(pattern), parseError, status));
    if (U_FAILURE(status) || !compiled) {
        if (error) {
            *error = QString::fromLatin1(u_errorName(status));
            // Appends ICU's parse position: a pattern failing at offset 3 reads as the error name
            // followed by " at 3".
            if (parseError.offset >= 0)
                *error += QStringLiteral(" at %1").arg(parseError.offset);
        }
        return std::nullopt;
    }
    return Regex(std::make_unique<Compiled>(Compiled{std::move(compiled)}));
}

bool Regex::matchesWhole(const QString &text, const QString &pattern)
{
    const auto compiled = compile(pattern);
    // A pattern that does not compile gives false, just like text that does not match.
    return compiled && compiled->matchesWhole(text);
}

bool Regex::matchesWhole(const QString &text) const
{
    const icu::UnicodeString input = icu_support::toUnicode(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(m_compiled->pattern->matcher(input, status));
    if (U_FAILURE(status) || !matcher)
        return false;
    // matches requires the whole input to match, unlike find.
    const bool matched = matcher->matches(status);
    return U_SUCCESS(status) && matched;
}

std::optional<QString> Regex::firstMatch(const QString &text, const QString &pattern)
{
    const auto compiled = compile(pattern);
    return compiled ? compiled->firstMatch(text) : std::nullopt;
}

std::optional<QString> Regex::firstMatch(const QString &text) const
{
    const icu::UnicodeString input = icu_support::toUnicode(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(m_compiled->pattern->matcher(input, status));
    // find searches from the start; an error during the search counts as no match.
    if (U_FAILURE(status) || !matcher || !matcher->find(status) || U_FAILURE(status))
        return std::nullopt;
    const int32_t start = matcher->start(status);
    const int32_t end = matcher->end(status);
    if (U_FAILURE(status))
        return std::nullopt;
    // ICU's offsets are UTF-16 positions, used directly in text: \d+ in "ab12c" gives 2 and 4, so
    // "12".
    return text.mid(start, end - start);
}

} // namespace pf
