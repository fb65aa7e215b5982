#include "platform/ui/AccessoryPresenter.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

namespace pf {

AccessoryPresenter::AccessoryPresenter(Window *window) : QObject(window), m_window(window) {}

AccessoryPresenter *AccessoryPresenter::of(Window *window, bool create)
{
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
    if (next == m_shown)
        return;
    const qreal height = m_window->frame().height();
    if (QPointer<View> old = m_shown) {
        m_shown = nullptr;
        if (responder) {
            // The keyboard stays; only the bar above it changes.
            old->removeFromSuperview();
        } else {
            const QRectF below(0, height, old->frame().width(), old->frame().height());
            Animation::animate(
                Keyboard::kDuration, [old, below] { old->setFrame(below); },
                [this, old](bool) {
                    if (old && old != m_shown)
                        old->removeFromSuperview();
                });
        }
    }
    if (!next)
        return;
    m_shown = next;
    const qreal barHeight = next->frame().height();
    const QRectF shown(0, Keyboard::shownFrame(height).top() - barHeight, m_window->frame().width(),
                       barHeight);
    if (keyboardWasUp) {
        next->setFrame(shown);
        m_window->addOverlay(next);
        return;
    }
    next->setFrame(QRectF(0, height, shown.width(), barHeight));
    m_window->addOverlay(next);
    Animation::animate(Keyboard::kDuration, [next, shown] { next->setFrame(shown); });
}

} // namespace pf
