// A moment in time as seconds since 1970-01-01 00:00 UTC, the unit the clock speaks. Arithmetic on it is
// plain seconds; calendar questions go through Calendar, text through DateFormat.
#pragma once

#include <QDateTime>
#include <compare>

namespace pf {

class Date {
public:
    constexpr Date() = default;
    constexpr explicit Date(double secondsSince1970) : m_seconds(secondsSince1970) {}

    // The scheduler's current time.
    static Date now();
    static Date fromDateTime(const QDateTime &dateTime);

    constexpr double secondsSince1970() const { return m_seconds; }
    constexpr Date addingSeconds(double seconds) const { return Date(m_seconds + seconds); }
    // This moment minus `other`, in seconds.
    constexpr double secondsSince(Date other) const { return m_seconds - other.m_seconds; }
    // In the process's local time zone.
    QDateTime toDateTime() const;

    constexpr auto operator<=>(const Date &) const = default;

private:
    double m_seconds = 0;
};

} // namespace pf
