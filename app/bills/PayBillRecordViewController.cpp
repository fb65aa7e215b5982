#include "app/bills/PayBillRecordViewController.h"

#include "app/bills/PayBilllRecordDetaiViewController.h"
#include "app/common/AppStyle.h"
#include "app/net/ApiSupport.h"
#include "app/shell/TaggedRequest.h"
#include "app/views/CustomCell.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

PayBillRecordViewController::PayBillRecordViewController()
{
    setTv(new pf::TableView);
}

PayBillRecordViewController::~PayBillRecordViewController()
{
    if (tv()) {
        tv()->setDataSource(nullptr);
        tv()->setDelegate(nullptr);
    }
}

void PayBillRecordViewController::viewDidLoad()
{
    dataArray.clear();
    mPageindex = 1;
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    pf::TableView *table = tv();
    table->setFrame(QRectF(0, top, 320, pf::Screen::bounds().height() - 64));
    table->setBackgroundColor(AppColor::formBackground());
    table->setTableHeaderView(new pf::View);
    table->setTableFooterView(new pf::View);
    table->setDataSource(this);
    table->setDelegate(this);
    view()->addSubview(table);
    ListViewController::viewDidLoad();
    setTitle(QStringLiteral("买电记录"), true);
    if (!isReloading())
        reloadTableViewDataSource();
}

void PayBillRecordViewController::backPressed(pf::Control *)
{
    popIfNavigated();
}

void PayBillRecordViewController::reloadTableViewDataSource()
{
    ListViewController::reloadTableViewDataSource();
    pf::Scheduler::shared().after(0.5, this, [this] { refreshTable(); });
}

void PayBillRecordViewController::loadMoreTableViewDataSource()
{
    ListViewController::loadMoreTableViewDataSource();
    pf::Scheduler::shared().after(0.5, this, [this] { loadMoreDataToTable(); });
}

// A page asked before a refresh is dropped when it arrives.
void PayBillRecordViewController::refreshTable()
{
    dataArray.clear();
    mPageindex = 1;
    morePages = false;
    delete m_pages.data();
    m_pages = new QObject(this);
    getUserDataPage(1);
    tv()->reloadData();
    if (loadMoreFooterView())
        loadMoreFooterView()->setHidden(false);
    doneLoadingTableViewData();
}

void PayBillRecordViewController::loadMoreDataToTable()
{
    if (morePages) {
        morePages = false;
        ++mPageindex;
        getUserDataPage(mPageindex);
    } else if (loadMoreFooterView()) {
        loadMoreFooterView()->setHidden(true);
    }
    doneLoadingTableViewData();
}

void PayBillRecordViewController::getUserDataPage(int page)
{
    const QString path = pf::format("/1.0/powerFees?page=%@&pagesize=%@&meter=%@", QString::number(page),
                                    QString::number(kPageSize), api::pathValue(recMeter));
    if (!m_pages)
        m_pages = new QObject(this);
    sendTaggedRequest(
        path, {}, kPageTag, BaseHttpClient::Get, m_pages.data(),
        [this](const QJsonObject &data, int tag) { reponseDatas(data, tag); },
        [this, page](int, RequestOutcome outcome) {
            // A page that did not come is asked again by the next load-more.
            if (outcome == RequestOutcome::Reply || page < 2)
                return;
            mPageindex = page - 1;
            morePages = true;
        });
}

void PayBillRecordViewController::reponseDatas(const QJsonObject &data, int tag)
{
    doneLoadingTableViewData();
    if (tag != kPageTag)
        return;
    const QJsonArray rows = data.value(QStringLiteral("powerFees")).toArray();
    for (const QJsonValue &row : rows)
        dataArray.append(recordWithDataDict<PowerFeesModel>(row.toObject()));
    morePages = rows.size() >= kPageSize;
    tv()->reloadData();
    ListViewController::scrollViewDidScroll(tv());
}

int PayBillRecordViewController::numberOfRowsInSection(pf::TableView *, int)
{
    return int(dataArray.size());
}

pf::TableViewCell *PayBillRecordViewController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                                      const pf::IndexPath &indexPath)
{
    auto *cell = dynamic_cast<CustomCell *>(tableView->dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell)
        cell = new CustomCell(kCellIdentifier, 3);
    const PowerFeesModel &record = dataArray.at(indexPath.row);
    const QString status = PowerFeesModel::statusText(record.status);
    const bool unpaid = record.status == QLatin1String("0") || record.status == QLatin1String("98");
    cell->setHeadTitle(status);
    cell->setHeadImage(
        pf::Image::named(unpaid ? QStringLiteral("ico_pay_unpaid") : QStringLiteral("ico_pay_paid")));
    cell->setContent1(pf::format("缴费时间 : %@",
                                 PowerFeesModel::timeText(record.create_time, QStringLiteral("yyyy-MM-dd"))));
    cell->setContent2(pf::format("缴费金额 : %@", record.amount));
    cell->setContent3(pf::format("状       态 : %@", status));
    return cell;
}

void PayBillRecordViewController::didSelectRowAtIndexPath(pf::TableView *, const pf::IndexPath &indexPath)
{
    if (indexPath.row >= dataArray.size())
        return;
    const PowerFeesModel &record = dataArray.at(indexPath.row);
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

void PayBillRecordViewController::scrollViewDidScroll(pf::ScrollView *scrollView)
{
    ListViewController::scrollViewDidScroll(scrollView);
}

void PayBillRecordViewController::scrollViewDidEndDragging(pf::ScrollView *scrollView, bool decelerate)
{
    ListViewController::scrollViewDidEndDragging(scrollView, decelerate);
}
