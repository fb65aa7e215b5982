// A real window on the desktop showing a pf::Window at the screen's scale: mouse presses and drags are
// touches, the wheel scrolls, keys go to the focused text input.
#pragma once

#include <QGraphicsView>

namespace pf {

class Window;

class WindowHost : public QGraphicsView {
    Q_OBJECT
public:
    explicit WindowHost(Window *window, QWidget *parent = nullptr);

    Window *window() const { return m_window; }

private:
    Window *m_window;
};

} // namespace pf
