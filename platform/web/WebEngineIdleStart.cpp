#include "platform/web/WebEngineIdleStart.h"

#include "platform/web/WebBackend.h"

#include <QAbstractEventDispatcher>
#include <QEvent>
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
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher || m_idle)
        return;
    // About to wait means nothing is left to do; the start runs as the loop's next event, not inside its
    // wait.
    m_idle = connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
        disconnect(m_idle);
        QMetaObject::invokeMethod(
            this,
            [this] {
                startWebEngine();
                deleteLater();
            },
            Qt::QueuedConnection);
    });
}

} // namespace pf
