/*
 * Draws a centred row of dots and moves the current page by one when a tap ends. Page count and
 * current page are both clamped, so the current page is always in range, or 0 when there are no
 * pages. sizeForNumberOfPages() gives the row width that both draw() and the tap test use to find
 * the dots.
 */
#include "platform/ui/PageControl.h"

#include <QPainter>

namespace pf {

namespace {
constexpr qreal kDot = 7;
constexpr qreal kSpacing = 9;
} // namespace

PageControl::PageControl(const QRectF &frame) : Control(frame) {}

void PageControl::setNumberOfPages(int pages)
{
    m_pages = std::max(0, pages);
    // When the count shrinks, the current page is pulled back into range, e.g. page 4 becomes 2
    // with 3 pages.
    m_current = std::clamp(m_current, 0, std::max(0, m_pages - 1));
    updateVisibility();
    update();
}

void PageControl::setCurrentPage(int page)
{
    m_current = std::clamp(page, 0, std::max(0, m_pages - 1));
    update();
}

void PageControl::setHidesForSinglePage(bool hides)
{
    m_hidesForSingle = hides;
    updateVisibility();
}

void PageControl::setPageIndicatorTintColor(const Color &color)
{
    m_tint = color;
    update();
}

void PageControl::setCurrentPageIndicatorTintColor(const Color &color)
{
    m_currentTint = color;
    update();
}

void PageControl::updateVisibility()
{
    // Visibility changes only while hiding is on; turning it off leaves the current hidden state
    // as it is.
    if (m_hidesForSingle)
        setHidden(m_pages <= 1);
}

QSizeF PageControl::sizeForNumberOfPages(int pages) const
{
    // Three pages make 3*7 + 2*9 = 39 points wide; the height is fixed at 37.
    return {pages > 0 ? pages * kDot + (pages - 1) * kSpacing : 0, 37};
}

void PageControl::touchesEnded(const QPointF &point)
{
    // Tracking is read before the base class ends it, so only a touch that the control was
    // tracking can change the page.
    const bool tracking = isTracking();
    Control::touchesEnded(point);
    if (!tracking || !bounds().contains(point) || m_pages == 0)
        return;
    const qreal rowWidth = sizeForNumberOfPages(m_pages).width();
    const qreal left = (bounds().width() - rowWidth) / 2;
    // Example: width 100 with 3 pages gives left 30.5; for page 1 the centre is 30.5 + 16 + 3.5 =
    // 50, so a tap at x 60 moves to page 2.
    const qreal currentCenter = left + m_current * (kDot + kSpacing) + kDot / 2;
    const int next = std::clamp(m_current + (point.x() > currentCenter ? 1 : -1), 0, m_pages - 1);
    // At either end the clamp keeps the same page, and then no action is sent.
    if (next == m_current)
        return;
    m_current = next;
    update();
    sendActions(ValueChanged);
}

void PageControl::draw(QPainter &painter, const QRectF &rect)
{
    const qreal rowWidth = sizeForNumberOfPages(m_pages).width();
    qreal x = rect.left() + (rect.width() - rowWidth) / 2;
    const qreal y = rect.top() + (rect.height() - kDot) / 2;
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < m_pages; ++i) {
        painter.setBrush((i == m_current ? m_currentTint : m_tint).toQColor());
        painter.drawEllipse(QRectF(x, y, kDot, kDot));
        x += kDot + kSpacing;
    }
}

} // namespace pf
