/*
 * Lists one meter's electricity purchases a page at a time through `PagedOrderList`. Each arrived
 * page is appended to `dataArray` by `pageArrived`, which also records whether the page came full.
 * `loadMoreDataToTable` asks for the next page only after a full page. `refreshTable` empties the
 * list and restarts paging from the beginning. A tapped row copies its record into a detail screen
 * and pushes it.
 */
#include "app/bills/PayBillRecordViewController.h"

#include "app/bills/PayBilllRecordDetaiViewController.h"
#include "app/common/AppStyle.h"
#include "app/common/PagedOrderList.h"
#include "app/common/PaidLook.h"
#include "app/net/ApiSupport.h"
#include "app/views/CustomCell.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

PayBillRecordViewController::PayBillRecordViewController()
{
    // Each page's path carries the page number, `kPageSize` and the meter, escaped by
    // `api::pathValue`; every reply goes to `pageArrived` and the paging's bool is ignored.
    setPaging(new PagedOrderList(
        this, kPageTag,
        [this](int page) {
            return pf::format("/1.0/powerFees?page=%@&pagesize=%@&meter=%@", QString::number(page),
                              QString::number(kPageSize), api::pathValue(recMeter));
        },
        [this](const QJsonObject &data, bool) { pageArrived(data); }));
}

void PayBillRecordViewController::viewDidLoad()
{
    dataArray.clear();
    // The table starts 64 points down on system version 7 or later, else 44.
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    pf::TableView *table = tv();
    // The height is the screen height less 64, whichever top is used.
    table->setFrame(QRectF(0, top, 320, pf::Screen::bounds().height() - 64));
    table->setBackgroundColor(AppColor::formBackground());
    table->setTableHeaderView(new pf::View);
    table->setTableFooterView(new pf::View);
    table->setDataSource(this);
    table->setDelegate(this);
    view()->addSubview(table);
    // The base setup runs only after the table is in the view.
    ListViewController::viewDidLoad();
    setTitle(QStringLiteral("买电记录"), true);
    // The first page is asked here only when no reload is already under way.
    if (!isReloading())
        reloadTableViewDataSource();
}

// A page asked before a refresh is dropped when it arrives.
void PayBillRecordViewController::refreshTable()
{
    dataArray.clear();
    // Cleared so that a load-more before the first page arrives asks nothing.
    m_lastPageFull = false;
    paging()->start();
    // Shows the emptied list at once, before any page comes.
    tv()->reloadData();
    if (loadMoreFooterView())
        loadMoreFooterView()->setHidden(false);
    doneLoadingTableViewData();
}

// A page that did not come is asked again by the next load-more; nothing is asked while a page is on
// its way.
void PayBillRecordViewController::loadMoreDataToTable()
{
    // For example, if the last page brought 10 rows another page is asked; if it brought 7 the
    // footer is hidden.
    if (m_lastPageFull)
        paging()->loadMoreDataToTable();
    else if (loadMoreFooterView())
        loadMoreFooterView()->setHidden(true);
    doneLoadingTableViewData();
}

void PayBillRecordViewController::pageArrived(const QJsonObject &data)
{
    // Loading ends before the rows are added, so the indicator stops even on an empty page.
    doneLoadingTableViewData();
    // A reply without "powerFees" gives an empty array, which adds nothing and marks the last page
    // as not full.
    const QJsonArray rows = data.value(QStringLiteral("powerFees")).toArray();
    for (const QJsonValue &row : rows)
        dataArray.append(recordWithDataDict<PowerFeesModel>(row.toObject()));
    // A page of at least `kPageSize` (10) rows means more may follow.
    m_lastPageFull = rows.size() >= kPageSize;
    tv()->reloadData();
    placeFooter();
}

int PayBillRecordViewController::numberOfRowsInSection(pf::TableView *, int)
{
    return int(dataArray.size());
}

pf::TableViewCell *PayBillRecordViewController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                                      const pf::IndexPath &indexPath)
{
    // A cell that cannot be reused, or is not a `CustomCell`, is replaced by a new one.
    auto *cell = dynamic_cast<CustomCell *>(tableView->dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell)
        cell = new CustomCell(kCellIdentifier, 3);
    const PowerFeesModel &record = dataArray.at(indexPath.row);
    // The status text is used twice: as the head title and in the third content line.
    const QString status = PowerFeesModel::statusText(record.status);
    // `PaidLook` picks the list image and which time title ("缴费时间" or "下单时间") fits the status.
    const PaidLook look(record.status);
    cell->setHeadTitle(status);
    cell->setHeadImage(pf::Image::named(look.listImage()));
    cell->setContent1(pf::format("%@ : %@",
                                 look.timeTitle(QStringLiteral("缴费时间"), QStringLiteral("下单时间")),
                                 PowerFeesModel::timeText(record.create_time, QStringLiteral("yyyy-MM-dd"))));
    cell->setContent2(pf::format("缴费金额 : %@", record.amount));
    cell->setContent3(pf::format("状       态 : %@", status));
    return cell;
}

void PayBillRecordViewController::didSelectRowAtIndexPath(pf::TableView *, const pf::IndexPath &indexPath)
{
    // A row beyond the list does nothing.
    if (indexPath.row >= dataArray.size())
        return;
    const PowerFeesModel &record = dataArray.at(indexPath.row);
    // The detail gets its own copy of every field of the record; ownership passes to
    // `pushIfNavigated`.
    auto detail = std::make_unique<PayBilllRecordDetaiViewController>();
    detail->meter = record.meter;
    detail->recharge_code = record.recharge_code;
    detail->interface_order = record.interface_order;
    detail->customer_name = record.customer_name;
    detail->meter_address = record.meter_address;
    detail->create_time = record.create_time;
    detail->bank_pay = record.bank_pay;
    detail->sn = record.sn;
    detail->status = record.status;
    detail->red_packet_pay = record.red_packet_pay;
    detail->amount = record.amount;
    detail->payment_id = record.payment_id;
    pushIfNavigated(std::move(detail));
}
