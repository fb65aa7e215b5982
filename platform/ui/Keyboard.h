// The on-screen keyboard the phone shows while a text input is first responder. A desktop has none, so
// the window posts the keyboard's notifications itself when focus moves to and from text inputs.
#pragma once

#include <QLatin1StringView>
#include <QRectF>

namespace pf {

class Keyboard {
public:
    static constexpr qreal kHeight = 216;
    static constexpr double kDuration = 0.25;

    // Posted through the default notification centre; the user info holds the frames (QRectF, screen
    // coordinates) and the duration (double, seconds).
    static constexpr QLatin1StringView WillShowNotification{"UIKeyboardWillShowNotification"};
    static constexpr QLatin1StringView DidShowNotification{"UIKeyboardDidShowNotification"};
    static constexpr QLatin1StringView WillHideNotification{"UIKeyboardWillHideNotification"};
    static constexpr QLatin1StringView DidHideNotification{"UIKeyboardDidHideNotification"};
    static constexpr QLatin1StringView WillChangeFrameNotification{"UIKeyboardWillChangeFrameNotification"};
    static constexpr QLatin1StringView DidChangeFrameNotification{"UIKeyboardDidChangeFrameNotification"};
    static constexpr QLatin1StringView FrameBeginUserInfoKey{"UIKeyboardFrameBeginUserInfoKey"};
    static constexpr QLatin1StringView FrameEndUserInfoKey{"UIKeyboardFrameEndUserInfoKey"};
    static constexpr QLatin1StringView AnimationDurationUserInfoKey{"UIKeyboardAnimationDurationUserInfoKey"};

    // The keyboard's frame when shown and when hidden, at the bottom of a screen `screenHeight` high.
    static QRectF shownFrame(qreal screenHeight) { return {0, screenHeight - kHeight, 320, kHeight}; }
    static QRectF hiddenFrame(qreal screenHeight) { return {0, screenHeight, 320, kHeight}; }
};

} // namespace pf
