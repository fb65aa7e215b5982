#include "platform/web/WebEngineIdleStart.h"

#include "platform/web/WebBackend.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace pf {

void WebEngineIdleStart::attach(QWindow *window)
{
    if (window)
        new WebEngineIdleStart(window);
}

WebEngineIdleStart::WebEngineIdleStart(QWindow *window) : QObject(window), m_window(window)
{
    if (window->isExposed())
        startWhenIdle();
    else
        window->installEventFilter(this);
}

bool WebEngineIdleStart::eventFilter(QObject *watched, QEvent *event)
{
    // The window draws its first frame and puts it on the screen while it handles this event.
    if (watched == m_window && event->type() == QEvent::Expose && m_window->isExposed()) {
        m_window->removeEventFilter(this);
        startWhenIdle();
    }
    return QObject::eventFilter(watched, event);
}

void WebEngineIdleStart::startWhenIdle()
{
    // A timer of no interval runs once the events waiting now are handled; the event loop runs such
    // timers when it has nothing else to do.
    QTimer::singleShot(0, this, [this] {
        startWebEngine();
        deleteLater();
    });
}

} // namespace pf
