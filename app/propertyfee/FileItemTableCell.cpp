/*
 * One month's row in a list of arrears: the date and total at the top, a fold button, and an inner
 * table of the month's charges that opens between them. The owning list calls monthCell for each
 * row and rowHeight for its height, which match the layout setUnfolded gives. A folded month is 80
 * points, and an unfolded one adds 50 per charge. Tapping the button flips the fold here, then
 * passes the button, tagged with the row index, to the delegate. With isShow set, the cell never
 * shows a check mark.
 */
#include "app/propertyfee/FileItemTableCell.h"

#include "app/propertyfee/SubCell.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewProps.h"

namespace {

const pf::Color kButtonBackground = pf::Color::hex("#e3e2e1");

} // namespace

FileItemTableCell::FileItemTableCell(const QString &reuseIdentifier)
    : pf::TableViewCell(Style::Value1, reuseIdentifier)
{
    const pf::ViewProps props{.background = pf::Color::clear(), .font = pf::Font::systemFont(16)};
    m_dateLabel = pf::add(contentView(), new pf::Label(QRectF(40, 15, 120, 20)), props);
    m_feeLabel = pf::add(contentView(), new pf::Label(QRectF(130, 15, 100, 20)), props);
    m_feeLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_button =
        pf::add(contentView(), new pf::Button(QRectF(0, 50, 300, 30)), {.background = kButtonBackground});
    m_button->setImage(pf::Image::named(QStringLiteral("icon_openList")));
    m_button->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { detailButtonPressed(); });
    // The inner table takes no touches and starts folded at zero height.
    m_table = pf::add(contentView(), new pf::TableView(QRectF(0, 50, 300, 0)),
                      {.background = pf::Color::whiteColor(),
                       .borderWidth = 1,
                       .borderColor = pf::Color::hex("#B3B3B3"),
                       .interaction = false});
    m_table->setDataSource(this);
    m_table->setDelegate(this);
}

FileItemTableCell::~FileItemTableCell()
{
    m_table->setDataSource(nullptr);
    m_table->setDelegate(nullptr);
}

FileItemTableCell *FileItemTableCell::monthCell(pf::TableView *table, int index, const Item &node,
                                                FileItemTableCellDelegate *delegate, bool isShow,
                                                bool showTick)
{
    // The delegate and isShow are set only on a new cell; a reused one keeps those it was made
    // with.
    auto *cell = dynamic_cast<FileItemTableCell *>(table->dequeueReusableCellWithIdentifier(kIdentifier));
    if (!cell) {
        cell = new FileItemTableCell(kIdentifier);
        cell->setDelegate(delegate);
        cell->setIsShow(isShow);
    }
    cell->setBtnTag(index);
    cell->setAccessoryType(AccessoryType::None);
    cell->textLabel()->setTextColor(pf::Color::black());
    // Without showTick the check state is left as the cell last had it.
    if (showTick)
        cell->setChecked(node.isChecked);
    cell->setSubArr(node.nodeChildren);
    // setSubArr comes first because setUnfolded sizes the inner table from the number of charges.
    cell->setUnfolded(node.isExpanded);
    cell->setDate(node.titleNameSet);
    // The month's total is never discounted.
    cell->setFee(node.total(QStringLiteral("%.2f")));
    return cell;
}

qreal FileItemTableCell::rowHeight(const Item &node)
{
    return node.isExpanded ? 80 + 50 * node.nodeChildren.size() : 80;
}

void FileItemTableCell::setBtnTag(int tag)
{
    m_button->setTag(tag);
}

void FileItemTableCell::setDate(const QString &date)
{
    if (date == m_date)
        return;
    m_date = date;
    m_dateLabel->setText(date);
}

void FileItemTableCell::setFee(const QString &fee)
{
    if (fee == m_fee)
        return;
    m_fee = fee;
    m_feeLabel->setText(fee);
}

void FileItemTableCell::setSubArr(const QList<ArrearsRecordModel> &rows)
{
    m_subArr = rows;
    m_table->reloadData();
}

void FileItemTableCell::makeCheckImage()
{
    // Made once, on first need, and never for a cell with isShow.
    if (m_checkImage || m_isShow)
        return;
    m_checkImage = pf::add(contentView(), new pf::ImageView(QRectF(5, 9, 32, 32)), {.interaction = false});
    m_checkImage->setImage(pf::Image::named(QStringLiteral("selectedIcon")));
}

void FileItemTableCell::setChecked(bool checked)
{
    m_checked = checked;
    // A cell without check marks stays white whatever it is told.
    if (m_isShow) {
        setBackgroundColor(pf::Color::whiteColor());
        return;
    }
    makeCheckImage();
    m_checkImage->setImage(
        pf::Image::named(checked ? QStringLiteral("selectedIcon_selected") : QStringLiteral("selectedIcon")));
    setBackgroundColor(checked ? pf::Color::rgb255(223, 230, 250) : pf::Color::whiteColor());
}

// Both arguments are ignored: entering or leaving editing only resets the look and puts the check
// mark back.
void FileItemTableCell::setEditing(bool, bool)
{
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(pf::Color::whiteColor());
    m_dateLabel->setBackgroundColor(pf::Color::clear());
    m_feeLabel->setBackgroundColor(pf::Color::clear());
    if (!m_isShow)
        setChecked(m_checked);
}

void FileItemTableCell::setUnfolded(bool unfolded)
{
    const qreal rows = 50 * m_subArr.size();
    m_button->setSelected(unfolded);
    // Unfolded, the button drops below the charges and covers the inner table's 30-point closing
    // row. With 3 charges the table spans 50 to 230, the button 200 to 230, and rowHeight gives
    // 230.
    m_button->setFrame(QRectF(0, unfolded ? rows + 50 : 50, 300, 30));
    m_button->setBackgroundColor(kButtonBackground);
    m_table->setFrame(QRectF(0, 50, 300, unfolded ? rows + 30 : 0));
}

void FileItemTableCell::detailButtonPressed()
{
    // The button's selected state is the fold: the cell flips it first, then the delegate hears,
    // and the row's item is not changed here.
    setUnfolded(!m_button->isSelected());
    if (m_delegate)
        m_delegate->detailButttonPressed(m_button);
}

int FileItemTableCell::numberOfRowsInSection(pf::TableView *, int)
{
    pf::log("%d", int(m_subArr.size()) + 1);
    // One row more than the charges: the last one is the closing bar.
    return int(m_subArr.size()) + 1;
}

pf::TableViewCell *FileItemTableCell::cellForRowAtIndexPath(pf::TableView *tableView,
                                                            const pf::IndexPath &indexPath)
{
    if (indexPath.row < m_subArr.size()) {
        // Charge rows reuse cells under this cell's identifier in the inner table, while the
        // closing row is made anew each time.
        auto *cell = dynamic_cast<SubCell *>(tableView->dequeueReusableCellWithIdentifier(kIdentifier));
        if (!cell)
            cell = new SubCell(kIdentifier);
        const ArrearsRecordModel &row = m_subArr.at(indexPath.row);
        cell->setDate(row.itemname);
        cell->setFee(row.actualfee);
        return cell;
    }
    auto *closing = new pf::TableViewCell(Style::Default, QString());
    closing->setFrame(QRectF(0, 0, 320, 30));
    auto *bar = pf::add(closing->contentView(), new pf::View(QRectF(0, 0, 320, 30)),
                        {.background = kButtonBackground});
    pf::add(bar, new pf::ImageView(QRectF(137, 6, 26, 17)))
        ->setImage(pf::Image::named(QStringLiteral("icon_closeList")));
    return closing;
}

qreal FileItemTableCell::heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &indexPath)
{
    // Charges are 50 points high and the closing bar 30, matching setUnfolded's 50 per charge plus
    // 30.
    return indexPath.row < m_subArr.size() ? 50 : 30;
}
