// The graphics scene of a window: mouse input becomes the window's touches, with the input's own time.
#pragma once

#include <QGraphicsScene>

namespace pf {

class Window;

class WindowScene : public QGraphicsScene {
    Q_OBJECT
public:
    explicit WindowScene(Window *window);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;

private:
    Window *m_window;
};

} // namespace pf
