/*
 * Runs the past-due offset screen on top of OffsetPlanScreen, which gets its captions and flags
 * from pastDueDifferences. Once an address is chosen, a check button appears. The check asks
 * whether the room has already joined, and repeatAnswered then either shows the joined notice or
 * requests the arrears. arrearsAnswered groups the bill rows into months, joins the bill IDs,
 * keeps the server's total and loads the plans. addTableView then lays out the total, the month
 * table, the plan table and a confirm button in the scroll view. Expanding a month resizes the
 * table and moves the area below it. completeHandOver passes the total and the bill IDs on.
 */
#include "app/feeoffset/ENeedPayViewController.h"

#include "app/feeoffset/PlanMoney.h"
#include "app/feeoffset/PlanStyle.h"
#include "app/feeoffset/PlanTexts.h"
#include "app/net/ApiSupport.h"
#include "app/propertyfee/FileItemTableCell.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

#include <QJsonArray>

namespace {

const OffsetPlanScreen::Differences &pastDueDifferences()
{
    // Built once on the first call and shared by every instance; the fields are set by position,
    // so their order must follow Differences.
    static const OffsetPlanScreen::Differences differences{
        QStringLiteral("冲抵往期费用"),
        ENeedPayViewController::kModel,
        QStringLiteral("请确认冲抵往期费用的地址:"),
        true,
        {QStringLiteral("缴费地址:"), QStringLiteral("增加缴费地址")},
        true,
    };
    return differences;
}

// Every month is sized at this height when the table is first laid out; it is also the height for
// out-of-range rows.
constexpr qreal kMonthRowHeight = 80;
// The height added or removed for each bill when a month is expanded or collapsed.
constexpr qreal kChargeRowHeight = 50;

} // namespace

ENeedPayViewController::ENeedPayViewController() : OffsetPlanScreen(pastDueDifferences(), EReduceCell::Look{})
{}

ENeedPayViewController::~ENeedPayViewController()
{
    if (m_mTableView) {
        m_mTableView->setDataSource(nullptr);
        m_mTableView->setDelegate(nullptr);
    }
}

void ENeedPayViewController::loadDefaultData()
{
    OffsetPlanScreen::loadDefaultData();
    // Months from an earlier arrears reply are dropped.
    m_items.clear();
    // A single gray indicator, centred on the screen and hidden when stopped; addressesAsked and
    // getArreasRecordsData start it.
    auto *activity = new pf::ActivityIndicatorView(pf::ActivityIndicatorView::Style::Gray);
    activity->setHidesWhenStopped(true);
    activity->setCenter(pf::Screen::bounds().center());
    view()->addSubview(activity);
    m_activity = activity;
}

void ENeedPayViewController::addressesAsked()
{
    if (m_activity)
        m_activity->startAnimating();
}

// Every reply, empty reply or failure stops the indicator.
void ENeedPayViewController::requestDidFinish(int, RequestOutcome)
{
    if (m_activity)
        m_activity->stopAnimating();
}

void ENeedPayViewController::addressShown()
{
    createCheckButton();
}

void ENeedPayViewController::addressChosen()
{
    // Choosing a new address rebuilds the scroll view and its base content, which drops any
    // arrears panels, and then adds the check button again.
    removeView(m_scrollView);
    createScrollView();
    creatBaseView();
    createCheckButton();
}

void ENeedPayViewController::createCheckButton()
{
    // The button lives in the scroll view, so nothing is added while there is none.
    if (!m_scrollView)
        return;
    // Removing the previous button first leaves at most one check button at y 185.
    removeView(m_checkButton);
    const qreal w = pf::Screen::bounds().width();
    auto *check = pf::add(m_scrollView.data(), new pf::Button(QRectF(10, 185, w - 20, 40)),
                          {.textColor = pf::Color::whiteColor(), .font = pf::Font::systemFont(16)});
    check->setBackgroundImage(pf::Image::named(QStringLiteral("btn1.png")));
    check->setTitle(QStringLiteral("查询欠费清单"));
    check->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { checkTheNeedPayList(); });
    m_checkButton = check;
}

void ENeedPayViewController::checkTheNeedPayList()
{
    // The answer to the repeat check arrives in repeatAnswered. The panels are cleared at once, so
    // old arrears are not shown while the answer is pending.
    checkRepeatOrderWithSkyvaneUnit(m_roomID);
    removeJoinedNotice();
    removePanels();
}

void ENeedPayViewController::removePanels()
{
    removeView(m_totalLabel);
    if (m_mTableView) {
        m_mTableView->setDataSource(nullptr);
        m_mTableView->setDelegate(nullptr);
    }
    removeView(m_mTableView);
    removeView(m_view);
    removeView(m_scrollButton);
}

void ENeedPayViewController::repeatAnswered(const QJsonObject &data)
{
    const QJsonValue verify = data.value(QStringLiteral("verify"));
    pf::debugLog("past-due offset joined: %@", verify);
    // verify 0 fetches the arrears, 1 shows the joined notice, and a missing, null or any other
    // value shows the network error toast.
    const bool known = !verify.isUndefined() && !verify.isNull();
    const int value = pf::intValue(verify);
    if (known && value == 0) {
        getArreasRecordsData(m_addressID);
        return;
    }
    if (known && value == 1) {
        removeView(m_checkButton);
        removePanels();
        createHaveJoinReduceView();
        return;
    }
    PlanTexts::toast(kNetworkError, 1);
}

void ENeedPayViewController::getArreasRecordsData(const QString &addressID)
{
    if (m_activity)
        m_activity->startAnimating();
    // Only the address ID is filled in; unit_id and customerName are sent empty.
    const QString path = QStringLiteral("/1.0/arrears?v=3&address_id=%1&unit_id=&customerName=")
                             .arg(api::pathValue(addressID));
    // Replies come back through reponseDatas, and each finish, of any outcome, goes through
    // requestDidFinish, which stops the indicator.
    sendTaggedRequest(
        signRequestURL(path), {}, ArrearsTag, Get, addressContext(),
        [this](const QJsonObject &data, int tag) { reponseDatas(data, tag); },
        [this](int tag, RequestOutcome outcome) { requestDidFinish(tag, outcome); });
}

void ENeedPayViewController::screenReply(const QJsonObject &data, int tag)
{
    // Only arrears replies are handled here; other tags are ignored.
    if (tag == ArrearsTag)
        arrearsAnswered(data);
}

void ENeedPayViewController::arrearsAnswered(const QJsonObject &data)
{
    const QJsonValue total = data.value(QStringLiteral("total"));
    // A missing, null or negative total leaves the screen as it was and shows the network error
    // toast.
    if (total.isUndefined() || total.isNull() || pf::intValue(total) < 0) {
        PlanTexts::toast(kNetworkError, 1);
        return;
    }
    // A total of zero shows an alert with only a cancel button; no table or plans are built.
    if (pf::intValue(total) == 0) {
        auto *alert =
            new pf::AlertView(QString(), QStringLiteral("无欠费记录"), nullptr, QStringLiteral("取消"));
        alert->show();
        return;
    }
    m_items = Item::nodesFromRows(data.value(QStringLiteral("data")).toArray());
    QStringList bills;
    for (const Item &month : m_items) {
        for (const ArrearsRecordModel &row : month.nodeChildren)
            bills.append(row.billid);
    }
    // The bill IDs are joined in month order, then row order, with commas, such as "a,b,c".
    m_skyvaneBills = bills.join(QLatin1Char(','));
    // The total is the server's, not the sum of the rows; it goes back with the order.
    m_propertyFeesTotalMoney = PlanMoney::shownTwoDecimals(data.value(QStringLiteral("totalMoney")));
    QList<EReduceModel> plans;
    for (const QJsonValue &plan : data.value(QStringLiteral("activityList")).toArray())
        plans.append(EReduceModel::fromReply(plan.toObject(), EReduceModel::Earnings::TwoDecimals));
    m_planTable->setPlans(plans);
    // The check button is removed so the results can take its place at y 185.
    removeView(m_checkButton);
    addTableView();
}

QString ENeedPayViewController::monthAmount(const Item &month)
{
    // Sums as float and prints two decimals; rows of 12.5 and 7.25 give "19.75".
    float sum = 0;
    for (const ArrearsRecordModel &row : month.nodeChildren)
        sum += pf::floatValue(row.actualfee);
    return QString::asprintf("%.2f", double(sum));
}

void ENeedPayViewController::addTableView()
{
    if (!m_scrollView)
        return;
    // Clears earlier panels so that repeated queries do not stack up.
    removePanels();
    const QRectF screen = pf::Screen::bounds();
    const qreal w = screen.width();

    const QString line = QStringLiteral("冲抵往期费用合计: %1元").arg(m_propertyFeesTotalMoney);
    m_totalLabel = pf::add(m_scrollView.data(), new pf::Label(QRectF(10, 185, w - 20, 30), line),
                           {.background = pf::Color::clear(), .font = pf::Font::systemFont(14)});
    PlanStyle::show(m_totalLabel, PlanStyle::orangePart(line, m_propertyFeesTotalMoney, 25));

    // Assumes every month is collapsed at 80 points; three months give 240, and expanding a month
    // changes this later.
    const qreal tableHeight = kMonthRowHeight * qreal(m_items.size());
    auto *table = pf::add(m_scrollView.data(), new pf::TableView(QRectF(10, 225, w - 20, tableHeight)),
                          {.background = pf::Color::gray(),
                           .borderWidth = 1,
                           .borderColor = pf::Color::hex(QStringLiteral("#B3B3B3"))});
    table->setScrollEnabled(false);
    table->setDataSource(this);
    table->setDelegate(this);
    m_mTableView = table;

    // Each plan takes 90 points; with two plans, plansHeight is 180, the area is 350 high and the
    // confirm button sits at y 310 inside it.
    const qreal plansHeight = 90 * qreal(m_planTable->plans().size());
    auto *area =
        pf::add(m_scrollView.data(), new pf::View(QRectF(0, 225 + tableHeight, w, 170 + plansHeight)),
                {.background = pf::Color::clear()});
    m_view = area;
    pf::add(area, new pf::Label(QRectF(10, 10, w - 20, 20), QStringLiteral("选择您的预存周期")),
            {.background = pf::Color::clear(), .font = pf::Font::systemFont(14)});
    pf::add(area, new pf::ImageView(QRectF(0, 39, w, 1)))
        ->setImage(pf::Image::named(QStringLiteral("line3.png")));
    pf::TableView *plansTable = m_planTable->makeTable(QRectF(0, 40, w, plansHeight + 70));
    plansTable->setScrollEnabled(false);
    area->addSubview(plansTable);
    plansTable->reloadData();
    auto *confirm = pf::add(area, new pf::Button(QRectF(10, 130 + plansHeight, w - 20, 40)),
                            {.textColor = pf::Color::whiteColor()});
    confirm->setBackgroundImage(pf::Image::named(QStringLiteral("btn1.png")));
    confirm->setTitle(QStringLiteral("确认预存金额"));
    confirm->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { countTheMoney(); });

    // The content height is 0.7 of the screen height plus the table and the area; a 568-point
    // screen with a 240 table and a 350 area gives about 987.6.
    m_scrollView->setContentSize(QSizeF(0, 0.7 * screen.height() + tableHeight + area->frame().height()));
    table->reloadData();

    // Added to view() rather than the scroll view, so the button stays at the bottom right while
    // the content scrolls.
    auto *top = pf::add(view(), new pf::Button(QRectF(w - 40, screen.height() - 80, 30, 30)),
                        {.textColor = pf::Color::gray(),
                         .font = pf::Font::systemFont(14),
                         .cornerRadius = 15,
                         .borderWidth = 1,
                         .borderColor = pf::Color::gray()});
    top->setTitle(QStringLiteral("top"));
    top->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { scrollToTheTop(); });
    m_scrollButton = top;
}

void ENeedPayViewController::scrollToTheTop()
{
    if (!m_scrollView)
        return;
    // Scrolls to an offset of 40, not 0, over half a second.
    pf::Animation::animate(0.5, [this] { m_scrollView->setContentOffset(QPointF(0, 40)); });
}

pf::TableViewCell *ENeedPayViewController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                                 const pf::IndexPath &indexPath)
{
    // A row outside m_items gets a blank cell.
    if (indexPath.row < 0 || indexPath.row >= m_items.size())
        return new FileItemTableCell;
    const Item &month = m_items.at(indexPath.row);
    // monthCell is given the row index and this screen; detailButttonPressed later reads the index
    // back from the sender's tag.
    FileItemTableCell *cell =
        FileItemTableCell::monthCell(tableView, indexPath.row, month, this, false, true);
    cell->setFee(monthAmount(month));
    return cell;
}

qreal ENeedPayViewController::heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_items.size())
        return kMonthRowHeight;
    // The height follows the month's state as FileItemTableCell::rowHeight computes it.
    return FileItemTableCell::rowHeight(m_items.at(indexPath.row));
}

// The ticks are only shown: the bills and the total handed over are always all of them.
void ENeedPayViewController::didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_items.size())
        return;
    Item &month = m_items[indexPath.row];
    // Flips the tick and updates the visible cell directly, without reloading the table.
    month.isChecked = !month.isChecked;
    if (auto *cell = dynamic_cast<FileItemTableCell *>(tableView->cellForRowAtIndexPath(indexPath)))
        cell->setChecked(month.isChecked);
    tableView->deselectRowAtIndexPath(indexPath, true);
}

void ENeedPayViewController::detailButttonPressed(pf::Button *sender)
{
    // A null sender gives -1, and any index outside m_items returns early.
    const int index = sender ? sender->tag() : -1;
    if (index < 0 || index >= m_items.size() || !m_mTableView || !m_view || !m_scrollView)
        return;
    Item &month = m_items[index];
    month.isExpanded = !month.isExpanded;
    // Expanding a month with three bills adds 150 points, and collapsing it takes 150 away.
    const qreal change = kChargeRowHeight * qreal(month.nodeChildren.size()) * (month.isExpanded ? 1 : -1);
    QRectF tableFrame = m_mTableView->frame();
    // The width is set to 300 whatever the screen width.
    tableFrame.setWidth(300);
    tableFrame.setHeight(tableFrame.height() + change);
    m_mTableView->setFrame(tableFrame);
    const QSizeF content = m_scrollView->contentSize();
    m_scrollView->setContentSize(QSizeF(content.width(), content.height() + change));
    QRectF areaFrame = m_view->frame();
    // The area below is moved to start at the table's new bottom edge.
    areaFrame.moveTop(tableFrame.bottom());
    QPointer<pf::View> area = m_view;
    // The QPointer skips the move if the area is removed before the animation runs; expanding
    // takes 0.3 s and collapsing 0.5 s.
    pf::Animation::animate(month.isExpanded ? 0.3 : 0.5, [area, areaFrame] {
        if (area)
            area->setFrame(areaFrame);
    });
    // The reload lets the rows pick up their new heights.
    m_mTableView->reloadData();
}

void ENeedPayViewController::completeHandOver(PlanHandOver &values) const
{
    // The server's total goes as monthReduceMoney and the comma-joined bill IDs as skyvaneBills.
    values.monthReduceMoney = m_propertyFeesTotalMoney;
    values.skyvaneBills = m_skyvaneBills;
}
