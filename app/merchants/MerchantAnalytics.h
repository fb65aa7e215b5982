// The analytics stand-in of the running app, or null when no delegate runs.
#pragma once

namespace pf {
class Analytics;
}

namespace merchantanalytics {

pf::Analytics *analytics();

} // namespace merchantanalytics
