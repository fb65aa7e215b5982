/*
 * Keeps one input accessory bar per window in step with the first responder. responderChanged
 * finds the window's presenter, creating it only when needed, and show compares the new
 * responder's bar with the one held in m_shown before swapping them. Moving between two inputs
 * removes the old bar at once. Losing the responder sends the old bar down through KeyboardRide
 * and removes it afterwards. The presenter is a direct QObject child of the window, so it is found
 * by lookup and is deleted with the window.
 */
#include "platform/ui/AccessoryPresenter.h"

#include "platform/ui/KeyboardRide.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

namespace pf {

AccessoryPresenter::AccessoryPresenter(Window *window) : QObject(window), m_window(window) {}

AccessoryPresenter *AccessoryPresenter::of(Window *window, bool create)
{
    // Only direct children are searched, so a presenter owned by a nested object is never taken
    // for this window's.
    auto *presenter = window->findChild<AccessoryPresenter *>(QString(), Qt::FindDirectChildrenOnly);
    if (!presenter && create)
        presenter = new AccessoryPresenter(window);
    return presenter;
}

View *AccessoryPresenter::accessoryOf(View *input)
{
    if (auto *field = qobject_cast<TextField *>(input))
        return field->inputAccessoryView();
    if (auto *textView = qobject_cast<TextView *>(input))
        return textView->inputAccessoryView();
    return nullptr;
}

void AccessoryPresenter::responderChanged(Window *window, View *responder, bool keyboardWasUp)
{
    // A presenter is created only when the new responder has a bar; with no bar and no presenter
    // there is nothing to take down.
    AccessoryPresenter *presenter = of(window, accessoryOf(responder) != nullptr);
    if (presenter)
        presenter->show(responder, keyboardWasUp);
}

void AccessoryPresenter::clear(Window *window)
{
    if (AccessoryPresenter *presenter = of(window, false))
        delete presenter->m_shown.data();
}

void AccessoryPresenter::show(View *responder, bool keyboardWasUp)
{
    View *next = accessoryOf(responder);
    // Covers both the same bar shown again and no bar before or after: nothing moves.
    if (next == m_shown)
        return;
    // m_shown is cleared before the ride starts, so the ride-down callback can tell whether the
    // same bar was shown again in the meantime.
    if (QPointer<View> old = m_shown) {
        m_shown = nullptr;
        if (responder) {
            // The keyboard stays; only the bar above it changes.
            old->removeFromSuperview();
        } else {
            KeyboardRide::down(m_window, old, [this](View *down) {
                // A bar shown again before its ride ended stays in place.
                if (down != m_shown)
                    down->removeFromSuperview();
            });
        }
    }
    if (!next)
        return;
    m_shown = next;
    // The offset is the bar's negative height; the last flag is true only when the keyboard was
    // not up before.
    KeyboardRide::up(m_window, next, -next->frame().height(), !keyboardWasUp);
}

} // namespace pf
