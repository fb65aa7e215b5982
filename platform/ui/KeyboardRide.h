// What rides with the on-screen keyboard on a window: the keyboard's own panel (`KeyboardStandIn`) and
// the bar of the input being edited (`AccessoryPresenter`). A rider comes up from just below the window
// with the keyboard's duration to its place on the shown keyboard, as wide as the window, and goes back
// below the window as the keyboard goes; what becomes of it once it is down is its owner's affair.
#pragma once

#include <QtGlobal>
#include <functional>

namespace pf {

class View;
class Window;

class KeyboardRide {
public:
    // Puts `view` on `window`'s overlays with its top `fromKeyboardTop` points below the shown
    // keyboard's top (a negative figure stands it on the keyboard), sliding up from below the window,
    // or there at once when the keyboard is already up (`slide` false).
    static void up(Window *window, View *view, qreal fromKeyboardTop, bool slide);
    // Slides `view` below the window; `down` runs with it once it is there, unless it is gone by then.
    static void down(Window *window, View *view, std::function<void(View *view)> down);
};

} // namespace pf
