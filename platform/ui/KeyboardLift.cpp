/*
 * Lifts a scroll view's content with a negative top content inset so a text input clears the
 * keyboard and its bar, and puts inset and offset back once the keyboard is about to hide.
 */
#include "platform/ui/KeyboardLift.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AccessoryPresenter.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace pf {

KeyboardLift::KeyboardLift() = default;

KeyboardLift::~KeyboardLift()
{
    NotificationCenter::defaultCenter().removeObserver(&m_observer);
}

void KeyboardLift::attach(ScrollView *scrollView)
{
    m_sv = scrollView;
    NotificationCenter &center = NotificationCenter::defaultCenter();
    // Removing first means a second attach leaves only one observer.
    center.removeObserver(&m_observer);
    center.addObserver(&m_observer, QString(Keyboard::WillHideNotification),
                       [this](const Notification &) { drop(); });
}

void KeyboardLift::lift(qreal maxLift, const View *field)
{
    if (!m_sv)
        return;
    // The rest offset is taken only while not lifted, so a second lift still comes back to where
    // the first began.
    if (m_sv->targetContentInset().top == 0)
        m_restOffset = m_sv->contentOffset();
    qreal lift = maxLift;
    Window *window = m_sv->window();
    if (field && window) {
        const QRectF atRest =
            field->convertRectTo(field->bounds(), window).translated(0, m_sv->contentOffset().y());
        const qreal formTop = m_sv->convertPointTo(m_sv->bounds().topLeft(), window).y();
        // The input's bar rides on the keyboard: the input clears both.
        const View *bar = AccessoryPresenter::accessoryOf(const_cast<View *>(field));
        const qreal keyboardTop =
            window->bounds().height() - Keyboard::kHeight - (bar ? bar->frame().height() : 0);
        const qreal needed = atRest.bottom() + kKeyboardGap - keyboardTop;
        // Needing 40 points with a limit of 100 and 30 points of room below the title bar lifts
        // 30; an input already clear lifts 0.
        lift = std::clamp(needed, 0.0, std::max(0.0, std::min(lift, atRest.top() - formTop)));
    }
    m_sv->animateContentInset(EdgeInsets{-lift, 0, 0, 0}, kLiftDuration);
}

void KeyboardLift::drop()
{
    if (!m_sv || (m_sv->targetContentInset().top == 0 && m_sv->contentInset().top == 0))
        return;
    // A zero duration ends a running lift at once, before the resting offset is put back.
    m_sv->animateContentInset(EdgeInsets{}, 0);
    m_sv->setContentOffset(m_restOffset);
}

qreal KeyboardLift::lifted() const
{
    return m_sv ? -m_sv->contentInset().top : 0;
}

} // namespace pf
