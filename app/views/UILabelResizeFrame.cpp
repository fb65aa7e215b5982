/*
 * Static helpers for labels and table views. They resize a label's height to its text and report
 * that height, read a frame height, set localised text from the shared string table, and give a
 * table empty header and footer views. Each one answers 0 or returns early when its argument is
 * null.
 */
#include "app/views/UILabelResizeFrame.h"

#include "app/views/UIButtonStrechableBgImage.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

float UILabelResizeFrame::resizeFrameWithWithText(pf::Label *label)
{
    if (!label)
        return 0;
    label->setFont(pf::Font::systemFont(15));
    if (UIButtonStrechableBgImage::isMissing(label->text()))
        return 10;
    const QRectF frame = label->frame();
    // Only the height changes. A 280 × 20 frame is measured within 280 × 220, and x, y and width
    // are kept.
    const QSizeF fitting = label->sizeThatFits(QSizeF(frame.width(), frame.height() + 200));
    label->setFrame(QRectF(frame.x(), frame.y(), frame.width(), fitting.height()));
    return float(fitting.height());
}

float UILabelResizeFrame::heightOfFrame(const pf::Label *label)
{
    return label ? float(label->frame().height()) : 0;
}

void UILabelResizeFrame::textWithLocalize(pf::Label *label, const QString &key)
{
    if (label)
        label->setText(pf::LocalizedStrings::shared().text(key));
}

void UITableViewRemoveExcessLine::tableViewRemoveExcessLine(pf::TableView *tableView)
{
    if (!tableView)
        return;
    // Both views are default-constructed and get a default colour.
    auto *footer = new pf::View;
    footer->setBackgroundColor(pf::Color());
    tableView->setTableFooterView(footer);
    auto *header = new pf::View;
    header->setBackgroundColor(pf::Color());
    tableView->setTableHeaderView(header);
}
