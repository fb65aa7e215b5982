// What the member-card popups share: the frame that covers their owner's screen, and the pop-in (the
// view's scale set to 0.001, then animated to 1.1 (the view shown), 0.9 and 1.0, 0.15 s a step, each step
// started when the one before ends).
#pragma once

#include <QRectF>

namespace pf {
class View;
class ViewController;
} // namespace pf

namespace popin {

constexpr double kStep = 0.15;

void run(pf::View *view);
// The owner's view at (0, 0), 88 points taller on the taller screen.
QRectF coverFrame(pf::ViewController *owner);

} // namespace popin
