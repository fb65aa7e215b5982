/*
 * Slides an overlay view up from below the window to sit `fromKeyboardTop` points below the top of
 * the shown keyboard, and back down below the window, over the keyboard's animation time.
 */
#include "platform/ui/KeyboardRide.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Window.h"

#include <QPointer>

namespace pf {

void KeyboardRide::up(Window *window, View *view, qreal fromKeyboardTop, bool slide)
{
    const qreal height = window->frame().height();
    const QRectF shown(0, Keyboard::shownFrame(height).top() + fromKeyboardTop, window->frame().width(),
                       view->frame().height());
    if (!slide) {
        view->setFrame(shown);
        window->addOverlay(view);
        return;
    }
    // Starts just below the window's bottom edge, so the slide rises with the keyboard.
    view->setFrame(shown.translated(0, height - shown.top()));
    window->addOverlay(view);
    // The view may be destroyed before the animation runs; the guarded pointer then becomes null
    // and nothing is moved.
    QPointer<View> rider = view;
    Animation::animate(Keyboard::kDuration, [rider, shown] {
        if (rider)
            rider->setFrame(shown);
    });
}

void KeyboardRide::down(Window *window, View *view, std::function<void(View *view)> down)
{
    const QRectF below(0, window->frame().height(), view->frame().width(), view->frame().height());
    QPointer<View> rider = view;
    Animation::animate(
        Keyboard::kDuration,
        [rider, below] {
            if (rider)
                rider->setFrame(below);
        },
        [rider, down = std::move(down)](bool) {
            // `down` runs once the slide ends, only when the view still exists and a callback was
            // given.
            if (rider && down)
                down(rider);
        });
}

} // namespace pf
