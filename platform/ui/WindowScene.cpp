#include "platform/ui/WindowScene.h"

#include "platform/ui/Window.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>

namespace pf {

WindowScene::WindowScene(Window *window) : m_window(window) {}

void WindowScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        m_window->touchDown(event->scenePos(), event->timestamp());
}

void WindowScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
    if (event->buttons() & Qt::LeftButton)
        m_window->touchMove(event->scenePos());
}

void WindowScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        m_window->touchUp(event->scenePos(), event->timestamp());
}

void WindowScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    // A second press of a double click is one more touch.
    mousePressEvent(event);
}

void WindowScene::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    event->accept();
    // A notch away from the person (a positive delta) moves the content down, or right, by 40 points:
    // the sign of Window::wheel's delta, so that the wheel scrolls towards the list's end as it turns
    // towards the person.
    const qreal steps = event->delta() / 120.0 * 40.0;
    const QPointF delta = event->orientation() == Qt::Horizontal ? QPointF(steps, 0) : QPointF(0, steps);
    m_window->wheel(event->scenePos(), delta);
}

} // namespace pf
