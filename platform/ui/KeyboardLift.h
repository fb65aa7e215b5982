// Keeps a text input of a scrolling form above the on-screen keyboard: the form's content goes up only as
// far as the input needs to clear the keyboard and the bar above it, never so far that the input goes
// under the title bar (the scroll view's top edge), and comes back to where it was when the keyboard goes.
// The scroll view itself stays in place, so the title bar above it and the keyboard's bar never move.
#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <limits>

namespace pf {

class ScrollView;
class View;

class KeyboardLift {
public:
    // Room kept between a lifted input and the keyboard (or its bar).
    static constexpr qreal kKeyboardGap = 8;
    static constexpr double kLiftDuration = 0.3;
    // No limit but the title bar.
    static constexpr qreal kAsNeeded = std::numeric_limits<qreal>::infinity();

    KeyboardLift();
    ~KeyboardLift();
    KeyboardLift(const KeyboardLift &) = delete;
    KeyboardLift &operator=(const KeyboardLift &) = delete;

    // The form that moves; from now on the keyboard's going brings it back.
    void attach(ScrollView *scrollView);

    // Moves the content up by at most `maxLift` points, as far as `field` needs.
    void lift(qreal maxLift, const View *field);
    // Brings the content back at once, cancelling a lift still running.
    void drop();

    qreal lifted() const;

private:
    QPointer<ScrollView> m_sv;
    // Where the content rested before the first lift.
    QPointF m_restOffset;
    // The key of the keyboard observer.
    QObject m_observer;
};

} // namespace pf
