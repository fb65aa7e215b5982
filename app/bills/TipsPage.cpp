/*
 * Adds a heading strip at y 54 and one grey label per entry of `lines` to the given view, in the
 * given order. Nothing is removed first, so a second call stacks a copy on top.
 */
#include "app/bills/TipsPage.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewProps.h"

void TipsPage::layout(pf::View *view, const QString &heading, qreal headingWidth, const QList<Line> &lines)
{
    auto *strip = pf::add(view, new pf::ImageView(QRectF(10, 54, 300, 30)));
    strip->setImage(pf::Image::named(QStringLiteral("tipsBg.png")));
    pf::add(strip, new pf::Label(QRectF(40, 5, headingWidth, 20), heading),
            {.background = pf::Color::clear(), .font = pf::Font::systemFont(15)});
    for (const Line &line : lines) {
        pf::Label *label = pf::add(view, new pf::Label(line.frame, line.text),
                                   {.background = pf::Color::clear(),
                                    .textColor = pf::Color::gray(),
                                    .font = pf::Font::systemFont(13)});
        label->setNumberOfLines(line.lines);
        // A one-line label does not wrap; any other count wraps within the frame's width.
        label->setWordWrap(line.lines != 1);
        // Two lines of 13-point type need a little more than the 35 points given; the label grows to
        // them rather than dropping the second.
        const qreal needed = label->sizeThatFits(QSizeF(line.frame.width(), 1000)).height();
        // Labels only grow: a frame taller than its text keeps its height, and the width never
        // changes.
        if (needed > line.frame.height())
            label->setFrame(QRectF(line.frame.topLeft(), QSizeF(line.frame.width(), needed)));
    }
}
