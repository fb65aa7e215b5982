// The layout of the explanation pages: a heading on the "tipsBg.png" strip and numbered lines in grey
// under it. The red-packet rules and the meter-card help are laid out by it.
#pragma once

#include <QList>
#include <QRectF>
#include <QString>

namespace pf {
class View;
} // namespace pf

namespace TipsPage {

struct Line {
    QRectF frame;
    QString text;
    int lines = 2;
};

// Adds the heading (its label `headingWidth` wide) and the lines to `view`.
void layout(pf::View *view, const QString &heading, qreal headingWidth, const QList<Line> &lines);

} // namespace TipsPage
