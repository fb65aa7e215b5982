// The X server of the window tests: a virtual one (Xvfb) of this test binary's own, started before the
// application object so that Qt opens its windows there. Without one, every window test skips.
#pragma once

#include <QString>

namespace windowtest {

// The display's size in pixels, as a 1280 × 1024 desktop screen.
inline constexpr int kDisplayWidth = 1280;
inline constexpr int kDisplayHeight = 1024;

// Whether the X server runs and Qt talks to it; otherwise why not, in one line.
bool hasDisplay();
QString whyNoDisplay();

} // namespace windowtest
