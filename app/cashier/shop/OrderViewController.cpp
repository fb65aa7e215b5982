/*
 * Lists the shop's purchase records page by page. A PagedOrderList builds each page's path and
 * passes replies to reponseDatas. reponseDatas appends the records, marks the last page when a
 * short page arrives and reloads the table. refreshTable clears the rows and restarts paging, and
 * loadMoreDataToTable asks the pager for the next page. Cells are built once by makeOrderCell and
 * filled by tag in cellForRowAtIndexPath.
 */
#include "app/cashier/shop/OrderViewController.h"

#include "app/cashier/shop/OrderDetailViewController.h"
#include "app/common/PagedOrderList.h"
#include "app/common/TimeCharge.h"
#include "app/shell/Hud.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewProps.h"

#include <QJsonArray>
#include <algorithm>

namespace {

const QString kOrderCellId = QStringLiteral("myOrderCell");

// The labels are found later by tag, inside the container tagged 100: 10 is the status, 1 the
// shop, 2 the goods brief, 3 the order time and 4 the amount.
pf::TableViewCell *makeOrderCell()
{
    auto *cell = new pf::TableViewCell(pf::TableViewCell::Style::Default, kOrderCellId);
    cell->setSelectionStyle(pf::TableViewCell::SelectionStyle::None);
    cell->setBackgroundColor(pf::Color::clear());
    auto *container = pf::add(cell->contentView(), new pf::ImageView(QRectF(10, 10, 300, 130)),
                              {.background = pf::Color::clear(), .tag = 100});
    const pf::Color border = pf::Color::hex(QStringLiteral("#B3B3B3"));
    pf::add(container, new pf::View(QRectF(0, 0, 300, 35)),
            {.background = pf::Color::whiteColor(), .borderWidth = 1, .borderColor = border});
    pf::add(container, new pf::View(QRectF(0, 34, 300, 80)),
            {.background = pf::Color::whiteColor(), .borderWidth = 1, .borderColor = border});
    const pf::Image mark = pf::Image::named(QStringLiteral("ico_pay_unpaid"));
    // The mark's frame takes the image's own size, placed at (20, 55).
    pf::add(container, new pf::ImageView(QRectF(QPointF(20, 55), mark.size())))->setImage(mark);
    const pf::Color clear = pf::Color::clear();
    pf::add(container, new pf::Label(QRectF(5, 75, 70, 40)),
            {.background = clear, .font = pf::Font::systemFont(12), .alignment = Qt::AlignCenter, .tag = 10});
    pf::add(container, new pf::Label(QRectF(10, 8, 230, 20)),
            {.background = clear, .font = pf::Font::systemFont(16), .tag = 1});
    auto *brief = pf::add(container, new pf::Label(QRectF(75, 36, 210, 50)),
                          {.background = clear, .font = pf::Font::systemFont(12), .tag = 2});
    // Zero lines lets the brief wrap across the label's 50-point height.
    brief->setNumberOfLines(0);
    brief->setWordWrap(true);
    pf::add(container, new pf::Label(QRectF(75, 85, 270, 20)),
            {.background = clear, .font = pf::Font::systemFont(13), .tag = 3});
    pf::add(container, new pf::Label(QRectF(190, 8, 100, 20)),
            {.background = clear,
             .textColor = pf::Color::redColor(),
             .font = pf::Font::systemFont(16),
             .alignment = Qt::AlignRight | Qt::AlignVCenter,
             .tag = 4});
    return cell;
}

} // namespace

QString OrderViewController::timesPutOut(const QString &seconds)
{
    return TimeCharge::timeChargeToCustomDate(seconds, QStringLiteral("yyyy-MM-dd HH:mm"));
}

OrderViewController::OrderViewController()
{
    setPaging(new PagedOrderList(
        this, kPageTag,
        [](int page) {
            // A page asks for 10 records; kLastPageSize 9 treats any smaller page as the last.
            const QString path = QStringLiteral("/1.0/order?page=%1&pagesize=10").arg(page);
            pf::log("====%@", path);
            return path;
        },
        [this](const QJsonObject &data, bool) { reponseDatas(data); }));
}

int OrderViewController::pageindex() const
{
    // A page number below 1, as before any page arrives, reads as 1.
    return std::max(1, paging()->pageNumber());
}

bool OrderViewController::showLoadView() const
{
    // -1 is the "no last page known" value that refreshTable sets.
    return paging()->lastPage() < 0;
}

void OrderViewController::viewDidLoad()
{
    m_dataArray.clear();
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    pf::TableView *table = tv();
    table->setFrame(QRectF(0, top, 320, pf::Screen::bounds().height() - 64));
    table->setBackgroundColor(pf::Color::clear());
    table->setTableFooterView(new pf::View);
    table->setDataSource(this);
    table->setDelegate(this);
    view()->addSubview(table);
    ListViewController::viewDidLoad();
    setTitle(QStringLiteral("购买记录"), true);
    initLoading();
}

void OrderViewController::refreshTable()
{
    // Rows are cleared before paging restarts, and the reload right after shows the table empty
    // until the first new page arrives.
    m_dataArray.clear();
    // The last page is unknown until a short page arrives.
    paging()->setLastPage(-1);
    paging()->start();
    tv()->reloadData();
    // The footer is shown again, because an earlier short page may have hidden it.
    if (loadMoreFooterView())
        loadMoreFooterView()->setHidden(false);
    // The pull indicator ends at once; the rows appear later, when reponseDatas runs.
    doneLoadingTableViewData();
}

void OrderViewController::loadMoreDataToTable()
{
    // This only logs the next page number; the pager decides whether to ask.
    if (paging()->canLoadMore())
        pf::log("%@", QString::number(paging()->pageNumber() + 1));
    paging()->loadMoreDataToTable();
    doneLoadingTableViewData();
}

void OrderViewController::reponseDatas(const QJsonObject &data)
{
    doneLoadingTableViewData();
    // A missing or non-array "orders" reads as empty, which shows the empty message and counts as
    // a short page.
    const QJsonArray rows = data.value(QStringLiteral("orders")).toArray();
    if (rows.isEmpty())
        hud::showSucMsg(QStringLiteral("无缴费记录"), 1);
    for (const QJsonValue &row : rows)
        m_dataArray.append(recordWithDataDict<OrderListModel>(row.toObject()));
    // For example, a page of 9 rows or fewer, including 0, hides the load-more footer and records
    // that page as the last. A full page of 10 leaves more to load.
    if (rows.size() <= kLastPageSize) {
        if (loadMoreFooterView())
            loadMoreFooterView()->setHidden(true);
        paging()->setLastPage(paging()->pageNumber());
    }
    tv()->reloadData();
    placeFooter();
}

int OrderViewController::numberOfRowsInSection(pf::TableView *, int)
{
    return int(m_dataArray.size());
}

pf::TableViewCell *OrderViewController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                              const pf::IndexPath &indexPath)
{
    pf::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kOrderCellId);
    if (!cell)
        cell = makeOrderCell();
    // An index past the data returns the cell without filling it.
    if (indexPath.row >= m_dataArray.size())
        return cell;
    const OrderListModel &record = m_dataArray.at(indexPath.row);
    pf::View *container = cell->contentView()->viewWithTag(100);
    auto label = [container](int tag) { return qobject_cast<pf::Label *>(container->viewWithTag(tag)); };
    pf::Label *status = label(10);
    status->setText(record.statusName);
    // The longer status gets two lines inside its 70-wide label.
    status->setNumberOfLines(record.statusName == QStringLiteral("已下单，待付款") ? 2 : 1);
    status->setWordWrap(true);
    label(1)->setText(QStringLiteral("商家 : %1").arg(record.shop_name));
    label(2)->setText(record.goods_brief);
    label(3)->setText(QStringLiteral("订单时间 : %1").arg(timesPutOut(record.create_time)));
    label(4)->setText(record.amount);
    return cell;
}

void OrderViewController::didSelectRowAtIndexPath(pf::TableView *, const pf::IndexPath &indexPath)
{
    if (indexPath.row >= m_dataArray.size())
        return;
    auto detail = std::make_unique<OrderDetailViewController>();
    // Only the oid goes to the detail screen, which fetches the rest itself.
    detail->orderID = m_dataArray.at(indexPath.row).oid;
    pushIfNavigated(std::move(detail));
}
