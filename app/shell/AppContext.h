// What a screen reaches of the running app without the application delegate: the device stand-ins and
// the window. Both are null while no delegate exists (before start-up, or in a test that makes none).
#pragma once

namespace pf {
class Window;
struct StandInDevices;
} // namespace pf

struct AppContext {
    static pf::StandInDevices *devices();
    static pf::Window *window();
};
