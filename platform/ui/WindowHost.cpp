/*
 * Shows a window's scene in a desktop graphics view drawn at one fixed scale and sized to the
 * window's frame in pixels. fittedScale picks a smaller scale when the desktop is too small for
 * the phone's.
 */
#include "platform/ui/WindowHost.h"

#include "platform/ui/Screen.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/Window.h"

#include <QTimer>
#include <cmath>

namespace pf {

WindowHost::WindowHost(Window *window, qreal scale, QWidget *parent)
    : QGraphicsView(window->scene(), parent), m_window(window), m_scale(scale > 0 ? scale : Screen::scale())
{
    setTransform(QTransform::fromScale(m_scale, m_scale));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const QRectF bounds = window->frame();
    setSceneRect(QRectF(QPointF(), bounds.size()));
    // Pixel sizes round up, so 320×480 points at 1.5 give a 480×720 widget.
    setFixedSize(int(std::ceil(bounds.width() * m_scale)), int(std::ceil(bounds.height() * m_scale)));
    setWindowTitle(QStringLiteral("Halvio"));
    // The status bar reads the time as it draws; on the desktop nothing else may draw it for minutes.
    auto *clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, [this] {
        if (StatusBar *bar = StatusBar::of(m_window))
            bar->update();
    });
    clock->start(10000);
}

qreal WindowHost::fittedScale(qreal points, int availablePixels, int reservedPixels)
{
    const qreal room = availablePixels - reservedPixels;
    // Zero or negative points keep the phone's scale, and so does any size that fits.
    if (points <= 0 || points * Screen::scale() <= room)
        return Screen::scale();
    // The scale rounds down to hundredths so the window never overflows. With 568 points and 900 −
    // 60 pixels, 840/568 ≈ 1.479 becomes 1.47.
    return qMax(0.25, std::floor(room / points * 100) / 100);
}

} // namespace pf
