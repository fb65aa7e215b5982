/*
 * Builds the label rows of payment summaries. The three factories return unattached rows or boxes
 * whose frames are already in their parent's coordinates. `stackRows` adds summary rows one under
 * another with separator lines, and `stackBoxedRows` lays a white box of the same extent behind
 * them. `addBox` and `addLine` are the shared pieces that screens also call directly.
 */
#include "app/cashier/result/PayUintView.h"

#include "app/common/AppStyle.h"
#include "app/common/Utility.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/ViewProps.h"

namespace {

pf::Color rowBorder()
{
    // The border colour of the detail rows and of the titled box.
    return Utility::colorWithHexString(QStringLiteral("#B3B3B3"));
}

pf::ViewProps rowText(std::optional<pf::Color> color = {})
{
    // A 14-point label on a clear background. Without a colour, the label keeps its own default
    // text colour.
    return {.background = pf::Color::clear(), .textColor = color, .font = pf::Font::systemFont(14)};
}

} // namespace

PayUintView::PayUintView(const QRectF &frame) : pf::View(frame)
{
    setBackgroundColor(pf::Color::clear());
}

PayUintView *PayUintView::initWithUnitViewAndPointY(qreal y, const QString &title, const QString &infoString,
                                                    Qt::Alignment alignment)
{
    // The text is measured at 200 points wide, the same width as the info label, so the row height
    // matches the wrapped text.
    const qreal textHeight =
        pf::TextMeasurer::shared().heightForWidth(infoString, pf::Font::systemFont(14), 200);
    // Example: text 56 high gives a row of 76 with an info label 56 high at y 10. Text 30 high
    // gives a row of 40 and a label 20 high.
    const qreal h = textHeight > 40 ? textHeight + 20 : 40;
    auto *row = new PayUintView(QRectF(10, y, 300, h));
    row->m_info = pf::add(row, new pf::Label(QRectF(90, 10, 200, h - 20), infoString),
                          rowText(AppColor::secondaryText()));
    row->m_info->setNumberOfLines(0);
    row->m_info->setWordWrap(true);
    row->m_info->setTextAlignment(alignment);
    // The 20-point title is centred on the row: for a row 76 high it sits at y 28.
    row->m_title = pf::add(row, new pf::Label(QRectF(10, h / 2 - 10, 80, 20), title), rowText());
    return row;
}

PayUintView *PayUintView::initPayDetailViewWithPointY(qreal y, const QString &date, const QString &fee)
{
    // The fee label is right-aligned, so its text ends at x 250 inside the 280-wide row.
    auto *row = new PayUintView(QRectF(20, y, 280, 30));
    row->setBorderWidth(0.5);
    row->setBorderColor(rowBorder());
    row->m_title = pf::add(row, new pf::Label(QRectF(10, 5, 130, 20), date), rowText());
    row->m_info = pf::add(row, new pf::Label(QRectF(120, 5, 130, 20), fee), rowText());
    row->m_info->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return row;
}

PayUintView *PayUintView::initViewDetailContextFrame(const QRectF &frame, const QString &title)
{
    // Only the title is added. Any content inside the box is placed by the caller.
    auto *box = new PayUintView(frame);
    box->setBackgroundColor(pf::Color::whiteColor());
    box->setBorderWidth(1);
    box->setBorderColor(rowBorder());
    box->setCornerRadius(8);
    box->m_title = pf::add(box, new pf::Label(QRectF(10, 10, 130, 20), title), rowText());
    return box;
}

qreal PayUintView::stackRows(pf::View *parent, qreal y, const QList<Row> &rows, Qt::Alignment alignment)
{
    for (qsizetype i = 0; i < rows.size(); ++i) {
        PayUintView *row =
            pf::add(parent, initWithUnitViewAndPointY(y, rows.at(i).title, rows.at(i).value, alignment));
        // Subtracting one makes the next row's top edge overlap this row's last point. Example:
        // from y 10, rows 40 and 76 high go at y 10 and y 49, with a line at 49, and the function
        // returns 124.
        y += row->payViewHeight() - 1;
        // No separator line is drawn after the last row. With no rows at all, `y` is returned
        // unchanged.
        if (i + 1 < rows.size())
            addLine(parent, QRectF(10, y, 300, 1));
    }
    return y;
}

qreal PayUintView::stackBoxedRows(pf::View *parent, qreal y, const QList<Row> &rows, Qt::Alignment alignment)
{
    const qreal bottom = stackRows(parent, y, rows, alignment);
    // The box spans exactly the stacked rows. With no rows it is 0 high.
    pf::View *box = addBox(parent, QRectF(10, y, 300, bottom - y));
    // The box is added after the rows, so it is sent to the back to keep the rows drawn over it.
    parent->sendSubviewToBack(box);
    return bottom;
}

pf::View *PayUintView::addBox(pf::View *parent, const QRectF &frame)
{
    return pf::add(parent, new pf::View(frame),
                   {.background = pf::Color::whiteColor(),
                    .cornerRadius = 8,
                    .borderWidth = 1,
                    .borderColor = AppColor::listBorder()});
}

void PayUintView::addLine(pf::View *parent, const QRectF &frame)
{
    // A frame 1 point high filled by its 1-point border appears as a line.
    pf::add(parent, new pf::View(frame), {.borderWidth = 1, .borderColor = AppColor::listBorder()});
}
