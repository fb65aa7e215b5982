// A real window on the desktop showing a pf::Window: mouse presses and drags are touches, the wheel
// scrolls, keys go to the focused text input. The window keeps the phone's points and draws them at a
// pixel scale of its own: the phone's 2 when the desktop's screen is tall enough, less on a smaller one.
#pragma once

#include <QGraphicsView>

namespace pf {

class Window;

class WindowHost : public QGraphicsView {
    Q_OBJECT
public:
    // `scale` pixels per point; 0 takes the phone's scale (Screen::scale()).
    explicit WindowHost(Window *window, qreal scale = 0, QWidget *parent = nullptr);

    Window *window() const { return m_window; }
    qreal scale() const { return m_scale; }

    // The phone's scale when `points` fit `availablePixels` with `reservedPixels` to spare (the window
    // manager's title bar), else the largest scale, in hundredths, that fits; never below a quarter.
    static qreal fittedScale(qreal points, int availablePixels, int reservedPixels);

private:
    Window *m_window;
    qreal m_scale;
};

} // namespace pf
