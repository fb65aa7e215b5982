/*
 * Builds and runs the list popup. The constructor sizes the layer to the screen, and initialize
 * centres a 240×300 box holding the title label and a table that uses the popup as both its data
 * source and its delegate. show puts the layer on the controller's window. A row tap goes through
 * selectItem to didSelectRowAtIndexPath, which tells the delegate and dismisses; any other tap
 * goes through click.
 */
#include "app/views/ColorPopupView.h"

#include "app/common/AppStyle.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

ColorPopupView::ColorPopupView() : ColorPopupView(QString(), QStringList()) {}

ColorPopupView::ColorPopupView(const QString &title, const QStringList &data)
    : pf::View(pf::Screen::bounds()), title(title), data(data)
{
    initialize();
}

ColorPopupView::~ColorPopupView()
{
    // The list goes with the popup; make sure it never calls back into a half-destroyed popup.
    m_tableView->setDataSource(nullptr);
    m_tableView->setDelegate(nullptr);
}

void ColorPopupView::initialize()
{
    // The layer is black at 55% opacity, dimming whatever lies under it.
    setBackgroundColor(pf::Color::white(0).withAlpha(0.55f));
    // This tap action serves the whole layer, so taps on the box and the title land here too.
    addTapAction([this] { click(); });

    const QRectF bounds = this->bounds();
    // The box is centred by its fixed size: on a 375×667 screen it sits at (67.5, 183.5).
    auto *box = new pf::View(QRectF((bounds.width() - 240) / 2, (bounds.height() - 300) / 2, 240, 300));
    box->setBackgroundColor(pf::Color::white(0).withAlpha(0.99f));
    box->setBorderColor(pf::Color::white(1));
    box->setBorderWidth(1);
    box->setCornerRadius(5);

    m_titleLabel = new pf::Label(QRectF(10, 5, 220, 25));
    m_titleLabel->setBackgroundColor(pf::Color());
    m_titleLabel->setTextColor(pf::Color::white(1));
    m_titleLabel->setFont(AppFont::small());
    m_titleLabel->setText(title);
    box->addSubview(m_titleLabel);

    // The table sits at y 35 and is 240 high, so it ends at 275 inside the 300-high box.
    m_tableView = new pf::TableView(QRectF(10, 35, 220, 240));
    m_tableView->setCornerRadius(5);
    m_tableView->setClipsToBounds(true);
    m_tableView->setRowHeight(kRowHeight);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    box->addSubview(m_tableView);

    addSubview(box);
}

ColorPopupViewDelegate *ColorPopupView::delegate() const
{
    return m_delegate.get();
}

void ColorPopupView::setDelegate(ColorPopupViewDelegate *delegate)
{
    m_delegate = delegate;
}

void ColorPopupView::show(pf::ViewController *controller)
{
    if (!controller)
        return;
    pf::Window *window = controller->view()->window();
    if (!window)
        return;
    window->addSubview(this);
}

void ColorPopupView::dismiss()
{
    // A second call finds no superview and returns, so deleteLater is scheduled only once.
    if (!superview())
        return;
    removeFromSuperview();
    // Nothing refers to a closed popup except callers that keep it in a field (QPointer for those).
    deleteLater();
}

void ColorPopupView::reloadData()
{
    m_titleLabel->setText(title);
    m_tableView->reloadData();
}

void ColorPopupView::click()
{
    // With cancelling turned off, background taps do nothing and only choosing a row closes the
    // popup.
    if (canCancelContentTouches())
        dismiss();
}

void ColorPopupView::selectItem(pf::TableViewCell *cell)
{
    if (!cell)
        return;
    // The tag holds row + 1, set in cellForRowAtIndexPath: tag 3 gives row 2. A cell that has
    // never been tagged gives −1.
    const int index = cell->tag() - 1;
    setSelectIndex(index);
    didSelectRowAtIndexPath(m_tableView, pf::IndexPath::forRow(index, 0));
}

int ColorPopupView::numberOfRowsInSection(pf::TableView *, int)
{
    return int(data.size());
}

pf::TableViewCell *ColorPopupView::cellForRowAtIndexPath(pf::TableView *tableView,
                                                         const pf::IndexPath &indexPath)
{
    // All rows use one reuse identifier because every row has the same layout.
    static const QString identifier = QStringLiteral("");
    pf::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!cell) {
        cell = new pf::TableViewCell(pf::TableViewCell::Style::Default, identifier);
        cell->setBackgroundColor(pf::Color());
        // The guard turns into null if the cell is freed, and selectItem ignores a null cell.
        QPointer<pf::TableViewCell> guard(cell);
        cell->addTapAction([this, guard] { selectItem(guard); });
        // The inner view takes the cell's width as it is when the cell is created.
        const qreal width = cell->frame().width();
        auto *inner = new pf::View(QRectF(0, 0, width, kRowHeight));
        inner->setBackgroundColor(pf::Color());
        inner->setTag(kCellViewTag);
        auto *label = new pf::Label(QRectF(5, 0, width - 10, kRowHeight));
        label->setTag(kCellLabelTag);
        inner->addSubview(label);
        cell->contentView()->addSubview(inner);
    }
    // The tag is set on every reuse, so a recycled cell reports the row it shows now.
    cell->setTag(indexPath.row + 1);
    // Out-of-range rows keep whatever text the recycled label had.
    if (indexPath.row >= 0 && indexPath.row < data.size()) {
        if (auto *inner = cell->contentView()->viewWithTag(kCellViewTag)) {
            if (auto *label = dynamic_cast<pf::Label *>(inner->viewWithTag(kCellLabelTag)))
                label->setText(data.at(indexPath.row));
        }
    }
    return cell;
}

qreal ColorPopupView::heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &)
{
    return kRowHeight;
}

void ColorPopupView::didSelectRowAtIndexPath(pf::TableView *, const pf::IndexPath &indexPath)
{
    // The delegate hears of the choice before the popup is removed. Without a delegate, the popup
    // still closes.
    if (ColorPopupViewDelegate *target = delegate())
        target->popupView(this, indexPath.row);
    dismiss();
}
