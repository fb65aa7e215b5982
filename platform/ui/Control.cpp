/*
 * Keeps the closure targets and turns touch callbacks into control events. A touch on an enabled
 * control starts tracking and highlights it. Moves keep the highlight only while the point is
 * inside the bounds grown by kTouchMargin. Ending or cancelling stops tracking and sends
 * TouchUpInside, TouchUpOutside or TouchCancel. The state setters call stateChanged only on a real
 * change.
 */
#include "platform/ui/Control.h"

#include <QPointer>

namespace pf {

Control::Control(const QRectF &frame) : View(frame) {}

int Control::addTarget(Events events, Action action)
{
    // Ids start at 1 and are never reused, so removing one id cannot drop a later registration.
    const int id = m_nextId++;
    m_targets.push_back({id, events, std::move(action)});
    return id;
}

void Control::removeTarget(int id)
{
    std::erase_if(m_targets, [id](const Target &t) { return t.id == id; });
}

void Control::sendActions(Event event)
{
    // Dispatch iterates a copy, so actions may add or remove targets; targets removed mid-dispatch
    // still run in this pass. The QPointer stops the loop if an action deletes the control.
    QPointer<Control> self = this;
    const std::vector<Target> targets = m_targets;
    for (const Target &target : targets) {
        if (!self)
            return;
        if (target.events.testFlag(event) && target.action)
            target.action(this);
    }
}

void Control::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    stateChanged();
}

void Control::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    stateChanged();
}

void Control::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    stateChanged();
}

int Control::state() const
{
    int s = Normal;
    if (m_highlighted)
        s |= Highlighted;
    if (!m_enabled)
        s |= Disabled;
    if (m_selected)
        s |= Selected;
    return s;
}

void Control::touchesBegan(const QPointF &)
{
    // No tracking starts here, so a disabled control ignores the whole touch, including its later
    // moves and end.
    if (!m_enabled)
        return;
    m_tracking = true;
    setHighlighted(true);
    sendActions(TouchDown);
}

void Control::touchesMoved(const QPointF &point)
{
    if (!m_tracking)
        return;
    // For example, with bounds 100×44 and a margin of 70, a point at (150, 20) still counts as
    // inside and keeps the highlight.
    setHighlighted(
        bounds().adjusted(-kTouchMargin, -kTouchMargin, kTouchMargin, kTouchMargin).contains(point));
}

void Control::touchesEnded(const QPointF &point)
{
    if (!m_tracking)
        return;
    // Tracking and the highlight are cleared before actions run, so actions see the control in its
    // unpressed state.
    m_tracking = false;
    setHighlighted(false);
    const bool inside =
        bounds().adjusted(-kTouchMargin, -kTouchMargin, kTouchMargin, kTouchMargin).contains(point);
    sendActions(inside ? TouchUpInside : TouchUpOutside);
}

void Control::touchesCancelled()
{
    if (!m_tracking)
        return;
    m_tracking = false;
    setHighlighted(false);
    sendActions(TouchCancel);
}

} // namespace pf
