/*
 * Converts the last touch point from window coordinates into a view's, and gives a pan's
 * translation as the distance from its start point.
 */
#include "platform/ui/GestureRecognizer.h"

#include "platform/ui/View.h"

namespace pf {

QPointF GestureRecognizer::locationInView(const View *view) const
{
    if (!view)
        return m_location;
    return view->convertPointFrom(m_location, nullptr);
}

QPointF PanGestureRecognizer::translationInView(const View *) const
{
    return m_location - m_start;
}

void PanGestureRecognizer::setTranslation(const QPointF &translation)
{
    // Moving the start point rather than storing the translation keeps later moves relative to the
    // value set.
    m_start = m_location - translation;
}

QPointF PanGestureRecognizer::velocityInView(const View *) const
{
    return m_velocity;
}

} // namespace pf
