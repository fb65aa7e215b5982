// Puts every frame the engine draws on the screen. The engine's widget renders into a texture that the
// window composes with its own drawing; a frame the engine draws on its own is composed with what the
// window's last repaint of that area gathered. When the widget was shown or moved while its screen slid
// in, that could be an earlier texture of the engine's, and the page stayed hidden under the view's
// background until something else repainted the window (a resize). Repainting the widget's area after
// each of the engine's frames composes the frame just drawn.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class QWebEngineView;

namespace pf {

class FrameRepainter : public QObject {
public:
    // Watches `view`'s render widgets, those it has now and those it makes later (a navigation to another
    // site may replace them). Owned by `view`.
    static void attach(QWebEngineView *view);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FrameRepainter(QWebEngineView *view);
    void watch(QObject *child);
    void frameDrawn();

    // Held as a widget: the view still sends events while it is destroyed, when its QWebEngineView part
    // is already gone.
    QPointer<QWidget> m_view;
    bool m_queued = false;
};

} // namespace pf
