#include "platform/webengine/FrameRepainter.h"

#include <QChildEvent>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QWebEngineView>

namespace pf {

void FrameRepainter::attach(QWebEngineView *view)
{
    if (view)
        new FrameRepainter(view);
}

FrameRepainter::FrameRepainter(QWebEngineView *view) : QObject(view), m_view(view)
{
    view->installEventFilter(this);
    for (QObject *child : view->children())
        watch(child);
}

bool FrameRepainter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::ChildAdded)
        watch(static_cast<QChildEvent *>(event)->child());
    return QObject::eventFilter(watched, event);
}

void FrameRepainter::watch(QObject *child)
{
    auto *widget = qobject_cast<QQuickWidget *>(child);
    if (!widget || !widget->quickWindow())
        return;
    connect(widget->quickWindow(), &QQuickWindow::afterRendering, this, &FrameRepainter::frameDrawn,
            Qt::UniqueConnection);
}

void FrameRepainter::frameDrawn()
{
    // After the frame, not inside it: the repaint gathers the texture the frame was drawn into. One
    // repaint for any number of frames drawn before it.
    if (m_queued)
        return;
    m_queued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_queued = false;
            if (m_view && m_view->isVisible())
                m_view->update();
        },
        Qt::QueuedConnection);
}

} // namespace pf
