/*
 * Builds the four goods-detail rows, each 320 wide, with starting heights of 150, 70, 40 and 81.
 * It also holds setCellHight, which grows a label and its cell once the label's text is set.
 * Labels made by detailLabel wrap onto any number of lines, so the measured text height decides
 * the size. Text must be set before sizing, or the measured height will not match it.
 */
#include "app/cashier/shop/GoodDetailCells.h"

#include "app/views/NetImageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/ViewProps.h"

namespace {

const pf::Color kDetailLine = pf::Color::rgb255(220, 220, 220);

// Wraps without a line limit, so the height comes from setCellHight rather than from the frame
// given here.
pf::Label *detailLabel(pf::View *parent, const QRectF &frame, qreal size,
                       const pf::Color &color = pf::Color::black())
{
    auto *label =
        pf::add(parent, new pf::Label(frame),
                {.background = pf::Color::clear(), .textColor = color, .font = pf::Font::systemFont(size)});
    label->setNumberOfLines(0);
    label->setWordWrap(true);
    return label;
}

// The frame height set here is the row's starting height, and sizing later adds to it.
void prepareDetailCell(pf::TableViewCell *cell, qreal height)
{
    cell->setSelectionStyle(pf::TableViewCell::SelectionStyle::None);
    cell->setFrame(QRectF(0, 0, 320, height));
}

void moveDown(pf::View *view, qreal by)
{
    QRectF frame = view->frame();
    frame.translate(0, by);
    view->setFrame(frame);
}

} // namespace

GoodCell::GoodCell() : pf::TableViewCell(Style::Default, kIdentifier)
{
    prepareDetailCell(this, 150);
    goodView = pf::add(contentView(), new NetImageView(QRectF(110, 10, 100, 100)));
    name = detailLabel(contentView(), QRectF(10, 118, 300, 16), 14);
}

GoodCellOne::GoodCellOne() : pf::TableViewCell(Style::Default, kIdentifier)
{
    prepareDetailCell(this, 70);
    priceLabel = detailLabel(contentView(), QRectF(10, 8, 100, 20), 17, pf::Color::rgb255(245, 139, 25));
    priceMLabel = detailLabel(contentView(), QRectF(120, 10, 100, 16), 13, pf::Color::gray());
    centerLine = pf::add(contentView(), new pf::View(QRectF(0, 34, 320, 1)), {.background = kDetailLine});
    descriptionLabel = detailLabel(contentView(), QRectF(10, 44, 300, 16), 12, pf::Color::darkGray());
}

GoodCellTow::GoodCellTow() : pf::TableViewCell(Style::Default, kIdentifier)
{
    prepareDetailCell(this, 40);
    descriptionLabel = detailLabel(contentView(), QRectF(10, 12, 300, 16), 13);
}

GoodDetailThr::GoodDetailThr() : pf::TableViewCell(Style::Default, kIdentifier)
{
    prepareDetailCell(this, 81);
    addressLabel = detailLabel(contentView(), QRectF(10, 12, 300, 16), 13);
    centerLine = pf::add(contentView(), new pf::View(QRectF(0, 40, 320, 1)), {.background = kDetailLine});
    phoneMlabel = detailLabel(contentView(), QRectF(10, 50, 70, 20), 13, pf::Color::gray());
    phoneMlabel->setText(QStringLiteral("商家电话："));
    phoneLabel = detailLabel(contentView(), QRectF(80, 50, 200, 20), 13);
    // A clear button covering the phone line (y 41 to 80) makes a tap anywhere on that line run
    // cellClick.
    cellBnt =
        pf::add(contentView(), new pf::Button(QRectF(0, 41, 320, 39)), {.background = pf::Color::clear()});
    cellBnt->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { cellClick(); });
    footLine = pf::add(contentView(), new pf::View(QRectF(0, 80, 320, 1)), {.background = kDetailLine});
}

void GoodDetailThr::cellClick()
{
    // Without a callback set, a tap does nothing.
    if (onCall)
        onCall(phoneLabel->text());
}

void GoodDetailSizing::setCellHight(pf::Label *label, pf::TableViewCell *cell, const QString &cellID)
{
    const pf::TextMeasurer &measurer = pf::TextMeasurer::shared();
    // Measured at the label's current width, so a wider label measures shorter.
    const qreal h = measurer.heightForWidth(label->text(), label->font(), label->frame().width());
    // Text up to 16 points high, one line, keeps the built frames. For example, h = 40 sets the
    // label height to 50 and grows the cell by 24.
    if (h > 16) {
        QRectF frame = label->frame();
        frame.setHeight(h + 10);
        label->setFrame(frame);
        const qreal grow = h - 16;
        QRectF cellFrame = cell->frame();
        // For row "0", the cell grows only when h plus the label's y exceeds 100.
        if (cellID == QStringLiteral("0")) {
            if (h + label->frame().y() > 100)
                cellFrame.setHeight(cellFrame.height() + grow);
        } else {
            cellFrame.setHeight(cellFrame.height() + grow);
        }
        cell->setFrame(cellFrame);
        // In the phone row, the views below the address move down by the same growth, and the foot
        // line is pinned to the new bottom. For example, with a growth of 24 the cell becomes 105
        // high and the foot line sits at y 104.
        if (auto *three = qobject_cast<GoodDetailThr *>(cell); three && cellID == QStringLiteral("three")) {
            for (pf::View *moved : std::initializer_list<pf::View *>{three->centerLine, three->phoneLabel,
                                                                     three->phoneMlabel, three->cellBnt})
                moveDown(moved, grow);
            three->footLine->setFrame(QRectF(0, cellFrame.height() - 1, 320, 1));
        }
    }
    // Draws a strike line over the market price. The child with tag 100 is reused when it is
    // present, so sizing twice adds no second line.
    if (auto *one = qobject_cast<GoodCellOne *>(cell); one && cellID == QStringLiteral("one")) {
        auto *strike = qobject_cast<pf::Label *>(one->priceMLabel->viewWithTag(100));
        if (!strike)
            strike = pf::add(one->priceMLabel, new pf::Label(QRectF(0, 7, 5, 1)), {.tag = 100});
        strike->setBackgroundColor(pf::Color::lightGray());
        QRectF frame = strike->frame();
        // For example, text 40 points wide in a 100-point label gives a width of 42.
        frame.setWidth(std::min(one->priceMLabel->frame().width(),
                                measurer.width(one->priceMLabel->text(), one->priceMLabel->font())) +
                       2);
        strike->setFrame(frame);
    }
}
