/*
 * Maps heights in the index column to title indexes and tells the table about each newly touched
 * title. Titles sit in equal rows of at most 16 points, centred vertically in the frame. Touches
 * and the pan recogniser both go through choose. choose remembers the last index, so a drag calls
 * the table only when the title changes. Ending a touch or a pan clears that memory.
 */
#include "platform/ui/SectionIndexView.h"

#include "platform/ui/Font.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableView.h"

#include <QPainter>
#include <algorithm>

namespace pf {

namespace {
constexpr qreal kMaxRowHeight = 16;
}

SectionIndexView::SectionIndexView(TableView *table) : m_table(table)
{
    // Dragging along the index picks titles instead of scrolling the table.
    auto pan = std::make_unique<PanGestureRecognizer>([this](PanGestureRecognizer &p) {
        // Began and Changed pick the title under the finger. Any other state clears m_last, so the
        // next touch reports even the same title again.
        if (p.state() == GestureRecognizer::State::Began || p.state() == GestureRecognizer::State::Changed)
            choose(p.locationInView(this).y());
        else
            m_last = -1;
    });
    addGestureRecognizer(std::move(pan));
}

void SectionIndexView::setTitles(const QStringList &titles)
{
    if (titles == m_titles)
        return;
    m_titles = titles;
    update();
}

void SectionIndexView::setColor(const Color &color)
{
    m_color = color;
    update();
}

qreal SectionIndexView::rowHeight() const
{
    // Rows share the height evenly but stop at 16: a 400-high frame gives 16 for 10 titles and 8
    // for 50. No titles give 0, with no division.
    return m_titles.isEmpty() ? 0 : std::min(kMaxRowHeight, frame().height() / m_titles.size());
}

QRectF SectionIndexView::rectForIndex(int index) const
{
    const qreal h = rowHeight();
    // Centres the column: 400 high with 10 rows of 16 gives top = (400 - 160) / 2 = 120.
    const qreal top = (frame().height() - h * m_titles.size()) / 2;
    return {0, top + index * h, frame().width(), h};
}

int SectionIndexView::indexAt(qreal y) const
{
    if (m_titles.isEmpty())
        return -1;
    const qreal h = rowHeight();
    const qreal top = (frame().height() - h * m_titles.size()) / 2;
    // With a zero row height every y maps to the first title. With top 120 and h 16, y = 150 gives
    // floor(30 / 16) = 1.
    const int i = h > 0 ? int(std::floor((y - top) / h)) : 0;
    return std::clamp(i, 0, int(m_titles.size()) - 1);
}

void SectionIndexView::choose(qreal y)
{
    const int i = indexAt(y);
    // -1 means there are no titles. A repeated index is dropped, so dragging within one row
    // reaches the table once.
    if (i < 0 || i == m_last)
        return;
    m_last = i;
    m_table->indexTitleChosen(i);
}

void SectionIndexView::touchesBegan(const QPointF &point)
{
    m_last = -1;
    choose(point.y());
}

void SectionIndexView::touchesMoved(const QPointF &point)
{
    choose(point.y());
}
void SectionIndexView::touchesEnded(const QPointF &)
{
    m_last = -1;
}
void SectionIndexView::touchesCancelled()
{
    m_last = -1;
}

void SectionIndexView::draw(QPainter &painter, const QRectF &)
{
    painter.setPen(m_color.toQColor());
    QFont font = Font::boldSystemFont(11).toQFont();
    painter.setFont(font);
    for (int i = 0; i < m_titles.size(); ++i)
        painter.drawText(rectForIndex(i), Qt::AlignCenter, m_titles[i]);
}

} // namespace pf
