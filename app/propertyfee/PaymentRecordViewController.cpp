/*
 * Lists fee payment records. The constructor's `PagedOrderList` builds each page path from the
 * selected kind through `pagePath` and passes each reply to `reponseDatas`. That method appends
 * `ContributionModel` rows and updates the last page from the rows' total. `m_selectedModel` is
 * set in `viewDidLoad` from `typeWY` and changed by the filter popup. A kind change or a refresh
 * calls `startOver`, which sets the last page back to 0 and restarts at page 1.
 * `loadMoreDataToTable` asks for another page only while `mPageindex` is below `maxPage`.
 */
#include "app/propertyfee/PaymentRecordViewController.h"

#include "app/cashier/repay/PaymentPecordDetaiViewController.h"
#include "app/common/PagedOrderList.h"
#include "app/common/PaidLook.h"
#include "app/common/SharedDataModel.h"
#include "app/common/TimeCharge.h"
#include "app/net/ApiSupport.h"
#include "app/shell/Hud.h"
#include "app/views/CustomCell.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewProps.h"

#include <QJsonArray>
#include <algorithm>

namespace {

const QString kRecordCellId = QStringLiteral("myRepairRecodCell");
const QString kPayOfHistory = QStringLiteral("PayOfHistory");
const QString kParkingName = QStringLiteral("停车费");
const QString kPropertyName = QStringLiteral("物业费");

} // namespace

QString PaymentRecordViewController::modelText(int selectedModel)
{
    // `m_selectedModel` stays 0 when `typeWY` matches none of the three kinds, so the request then
    // goes out with an empty model value.
    switch (selectedModel) {
    case 1:
        return QStringLiteral("ParkingFees");
    case 2:
        return QStringLiteral("PropertyFees");
    case 3:
        return QStringLiteral("AdvanceFees");
    default:
        return QStringLiteral(""); // the empty text, never a null one
    }
}

PaymentRecordViewController::PaymentRecordViewController()
{
    auto *pages = new PagedOrderList(
        this, kPageTag, [this](int page) { return pagePath(page); },
        [this](const QJsonObject &data, bool firstPage) {
            // A refresh keeps the rows shown until its first page arrives: a failed one loses nothing.
            if (firstPage)
                m_dataArray.clear();
            reponseDatas(data);
        });
    // With a last page of 0, load-more asks for nothing until a reply gives a total.
    pages->setLastPage(0);
    setPaging(pages);
}

int PaymentRecordViewController::mPageindex() const
{
    // Before any page has arrived the page number may be below 1, and it is reported as 1.
    return std::max(1, paging()->pageNumber());
}

int PaymentRecordViewController::maxPage() const
{
    // A negative last page is reported as 0.
    return std::max(0, paging()->lastPage());
}

void PaymentRecordViewController::viewDidLoad()
{
    m_dataArray.clear();
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    pf::View *bgView = pf::add(view(), new pf::View(QRectF(0, top, 320, pf::Screen::bounds().height() - 64)),
                               {.background = pf::Color::clear()});
    const QString type = SharedDataModel::sharedInstance().typeWY;
    // "PayOfPrepay" selects 3, "PayOfHistory" selects 2 and adds the filter bar, and
    // "PayOfParking" selects 1. Any other value leaves 0.
    if (type == QStringLiteral("PayOfPrepay")) {
        m_selectedModel = 3;
    } else if (type == kPayOfHistory) {
        m_selectedModel = 2;
        addSelectedType(bgView);
    } else if (type == QStringLiteral("PayOfParking")) {
        m_selectedModel = 1;
    }
    // The table moves down 50 points only when the filter bar sits above it.
    const qreal tableTop = type == kPayOfHistory ? 50 : 0;
    pf::TableView *table = tv();
    table->setFrame(QRectF(0, tableTop, 320, pf::Screen::bounds().height() - 64 - tableTop));
    table->setBackgroundColor(pf::Color::hex(QStringLiteral("#f6f6f6")));
    table->setTableHeaderView(new pf::View);
    table->setTableFooterView(new pf::View);
    table->setDataSource(this);
    table->setDelegate(this);
    bgView->addSubview(table);
    ListViewController::viewDidLoad();
    setTitle(QStringLiteral("缴费记录"), true);
    initLoading();
}

void PaymentRecordViewController::addSelectedType(pf::View *bgView)
{
    pf::add(bgView, new pf::Label(QRectF(10, 14, 32, 20), QStringLiteral("全部")),
            {.background = pf::Color::clear(), .font = pf::Font::systemFont(16)});
    const pf::Image background = pf::Image::named(QStringLiteral("Selectedbg_short"));
    auto *button = pf::add(bgView, new pf::Button(QRectF(QPointF(53, 4), background.size())));
    button->setBackgroundImage(background);
    button->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { selectButtonPressed(); });
    m_selectedTextField =
        pf::add(bgView, new pf::TextField(QRectF(60, 8, 50, 30)),
                {.background = pf::Color::clear(), .font = pf::Font::systemFont(16), .interaction = false});
    m_selectedTextField->setText(kPropertyName);
}

void PaymentRecordViewController::selectButtonPressed()
{
    const QString spaces(15, u' ');
    // The item order sets the index that `popupView` receives: 0 for parking, 1 for property.
    auto *popup =
        new ColorPopupView(QStringLiteral("选择房间"), {spaces + kParkingName, spaces + kPropertyName});
    popup->setTag(kPickerTag);
    popup->setDelegate(this);
    popup->show(this);
}

void PaymentRecordViewController::popupView(ColorPopupView *, int selectItemIndex)
{
    // Any index other than the two items is ignored.
    if (selectItemIndex != 0 && selectItemIndex != 1)
        return;
    m_selectedModel = selectItemIndex == 0 ? 1 : 2;
    if (m_selectedTextField)
        m_selectedTextField->setText(selectItemIndex == 0 ? kParkingName : kPropertyName);
    // Another kind: its rows only.
    m_dataArray.clear();
    startOver();
    tv()->reloadData();
}

void PaymentRecordViewController::startOver()
{
    // No page beyond the first until the rows give their total.
    paging()->setLastPage(0);
    paging()->start();
}

void PaymentRecordViewController::refreshTable()
{
    startOver();
    tv()->reloadData();
    if (loadMoreFooterView())
        loadMoreFooterView()->setHidden(false);
    doneLoadingTableViewData();
}

void PaymentRecordViewController::loadMoreDataToTable()
{
    // Before any reply `maxPage` is 0 and `mPageindex` is 1, so a load-more at that point only
    // hides the footer.
    if (mPageindex() >= maxPage()) {
        if (loadMoreFooterView())
            loadMoreFooterView()->setHidden(true);
    } else {
        paging()->loadMoreDataToTable();
    }
    doneLoadingTableViewData();
}

QString PaymentRecordViewController::pagePath(int page) const
{
    // With model 2 and page 3, `modelText` gives "PropertyFees" and the page gives "3".
    return QStringLiteral("/1.0/contribution?model=%1&page=%2&pagesize=10")
        .arg(api::pathValue(modelText(m_selectedModel)), QString::number(page));
}

void PaymentRecordViewController::reponseDatas(const QJsonObject &data)
{
    doneLoadingTableViewData();
    const QJsonArray rows = data.value(QStringLiteral("contributions")).toArray();
    // An empty page shows the message even on a load-more, and the rows already listed stay.
    if (rows.isEmpty())
        hud::showSucMsg(kEmpty, 1);
    for (const QJsonValue &row : rows) {
        const ContributionModel record = recordWithDataDict<ContributionModel>(row.toObject());
        m_dataArray.append(record);
        // Every row sets the last page from its own total, so the last row's total wins. An empty
        // page leaves the last page as it was.
        paging()->setLastPage(PagedOrderList::pageCount(record.total.toInt()));
    }
    tv()->reloadData();
    placeFooter();
}

int PaymentRecordViewController::numberOfRowsInSection(pf::TableView *, int)
{
    return int(m_dataArray.size());
}

pf::TableViewCell *PaymentRecordViewController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                                      const pf::IndexPath &indexPath)
{
    auto *cell = dynamic_cast<CustomCell *>(tableView->dequeueReusableCellWithIdentifier(kRecordCellId));
    if (!cell)
        cell = new CustomCell(kRecordCellId, 3);
    const ContributionModel &record = m_dataArray.at(indexPath.row);
    // The look picks the list image and the time caption from the status.
    const PaidLook look(record.status, record.statusName);
    cell->setHeadTitle(record.statusName);
    cell->setHeadImage(pf::Image::named(look.listImage()));
    cell->setContent1(
        QStringLiteral("%1 : %2").arg(look.timeTitle(QStringLiteral("缴费时间"), QStringLiteral("下单时间")),
                                      TimeCharge::longlongToDate(record.create_time)));
    cell->setContent2(QStringLiteral("缴费金额 : %1").arg(record.amount));
    cell->setContent3(QStringLiteral("缴费类型 : %1").arg(ContributionModel::kindName(record.model)));
    return cell;
}

void PaymentRecordViewController::didSelectRowAtIndexPath(pf::TableView *, const pf::IndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_dataArray.size())
        return;
    // The guard drops taps outside the list. A valid tap opens the detail screen for the record's
    // `oid`.
    pushIfNavigated(std::make_unique<PaymentPecordDetaiViewController>(m_dataArray.at(indexPath.row).oid));
}
