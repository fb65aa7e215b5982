#pragma once

namespace pf {

// Which locale dates are written and read in: the device's own (its calendar, week rules, digits and
// names), or a fixed one with the Gregorian calendar and ASCII digits for texts exchanged with a server.
enum class DateLocale { Device, Fixed };

} // namespace pf
