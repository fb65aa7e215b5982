/*
 * Pages a card's money or points records from the server into month groups and shows them as a
 * list that folds by month. A refresh or a push notification resets the cursor and the groups;
 * loadData then asks for a page with the cursor's values. replied drops any reply whose generation
 * is no longer current, appends the page, and hides the load-more footer once the cursor has
 * ended. A money record is deleted through m_requests and leaves the list only after the server
 * confirms. Month headers find their section by the month text, so a tap still reaches the right
 * group after rows are removed.
 */
#include "app/merchants/TranstionController.h"

#include "app/common/NotificationNames.h"
#include "app/common/TimeCharge.h"
#include "app/merchants/MonthHeaderView.h"
#include "app/merchants/TransactionDetailController.h"
#include "app/merchants/TranstionControllerCell.h"
#include "app/net/LMMemberCardAPI.h"
#include "app/shell/Hud.h"
#include "app/shell/push/LocalizePush.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LoadMoreTableFooterView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewProps.h"

using replyrecord::text;

namespace {

// Counter names passed to removeBudgleCardId when a money push arrives; kPointsCounters serves the
// same role for points pushes.
const QStringList kMoneyCounters = {QStringLiteral("c3"), QStringLiteral("c4"), QStringLiteral("c11")};
const QStringList kPointsCounters = {QStringLiteral("c9"), QStringLiteral("c10"), QStringLiteral("c12")};

} // namespace

// The grouping key handed to MonthGroups is the text of each record's creationtime.
TranstionController::TranstionController()
    : m_groups([](const TransInfoData &record) { return text(record.creationtime); })
{
    // The table exists from construction, because viewDidLoad and reloadTableViewDataSource use
    // tv() without a null check.
    setTv(new pf::TableView);
}

TranstionController::~TranstionController()
{
    // Removes the observer so that neither notification calls into a destroyed controller. The
    // table is also unhooked, so it cannot call back into this object as data source or delegate.
    pf::NotificationCenter::defaultCenter().removeObserver(&m_observer);
    if (tv()) {
        tv()->setDataSource(nullptr);
        tv()->setDelegate(nullptr);
    }
}

void TranstionController::initWithShop(std::shared_ptr<BusInfo> merchant, const QString &memberId,
                                       bool points)
{
    // setShop fills bid and shopName from the merchant; points chooses between the points list and
    // the money list for every later request.
    setShop(std::move(merchant));
    cid = memberId;
    m_ownKind = points;
}

void TranstionController::setShop(std::shared_ptr<BusInfo> merchant)
{
    m_shop = std::move(merchant);
    // A null merchant leaves both bid and shopName empty, and those empty values then go into
    // every request.
    bid = m_shop ? text(m_shop->bid) : QString();
    shopName = m_shop ? text(m_shop->name) : QString();
}

void TranstionController::viewDidLoad()
{
    // The table starts under the top bar: at 64 on system version 7 or later, else at 44, and
    // fills the rest of the screen. For example, a 568-high screen on version 7 gives a table 504
    // high at y 64.
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    pf::TableView *table = tv();
    table->setFrame(QRectF(0, top, 320, pf::Screen::bounds().height() - top));
    table->setBackgroundColor(pf::Color::whiteColor());
    table->setTableFooterView(new pf::View);
    table->setDataSource(this);
    table->setDelegate(this);
    view()->addSubview(table);
    // The table is hooked up and inside the view before the base class's viewDidLoad runs.
    ListViewController::viewDidLoad();

    const QString title = m_ownKind ? QStringLiteral("积分记录") : QStringLiteral("消费记录");
    setTitle(title, true);
    if (topBarImageView()) {
        // Finds the title label by matching its text among the top bar's labels; if none matches,
        // m_lblTitle stays null.
        for (pf::Label *label : topBarImageView()->subviewsOfType<pf::Label>(false)) {
            if (label->text() == title)
                m_lblTitle = label;
        }
    }
    setRightButton(QStringLiteral("编辑"));
    m_btnEdit = dynamic_cast<pf::Button *>(rightButton());
    // Points lists hide the edit button, matching canEditRowAtIndexPath and editTableCell, which
    // both refuse editing when m_ownKind is set.
    if (m_btnEdit && m_ownKind)
        m_btnEdit->setHidden(true);

    // Starts from an empty list and no cursor before the observers are added and initLoading runs.
    m_cursor.reset();
    m_groups.clear();
    pf::NotificationCenter &center = pf::NotificationCenter::defaultCenter();
    // A money push clears the card's money counters only when the card matches; a points push
    // always clears its counters. Both then reload the list.
    center.addObserver(&m_observer, AppNotification::kChargeMoney,
                       [this](const pf::Notification &n) { pushMsgMoney(n); });
    center.addObserver(&m_observer, AppNotification::kPointsTransaction,
                       [this](const pf::Notification &n) { pointsTransactionWithPush(n); });
    initLoading();
}

void TranstionController::reloadTableViewDataSource()
{
    ListViewController::reloadTableViewDataSource();
    // The cursor is reset before loadData, so the request asks for the first page. The emptied
    // groups are shown at once by reloadData.
    m_cursor.reset();
    m_groups.clear();
    tv()->reloadData();
    loadData();
}

void TranstionController::loadMoreTableViewDataSource()
{
    ListViewController::loadMoreTableViewDataSource();
    // Once the cursor has ended, the loading state stops and the footer hides without any request
    // being sent.
    if (m_cursor.ended()) {
        doneLoadingTableViewData();
        updateFooter();
        return;
    }
    loadData();
}

void TranstionController::loadData()
{
    // A reply or failure that carries an old generation is ignored, for example one from a load
    // started before a refresh.
    const int generation = m_cursor.generation();
    auto replied = [this, generation](const QString &, const QJsonObject &reply) {
        this->replied(reply, generation);
    };
    auto failed = [this, generation](const QString &, const pf::HttpError &error) {
        // A stale failure neither ends the current load's spinner nor shows an error.
        if (!m_cursor.isCurrent(generation))
            return;
        doneLoadingTableViewData();
        hud::showErrMsg(error.description, 1.0);
    };
    // The points request also sends cid; the money request sends only bid. Both send the cursor's
    // companion and cursor values and the page size "10".
    if (m_ownKind)
        LMMemberCardAPI::getLsitOfPointsTrsWithLast_datetime(m_cursor.companion(), m_cursor.cursor(),
                                                             kPageSize, bid, cid, this, replied, failed);
    else
        LMMemberCardAPI::getlistOfTransationWithLast_datetime(m_cursor.companion(), m_cursor.cursor(),
                                                              kPageSize, bid, this, replied, failed);
}

void TranstionController::replied(const QJsonObject &reply, int generation)
{
    if (!m_cursor.isCurrent(generation))
        return;
    doneLoadingTableViewData();
    // An empty reply, or one whose result is not 0, leaves the cursor and groups as they were. The
    // table still reloads and the footer updates.
    if (!reply.isEmpty() && pf::intValue(reply.value(QLatin1String("result"))) == 0) {
        // The cursor keeps last_id and last_datetime from this reply for the next page's request.
        m_cursor.takeReply(reply.value(QLatin1String("last_id")),
                           reply.value(QLatin1String("last_datetime")));
        QList<TransInfoData> page;
        // Each entry of data becomes one record; the whole page is then appended to the month
        // groups in reply order.
        for (const QJsonValue &record : reply.value(QLatin1String("data")).toArray())
            page.append(TransInfoData::initWithDic(record.toObject()));
        m_groups.appendPage(page);
    }
    tv()->reloadData();
    updateFooter();
    // The load-more footer moves below the new rows.
    ListViewController::scrollViewDidScroll(tv());
}

void TranstionController::updateFooter()
{
    if (loadMoreFooterView())
        loadMoreFooterView()->setHidden(m_cursor.ended());
}

QString TranstionController::headerText(int section) const
{
    // An out-of-range section gives an empty month text through value().
    const QString month = m_groups.sectionArray().value(section);
    if (m_ownKind)
        return month;
    float charged = 0;
    float spent = 0;
    for (const TransInfoData &record : m_groups.group(section)) {
        // Example: a month with a recharge of 100 (maintype 1), a spend of 30.5 and a tstatus 100
        // record of 20 gives the month followed by "(充值:100.00 消费:30.50)".
        if (pf::intValue(record.tstatus) == 100)
            continue;
        if (pf::intValue(record.maintype) == 1)
            charged += replyrecord::floatValue(record.amount);
        else
            spent += replyrecord::floatValue(record.amount);
    }
    return month + QString::asprintf("(充值:%.2f 消费:%.2f)", double(charged), double(spent));
}

int TranstionController::numberOfRowsInSection(pf::TableView *, int section)
{
    // MonthGroups decides how many of the month's rows show; toggling a header changes that count.
    return m_groups.rowsShown(section);
}

pf::TableViewCell *TranstionController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                              const pf::IndexPath &indexPath)
{
    // Reuses a queued cell when one is available; otherwise a new cell is made.
    auto *cell = dynamic_cast<TranstionControllerCell *>(
        tableView->dequeueReusableCellWithIdentifier(TranstionControllerCell::kIdentifier));
    if (!cell)
        cell = new TranstionControllerCell;
    const TransInfoData &record = m_groups.at(indexPath.section, indexPath.row);
    cell->lblContent()->setText(text(record.content));
    cell->lblDate()->setText(TimeCharge::longlongToDateTime(text(record.creationtime)));
    // The colour is set in both cases because a reused cell may still carry red from its previous
    // record.
    const bool red = pf::intValue(record.status) == 100 || pf::intValue(record.tstatus) == 100;
    cell->lblContent()->setTextColor(red ? pf::Color::redColor() : pf::Color::black());
    return cell;
}

pf::View *TranstionController::viewForHeaderInSection(pf::TableView *, int section)
{
    // The month is looked up when tapped: a deletion may have moved it since.
    const QString month = m_groups.sectionArray().value(section);
    pf::View *header = monthheader::make(headerText(section), 14, [this, month] {
        const int index = int(m_groups.sectionArray().indexOf(month));
        if (index >= 0)
            sectionViewDidSelect(index);
    });
    // The tag holds the section index at the time the header was built, which a later deletion can
    // make stale.
    header->setTag(section);
    return header;
}

void TranstionController::sectionViewDidSelect(int section)
{
    m_groups.toggle(section);
    // Only the toggled section reloads, with a fade.
    tv()->reloadSections({section}, pf::TableView::RowAnimation::Fade);
}

void TranstionController::didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    // Ignores an index path that no longer points inside the groups.
    if (indexPath.section >= m_groups.count() || indexPath.row >= m_groups.group(indexPath.section).size())
        return;
    const TransInfoData &record = m_groups.at(indexPath.section, indexPath.row);
    auto detail = std::make_unique<TransactionDetailController>();
    // The detail gets its own copy of the record and the record's tid as the consume ID.
    detail->initWithTransInfoData(std::make_shared<TransInfoData>(record), m_ownKind, text(record.tid));
    detail->shopName = shopName;
    pushIfNavigated(std::move(detail));
}

void TranstionController::editTableCell()
{
    if (m_ownKind)
        return;
    // Flips editing and relabels the edit button to "完成" while editing or "编辑" otherwise, with its
    // selected state set to match.
    const bool editing = !tv()->isEditing();
    tv()->setEditing(editing, true);
    if (m_btnEdit) {
        for (pf::Label *label : m_btnEdit->subviewsOfType<pf::Label>(false))
            label->setText(editing ? QStringLiteral("完成") : QStringLiteral("编辑"));
        m_btnEdit->setSelected(editing);
    }
}

void TranstionController::commitEditingStyle(pf::TableView *, pf::TableViewCell::EditingStyle style,
                                             const pf::IndexPath &indexPath)
{
    // Acts only on a delete in a money list whose index path still falls inside the groups.
    if (m_ownKind || style != pf::TableViewCell::EditingStyle::Delete ||
        indexPath.section >= m_groups.count() || indexPath.row >= m_groups.group(indexPath.section).size())
        return;
    // The tid is kept rather than the index path, because rows can move before the server replies.
    const QString tid = text(m_groups.at(indexPath.section, indexPath.row).tid);
    // The record goes when the server confirms the deletion; on a failure it stays, with the failure's
    // text. The month's header (and its totals) goes or changes with it.
    m_requests.send(
        int(qHash(tid)), {.onEmpty = ScreenRequests::OnEmpty::Reply},
        [tid](QObject *context, BaseHttpClient::Suc suc, BaseHttpClient::Failure failure) {
            LMMemberCardAPI::deletTransationWithTID(tid, context, std::move(suc), std::move(failure));
        },
        [this, tid](const QJsonObject &) { removeRecord(tid); });
}

void TranstionController::removeRecord(const QString &tid)
{
    // Searches every group for the tid and removes only the first match; if the record is already
    // gone, nothing changes.
    for (int section = 0; section < m_groups.count(); ++section) {
        const QList<TransInfoData> &group = m_groups.group(section);
        for (int row = 0; row < int(group.size()); ++row) {
            if (text(group.at(row).tid) != tid)
                continue;
            m_groups.removeAt(section, row);
            if (tv())
                tv()->reloadData();
            return;
        }
    }
}

void TranstionController::rightButtonPressed(pf::Control *)
{
    editTableCell();
}

void TranstionController::pushMsgMoney(const pf::Notification &notification)
{
    const QString card = notification.userInfo.value(QStringLiteral("cardId")).toString();
    // Clears the money counters only when the pushed card id is non-empty and equals occ's card
    // id. The list reloads in every case.
    if (!notification.userInfo.isEmpty() && occ && !card.isEmpty() && card == text(occ->cardid))
        LocalizePush::shareLocalizePush().removeBudgleCardId(card, kMoneyCounters);
    initLoading();
}

void TranstionController::pointsTransactionWithPush(const pf::Notification &notification)
{
    // Clears the points counters for whatever card id the notification carries, without comparing
    // it to occ.
    LocalizePush::shareLocalizePush().removeBudgleCardId(
        notification.userInfo.value(QStringLiteral("cardId")).toString(), kPointsCounters);
    initLoading();
}

void TranstionController::backPressed(pf::Control *)
{
    // Leaves editing mode and tells the delegate to remove its cell bubbles before popping.
    if (tv() && tv()->isEditing())
        tv()->setEditing(false, false);
    if (TranstionControllerDelegate *delegate = m_delegate.get())
        delegate->removeCellBubbles();
    popIfNavigated();
}

void TranstionController::scrollViewDidScroll(pf::ScrollView *scrollView)
{
    // Only forwards to the base class's scroll handling.
    ListViewController::scrollViewDidScroll(scrollView);
}

void TranstionController::scrollViewDidEndDragging(pf::ScrollView *scrollView, bool decelerate)
{
    ListViewController::scrollViewDidEndDragging(scrollView, decelerate);
}
