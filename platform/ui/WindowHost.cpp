#include "platform/ui/WindowHost.h"

#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace pf {

WindowHost::WindowHost(Window *window, QWidget *parent)
    : QGraphicsView(window->scene(), parent), m_window(window)
{
    const qreal scale = Screen::scale();
    setTransform(QTransform::fromScale(scale, scale));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const QRectF bounds = window->frame();
    setSceneRect(QRectF(QPointF(), bounds.size()));
    setFixedSize(int(bounds.width() * scale), int(bounds.height() * scale));
    setWindowTitle(QStringLiteral("Halvio"));
}

} // namespace pf
