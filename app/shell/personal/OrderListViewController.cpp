/*
 * Shows a fixed menu of four record screens as a one-section table. loadDefaultData fills parallel
 * arrays of icon names and titles, which the cell callbacks index by row. The table is exactly one
 * row tall per title. Selecting a row looks up the same row in kScreens, creates that screen by
 * class name through ScreenRegistry with an optional modelview value, hides the tab bar and pushes
 * the new screen.
 */
#include "app/shell/personal/OrderListViewController.h"

#include "app/common/AppStyle.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "app/views/SelectedBgView.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/ViewProps.h"

namespace {

const QString kOrderCellId = QStringLiteral("orderList");

// The screen each row opens, and the record kind it is given ("modelview"), when it takes one.
struct RecordScreen {
    // Passed to ScreenRegistry::create as the name of the screen to build.
    const char *className;
    // A negative value means no "modelview" entry is passed; 0 and 1 are passed as they stand.
    int modelview;
};
// Rows map to entries by position, so this order must match the titles in loadDefaultData. For
// example, row 2 ("充值记录") opens RecordViewController with modelview 1, and row 0 opens
// PaymentRecordViewController with no values.
constexpr RecordScreen kScreens[] = {{"PaymentRecordViewController", -1},
                                     {"OrderViewController", -1},
                                     {"RecordViewController", 1},
                                     {"RepairViewController", 0}};

} // namespace

OrderListViewController::OrderListViewController() = default;

OrderListViewController::~OrderListViewController()
{
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

void OrderListViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("订单记录"), true);
    // loadDefaultData must come first, because creatTableView sizes the table from m_dataArray: 4
    // titles give a height of 4 × kRowHeight.
    loadDefaultData();
    creatTableView();
}

void OrderListViewController::loadDefaultData()
{
    m_imageArray = {QStringLiteral("order_payment"), QStringLiteral("order_market"),
                    QStringLiteral("order_recharge"), QStringLiteral("order_repair")};
    m_dataArray = {QStringLiteral("缴费记录"), QStringLiteral("购买记录"), QStringLiteral("充值记录"),
                   QStringLiteral("报修记录")};
}

void OrderListViewController::creatTableView()
{
    // The table starts at y 64 from system version 7.0 on and at y 44 below it; its width follows
    // the screen.
    const qreal y = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    m_tableView = pf::add(
        view(),
        new pf::TableView(QRectF(0, y, pf::Screen::bounds().width(), kRowHeight * m_dataArray.size())),
        {.background = pf::Color::clear()});
    m_tableView->setRowHeight(kRowHeight);
    m_tableView->setSeparatorStyle(pf::TableView::SeparatorStyle::SingleLine);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
}

void OrderListViewController::backPressed(pf::Control *)
{
    popIfNavigated(true);
}

int OrderListViewController::numberOfRowsInSection(pf::TableView *, int)
{
    return int(m_dataArray.size());
}

qreal OrderListViewController::heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &)
{
    return kRowHeight;
}

pf::TableViewCell *OrderListViewController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                                  const pf::IndexPath &indexPath)
{
    pf::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kOrderCellId);
    if (!cell) {
        cell = new pf::TableViewCell(pf::TableViewCell::Style::Default, kOrderCellId);
        cell->setSelectedBackgroundView(new SelectedBgView(cell->contentView()->bounds()));
        pf::setProps(cell->textLabel(), {.textColor = AppColor::secondaryText(),
                                         .font = pf::Font::systemFont(15),
                                         .alignment = Qt::AlignLeft | Qt::AlignVCenter});
    }
    // value() gives an empty string past either array's end, so the two arrays must stay the same
    // length for each title to keep its icon.
    cell->textLabel()->setText(m_dataArray.value(indexPath.row));
    cell->imageView()->setImage(pf::Image::named(m_imageArray.value(indexPath.row)));
    return cell;
}

void OrderListViewController::didSelectRowAtIndexPath(pf::TableView *, const pf::IndexPath &indexPath)
{
    // Rows outside kScreens are ignored, so a title added without a matching kScreens entry opens
    // nothing.
    if (indexPath.row < 0 || indexPath.row >= int(std::size(kScreens)))
        return;
    const RecordScreen &entry = kScreens[indexPath.row];
    QVariantMap values;
    if (entry.modelview >= 0)
        values.insert(QStringLiteral("modelview"), entry.modelview);
    // The tab bar is hidden before the push, and only when this screen sits under a tab bar
    // controller.
    if (pvTabBarController())
        pvTabBarController()->setTabBarHidden(true);
    pushIfNavigated(pf::ScreenRegistry::shared().create(QString::fromLatin1(entry.className), values), true);
}
