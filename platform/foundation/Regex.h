// Regular expressions with ICU's syntax and meaning (so `\d` is any Unicode decimal digit, full-width
// ones included), for whole-text checks such as mobile numbers and e-mail addresses, and for finding the
// first match inside a text.
#pragma once

#include <QString>
#include <memory>
#include <optional>

namespace pf {

class Regex {
public:
    // None when ICU refuses the pattern; `error` then says why.
    static std::optional<Regex> compile(const QString &pattern, QString *error = nullptr);
    // Compiles and matches in one go; false for a pattern that does not compile.
    static bool matchesWhole(const QString &text, const QString &pattern);
    static std::optional<QString> firstMatch(const QString &text, const QString &pattern);

    Regex(Regex &&) noexcept;
    Regex &operator=(Regex &&) noexcept;
    ~Regex();

    // Whether the whole of `text` matches. A compiled expression may be used from several threads.
    bool matchesWhole(const QString &text) const;
    // The first part of `text` that matches, searching from the start; none when nothing matches.
    std::optional<QString> firstMatch(const QString &text) const;

private:
    struct Compiled;
    explicit Regex(std::unique_ptr<Compiled> compiled);
    std::unique_ptr<Compiled> m_compiled;
};

} // namespace pf
