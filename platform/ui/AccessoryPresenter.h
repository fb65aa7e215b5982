// Shows the first responder's input accessory view directly above the stand-in keyboard, riding in and
// out with it (`KeyboardRide`). One lives on each window that has shown a bar; the window calls it when the
// first responder changes.
#pragma once

#include <QObject>
#include <QPointer>

namespace pf {

class View;
class Window;

class AccessoryPresenter : public QObject {
    Q_OBJECT
public:
    // `responder` is the new first responder (null when the keyboard goes); `keyboardWasUp` tells
    // whether the keyboard was already shown for the former one.
    static void responderChanged(Window *window, View *responder, bool keyboardWasUp);
    // Deletes the bar on the window, before the window takes its views down.
    static void clear(Window *window);
    // The bar an input shows, or null: text fields and text views have one.
    static View *accessoryOf(View *input);

private:
    explicit AccessoryPresenter(Window *window);
    static AccessoryPresenter *of(Window *window, bool create);
    void show(View *responder, bool keyboardWasUp);

    Window *m_window;
    QPointer<View> m_shown;
};

} // namespace pf
