// The label rows with which order summaries and record details are stacked: a titled summary row whose
// height follows its text, a dated detail row with a fee, and a white titled box.
#pragma once

#include "platform/ui/View.h"

#include <QList>
#include <QString>

namespace pf {
class Label;
} // namespace pf

class PayUintView : public pf::View {
    Q_OBJECT
public:
    // A summary row at (10, y), 300 wide: the title at the left, centred on the row, and the info text
    // wrapped within 200 points; 40 high, or the text's height plus 20 when that is more than 40.
    static PayUintView *initWithUnitViewAndPointY(qreal y, const QString &title, const QString &infoString,
                                                  Qt::Alignment alignment);
    // A detail row at (20, y), 280 by 30, with a thin border: the date at the left, the fee at the right.
    static PayUintView *initPayDetailViewWithPointY(qreal y, const QString &date, const QString &fee);
    // A white box with a rounded border and a title at its top left.
    static PayUintView *initViewDetailContextFrame(const QRectF &frame, const QString &title);

    qreal payViewHeight() const { return frame().height(); }

    struct Row {
        QString title;
        QString value;
    };
    // Summary rows in `parent` from `y` down, each sharing its top border line with the row above, a line
    // under every row but the last; answers the y after the last row (its bottom less one point).
    static qreal stackRows(pf::View *parent, qreal y, const QList<Row> &rows, Qt::Alignment alignment);
    // The rows from `y` on a white box laid behind everything else in `parent`.
    static qreal stackBoxedRows(pf::View *parent, qreal y, const QList<Row> &rows, Qt::Alignment alignment);
    // A white box with a 1-point "#B3B3B3" border and corner radius 8.
    static pf::View *addBox(pf::View *parent, const QRectF &frame);
    // A 1-point "#B3B3B3" line.
    static void addLine(pf::View *parent, const QRectF &frame);

    pf::Label *titleLabel() const { return m_title; }
    pf::Label *infoLabel() const { return m_info; }

private:
    explicit PayUintView(const QRectF &frame);

    pf::Label *m_title = nullptr;
    pf::Label *m_info = nullptr;
};
