// The pop-in of the member-card popups: the view's scale is set to 0.001, then animated to 1.1 (the view
// shown), 0.9 and 1.0, 0.15 s a step, each step started when the one before ends.
#pragma once

namespace pf {
class View;
}

namespace popin {

constexpr double kStep = 0.15;

void run(pf::View *view);

} // namespace popin
