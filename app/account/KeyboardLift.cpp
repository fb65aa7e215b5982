/*
 * Moves a form's scroll content up through a negative top inset and resets it when the
 * keyboard-hide notification arrives.
 */
#include "app/account/KeyboardLift.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

#include <algorithm>

KeyboardLift::KeyboardLift() = default;

KeyboardLift::~KeyboardLift()
{
    // Removing the observer keeps the hide callback, which captures `this`, from running after
    // destruction.
    pf::NotificationCenter::defaultCenter().removeObserver(&m_observer);
}

void KeyboardLift::attach(pf::ScrollView *scrollView)
{
    m_sv = scrollView;
    pf::NotificationCenter &center = pf::NotificationCenter::defaultCenter();
    // Removing first means attaching again never registers a second hide handler.
    center.removeObserver(&m_observer);
    center.addObserver(&m_observer, QString(pf::Keyboard::WillHideNotification),
                       [this](const pf::Notification &) { drop(); });
}

void KeyboardLift::lift(qreal maxLift, const pf::View *field)
{
    if (!m_sv)
        return;
    qreal lift = maxLift;
    pf::Window *window = m_sv->window();
    if (field && window) {
        const QRectF atRest =
            field->convertRectTo(field->bounds(), window).translated(0, m_sv->contentOffset().y());
        const qreal formTop = m_sv->convertPointTo(m_sv->bounds().topLeft(), window).y();
        const qreal keyboardTop = window->bounds().height() - pf::Keyboard::kHeight;
        const qreal needed = atRest.bottom() + kKeyboardGap - keyboardTop;
        // Example: field at rest spans 380–400, keyboard top 352, form top 64, maxLift 60. Needed
        // is 400 + 8 − 352 = 56, the cap is min(60, 316) = 60, so the lift is 56.
        lift = std::clamp(needed, 0.0, std::max(0.0, std::min(lift, atRest.top() - formTop)));
    }
    m_sv->animateContentInset(pf::EdgeInsets{-lift, 0, 0, 0}, kLiftDuration);
}

void KeyboardLift::drop()
{
    if (!m_sv)
        return;
    // Duration 0 applies the reset instantly, replacing any lift animation still running.
    m_sv->animateContentInset(pf::EdgeInsets{}, 0);
    m_sv->setContentOffset(QPointF(0, 0));
}

qreal KeyboardLift::lifted() const
{
    return m_sv ? -m_sv->contentInset().top : 0;
}
