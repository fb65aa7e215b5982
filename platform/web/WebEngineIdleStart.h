// Starts the web engine (see startWebEngine) once a window is on the screen and the event loop first has
// nothing to do, so that neither the window's first frame nor the first page waits for the engine's start.
#pragma once

#include <QObject>
#include <QPointer>

class QWindow;

namespace pf {

class WebEngineIdleStart : public QObject {
public:
    // Watches `window`; owned by it, and gone once the engine has started.
    static void attach(QWindow *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WebEngineIdleStart(QWindow *window);
    void startWhenIdle();

    QPointer<QWindow> m_window;
};

} // namespace pf
