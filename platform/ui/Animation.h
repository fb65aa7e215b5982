// View animations: frame, alpha and transform changes made inside `animate` move to their new values over the
// duration, through the scheduler; the completion runs when they arrive. A duration of 0 (or animations
// switched off) applies the changes and runs the completion at once.
#pragma once

#include <QRectF>
#include <functional>

namespace pf {

class View;

class Animation {
public:
    enum class Curve { EaseInOut, EaseIn, EaseOut, Linear };
    enum class Property { Frame, Alpha, Transform };
    using Completion = std::function<void(bool finished)>;

    static void animate(double duration, const std::function<void()> &animations, Completion completion = {},
                        double delay = 0, Curve curve = Curve::EaseInOut);

    static bool areEnabled();
    static void setEnabled(bool enabled);
    // How many animations are under way.
    static int running();
    // Brings every running animation to its end now, completions included.
    static void finishAll();

    // Called by views when a property changes; answers true when the change is being animated, in
    // which case the view leaves its shown value for the animation to move.
    static bool record(View *view, Property property);
};

} // namespace pf
