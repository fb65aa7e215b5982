// Keeps a text field of a scrolling form above the on-screen keyboard: the form's content goes up only as
// far as the field needs to clear the keyboard, never so far that the field goes under the title bar
// (the scroll view's top edge), and comes back into place when the keyboard goes.
#pragma once

#include <QObject>
#include <QPointer>
#include <limits>

namespace pf {
class ScrollView;
class View;
} // namespace pf

class KeyboardLift {
public:
    // Room kept between a lifted field and the keyboard.
    static constexpr qreal kKeyboardGap = 8;
    static constexpr double kLiftDuration = 0.3;
    // No limit but the title bar.
    static constexpr qreal kAsNeeded = std::numeric_limits<qreal>::infinity();

    KeyboardLift();
    ~KeyboardLift();
    KeyboardLift(const KeyboardLift &) = delete;
    KeyboardLift &operator=(const KeyboardLift &) = delete;

    // The form that moves; from now on the keyboard's going brings it back.
    void attach(pf::ScrollView *scrollView);

    // Moves the content up by at most `maxLift` points, as far as `field` needs.
    void lift(qreal maxLift, const pf::View *field);
    // Brings the content back at once, cancelling a lift still running.
    void drop();

    qreal lifted() const;

private:
    QPointer<pf::ScrollView> m_sv;
    // The key of the keyboard observer.
    QObject m_observer;
};
