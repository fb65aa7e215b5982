/*
 * Draws one scrolling wheel per component and reports the row where a component comes to rest.
 * Each Component stores its row count, its selected row and a drag offset in points. A pan moves
 * one column's offset; settle() turns the offset into whole rows, resets it to zero and tells the
 * delegate when the row changed. A tap uses settle() too, after setting an offset of whole rows.
 * The delegate is asked for counts, widths and titles every time they are needed.
 */
#include "platform/ui/PickerView.h"

#include "platform/ui/GestureRecognizer.h"

#include <QPainter>
#include <cmath>

namespace pf {

PickerView::PickerView(const QRectF &frame) : View(frame.isNull() ? QRectF(0, 0, 320, 216) : frame)
{
    setBackgroundColor(Color::whiteColor());
    // Clipping keeps the rows drawn above and below the visible band inside the picker.
    setClipsToBounds(true);
    addGestureRecognizer(
        std::make_unique<PanGestureRecognizer>([this](PanGestureRecognizer &pan) { panned(pan); }));
}

void PickerView::setDelegate(PickerViewDelegate *delegate)
{
    m_delegate = delegate;
    reloadAllComponents();
}

void PickerView::setFont(const Font &font)
{
    m_font = font;
    update();
}

int PickerView::numberOfRowsInComponent(int component) const
{
    return component >= 0 && component < numberOfComponents() ? m_components[component].rows : 0;
}

void PickerView::reloadAllComponents()
{
    // resize keeps the state of components that still exist, so reloadComponent() can keep their
    // selections, clamped to the new row counts.
    const int count = m_delegate ? std::max(0, m_delegate->numberOfComponents(this)) : 0;
    m_components.resize(count);
    for (int i = 0; i < count; ++i)
        reloadComponent(i);
    update();
}

void PickerView::reloadComponent(int component)
{
    if (!m_delegate || component < 0 || component >= numberOfComponents())
        return;
    Component &c = m_components[component];
    c.rows = std::max(0, m_delegate->numberOfRows(this, component));
    // An empty component keeps selection 0; selectedRowInComponent() reports it as -1.
    c.selected = std::clamp(c.selected, 0, std::max(0, c.rows - 1));
    c.offset = 0;
    update();
}

void PickerView::selectRow(int row, int component, bool)
{
    if (component < 0 || component >= numberOfComponents())
        return;
    Component &c = m_components[component];
    c.selected = std::clamp(row, 0, std::max(0, c.rows - 1));
    c.offset = 0;
    update();
}

int PickerView::selectedRowInComponent(int component) const
{
    if (component < 0 || component >= numberOfComponents() || m_components[component].rows == 0)
        return -1;
    return m_components[component].selected;
}

QRectF PickerView::rectForComponent(int component) const
{
    const int count = numberOfComponents();
    if (component < 0 || component >= count)
        return {};
    std::vector<qreal> widths(count, 0);
    qreal fixed = 0;
    int flexible = 0;
    for (int i = 0; i < count; ++i) {
        // The delegate takes a non-const picker, so const is cast away just for this query.
        widths[i] = m_delegate ? m_delegate->widthForComponent(const_cast<PickerView *>(this), i) : 0;
        if (widths[i] > 0)
            fixed += widths[i];
        else
            ++flexible;
    }
    // Example: width 320 with widths {100, 0, 0} gives share (320-100)/2 = 110, so component 2
    // spans x 210 to 320. When fixed widths exceed the bounds, flexible columns get zero width.
    const qreal share = flexible ? std::max(0.0, bounds().width() - fixed) / flexible : 0;
    qreal x = 0;
    for (int i = 0; i < component; ++i)
        x += widths[i] > 0 ? widths[i] : share;
    return {x, 0, widths[component] > 0 ? widths[component] : share, bounds().height()};
}

int PickerView::componentAt(const QPointF &point) const
{
    for (int i = 0; i < numberOfComponents(); ++i) {
        // Columns span the full height, so only x is tested.
        if (rectForComponent(i).contains(QPointF(point.x(), 0)))
            return i;
    }
    return -1;
}

void PickerView::settle(int component)
{
    Component &c = m_components[component];
    // A positive offset moves rows down and brings earlier rows to the centre; e.g. offset 70
    // rounds to 2 rows, so the selection moves back by 2.
    const int moved = int(std::lround(c.offset / kRowHeight));
    const int row = std::clamp(c.selected - moved, 0, std::max(0, c.rows - 1));
    c.offset = 0;
    const bool changed = row != c.selected;
    c.selected = row;
    update();
    // The delegate is told only when the selection actually changed and the component has rows.
    if (changed && m_delegate && c.rows > 0)
        m_delegate->didSelectRow(this, row, component);
}

void PickerView::panned(PanGestureRecognizer &pan)
{
    if (pan.state() == GestureRecognizer::State::Began)
        m_dragged = componentAt(
            convertPointFrom(pan.locationInView(nullptr) - pan.translationInView(nullptr), nullptr));
    if (m_dragged < 0 || m_dragged >= numberOfComponents())
        return;
    // The offset is the total translation since the drag began, not a delta, so the column follows
    // the finger.
    m_components[m_dragged].offset = pan.translationInView(this).y();
    update();
    if (pan.state() == GestureRecognizer::State::Ended) {
        settle(m_dragged);
        m_dragged = -1;
    }
}

void PickerView::touchesEnded(const QPointF &point)
{
    const int component = componentAt(point);
    if (component < 0)
        return;
    Component &c = m_components[component];
    const qreal centre = bounds().height() / 2;
    // Step is the tapped row's distance from the centre band in rows: 1 for the row just below, -1
    // for the row just above, 0 inside the band.
    const int step = int(std::floor((point.y() - (centre - kRowHeight / 2)) / kRowHeight));
    if (step == 0)
        return;
    // A negative offset of whole rows makes settle() move the selection forward by step, e.g. a
    // tap one row below selects the next row.
    c.offset = -step * kRowHeight;
    settle(component);
}

void PickerView::draw(QPainter &painter, const QRectF &rect)
{
    const qreal centre = rect.height() / 2;
    painter.setFont(m_font.toQFont());
    for (int i = 0; i < numberOfComponents(); ++i) {
        const Component &c = m_components[i];
        const QRectF column = rectForComponent(i);
        // Rows drawn on each side of the selection, e.g. height 216 gives ceil(3.375)+1 = 5; the
        // range moves by the whole rows of the current offset.
        const int visible = int(std::ceil(rect.height() / kRowHeight / 2)) + 1;
        for (int row = c.selected - visible - int(c.offset / kRowHeight);
             row <= c.selected + visible - int(c.offset / kRowHeight); ++row) {
            if (row < 0 || row >= c.rows || !m_delegate)
                continue;
            const qreal y = centre - kRowHeight / 2 + (row - c.selected) * kRowHeight + c.offset;
            // Fades rows by distance from the centre as a share of half the height: fully opaque
            // at the centre, down to 0.15 at the edges.
            const qreal distance = std::abs(y + kRowHeight / 2 - centre) / centre;
            painter.setPen(QColor::fromRgbF(0, 0, 0, std::max(0.15, 1.0 - distance * 0.85)));
            painter.drawText(QRectF(column.left() + 4, y, column.width() - 8, kRowHeight), Qt::AlignCenter,
                             m_delegate->titleForRow(this, row, i));
        }
    }
    // The two lines mark the centre band where the selected row rests.
    painter.setPen(QPen(QColor(200, 200, 200), 0.5));
    painter.drawLine(QPointF(0, centre - kRowHeight / 2), QPointF(rect.width(), centre - kRowHeight / 2));
    painter.drawLine(QPointF(0, centre + kRowHeight / 2), QPointF(rect.width(), centre + kRowHeight / 2));
}

} // namespace pf
