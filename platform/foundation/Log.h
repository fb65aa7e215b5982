// The app's log: one formatted line at a time (see Format.h), to standard error unless a sink is
// installed. Values that must never appear in full go in as pf::redacted(value):
//
//   pf::log("token = %@", pf::redacted(token));
#pragma once

#include "platform/foundation/Format.h"

#include <QMutex>
#include <QStringList>
#include <functional>

namespace pf {

class Log {
public:
    using Sink = std::function<void(const QString &line)>;

    static void write(const QString &line);
    // Installs `sink` (an empty one means standard error) and answers the one it replaces.
    static Sink setSink(Sink sink);
    // Debug lines (`debugLog`) are written only while this is on; off by default.
    static bool debugEnabled();
    static void setDebugEnabled(bool enabled);
};

template <typename... Args> void log(const char *format, const Args &...args)
{
    Log::write(pf::format(format, args...));
}

// A line for developers only: dropped unless debug lines are on. It still never carries keys,
// signatures or personal data.
template <typename... Args> void debugLog(const char *format, const Args &...args)
{
    if (Log::debugEnabled())
        Log::write(pf::format(format, args...));
}

// Collects the log's lines while it exists (for tests); the previous sink is restored afterwards.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList lines() const;
    // Whether any line holds `text`.
    bool contains(const QString &text) const;

private:
    mutable QMutex m_mutex;
    QStringList m_lines;
    Log::Sink m_previous;
};

} // namespace pf
