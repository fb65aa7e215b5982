// Rules both schedulers share for turning requested durations into usable ones.
#pragma once

#include <cmath>
#include <limits>

namespace pf::timing {

// A repeating timer never runs faster than this, so a zero interval cannot spin.
inline constexpr double minimumRepeatInterval = 0.001;

// Negative and not-a-number delays mean "as soon as possible".
inline double delay(double seconds)
{
    return std::isnan(seconds) || seconds < 0 ? 0.0 : seconds;
}

inline double repeatInterval(double seconds)
{
    const double d = delay(seconds);
    return d < minimumRepeatInterval ? minimumRepeatInterval : d;
}

inline int toTimerMilliseconds(double seconds)
{
    const double ms = std::round(seconds * 1000.0);
    constexpr double limit = std::numeric_limits<int>::max();
    return ms >= limit ? std::numeric_limits<int>::max() : static_cast<int>(ms);
}

} // namespace pf::timing
