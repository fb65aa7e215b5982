// The column of section index titles at a table's right edge: touching or dragging along it makes the
// table jump to the section of the title under the finger.
#pragma once

#include "platform/ui/View.h"

#include <QStringList>

namespace pf {

class TableView;

class SectionIndexView : public View {
    Q_OBJECT
public:
    explicit SectionIndexView(TableView *table);

    QStringList titles() const { return m_titles; }
    void setTitles(const QStringList &titles);
    void setColor(const Color &color);
    // The title under `y` (bounds coordinates), clamped to the first and the last.
    int indexAt(qreal y) const;
    // Where the title at `index` is drawn, in bounds coordinates.
    QRectF rectForIndex(int index) const;

    void touchesBegan(const QPointF &point) override;
    void touchesMoved(const QPointF &point) override;
    void touchesEnded(const QPointF &point) override;
    void touchesCancelled() override;

protected:
    void draw(QPainter &painter, const QRectF &rect) override;

private:
    void choose(qreal y);
    qreal rowHeight() const;

    TableView *m_table;
    QStringList m_titles;
    Color m_color;
    int m_last = -1;
};

} // namespace pf
