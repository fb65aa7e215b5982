// The point where the app's own objects end, just before the application object goes: a main makes one
// right after its application object (objects are destroyed in reverse), so everything made later is
// gone by then and the application object still exists. It runs the shutdown steps. With the
// environment variable HALVIO_SHUTDOWN_REPORT naming a file, it then writes there whether the
// application object still existed and which threads were left, the app's own ones marked, for the tests
// that check it.
#pragma once

namespace pf {

class ShutdownPoint {
public:
    static constexpr const char *kReportVariable = "HALVIO_SHUTDOWN_REPORT";
    // How long a thread just joined is given to leave the system's list before the report counts it.
    static constexpr int kLeavingMs = 2000;

    ShutdownPoint() = default;
    ~ShutdownPoint();
    ShutdownPoint(const ShutdownPoint &) = delete;
    ShutdownPoint &operator=(const ShutdownPoint &) = delete;
};

} // namespace pf
