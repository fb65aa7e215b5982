/*
 * Drives the repair-records screen. Two tab buttons choose between the public list and the
 * personal list, and one PagedOrderList fetches pages for whichever tab is selected. The fetch
 * closure picks the public URL (paged, kPublicTag) or the personal URL (kPersonTag). Replies go to
 * pageArrived, which appends public entries or replaces the personal array, and reload then
 * refreshes the table and tells the pager. The data-source methods all read selectedList, so the
 * rows shown follow m_isLeft. viewDidLoad must create m_paging before createBaseView attaches the
 * table to it and before loadDefaultData uses both.
 */
#include "app/repairs/RepairViewController.h"

#include "app/common/AppStyle.h"
#include "app/common/PagedOrderList.h"
#include "app/repairs/PersonRepairCell.h"
#include "app/repairs/RepairCell.h"
#include "app/repairs/RepairOrderDetailViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewProps.h"

// m_tableView is a QPointer, so this test skips a table that is already destroyed. A live table is
// cut loose so it makes no further data-source or delegate calls into a controller being
// destroyed.
RepairViewController::~RepairViewController()
{
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

void RepairViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("报修记录"), true);
    view()->setBackgroundColor(AppColor::formBackground());
    // Each tab asks its own list; replies of a tab left since are dropped.
    m_paging = new PagedOrderList(
        this,
        [this](int page, QObject *context, PagedOrderList::Arrived arrived, PagedOrderList::Failed failed) {
            // m_isLeft is read each time a page is requested, not when the closure is made, so a
            // tab switch changes the URL of the next request.
            if (m_isLeft)
                requestPage(signRequestURL(QStringLiteral("/1.0/repair?page=%1&pagesize=10").arg(page)),
                            kPublicTag, context, std::move(arrived), std::move(failed));
            else
                requestPage(signRequestURL(QStringLiteral("/1.0/personalRepairsInfo/getList")), kPersonTag,
                            context, std::move(arrived), std::move(failed));
        },
        [this](const QJsonObject &reply, bool) { pageArrived(reply); });
    // Only the public array is cleared on a fresh start. The personal array is replaced whole in
    // pageArrived, so it needs no clearing.
    m_paging->setStartedOver([this] {
        m_arrPublic = QJsonArray();
        // The personal list is never paged.
        if (!m_isLeft)
            m_paging->setFooterHidden(true);
        reload();
    });
    // createBaseView attaches the table to m_paging, and loadDefaultData then reloads that table,
    // so this order is needed.
    createBaseView();
    loadDefaultData();
}

void RepairViewController::loadDefaultData()
{
    // m_maxPage is the page count from earlier public replies (0 before any), so load-more keeps
    // its old bound until a new page arrives.
    m_isLeft = true;
    m_arrPublic = QJsonArray();
    m_paging->supersede();
    m_paging->setLastPage(m_maxPage);
    reload();
    m_paging->beginRefreshing();
}

void RepairViewController::createBaseView()
{
    // The strip sits under the title bar, which is 64 high from system version 7 on and 44 before
    // it.
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    auto *strip = pf::add(view(), new pf::View(QRectF(0, top, 320, 60)), {.background = pf::Color::clear()});
    // Each tab button sends its own tag to didPressedLeftOrRight, which ignores a tap on the tab
    // that is already selected.
    auto tab = [this, strip](const QRectF &frame, const QString &title, int tag) {
        auto *button = pf::add(strip, new pf::Button(frame));
        button->setTitle(title);
        button->setTag(tag);
        button->setFont(AppFont::small());
        button->addTarget(pf::Control::TouchUpInside,
                          [this, tag](pf::Control *) { didPressedLeftOrRight(tag); });
        return button;
    };
    m_btnLeft = tab(QRectF(10, 10, 150, 40), QStringLiteral("公共报修"), kLeftTag);
    m_btnRight = tab(QRectF(160, 10, 150, 40), QStringLiteral("个人报修"), kRightTag);
    styleTabs();

    // The height leaves room for the 64 bar, the 60 strip and a 10 gap. On a 568-high screen this
    // gives 568 - 134 = 434.
    auto *table = new pf::TableView(
        QRectF(0, strip->frame().bottom() + 10, 320, pf::Screen::bounds().height() - 64 - 60 - 10));
    table->setBackgroundColor(pf::Color::whiteColor());
    table->setTableHeaderView(new pf::View);
    table->setTableFooterView(new pf::View);
    table->setDataSource(this);
    table->setDelegate(this);
    view()->addSubview(table);
    m_tableView = table;
    m_paging->attach(table);
}

// The selected tab gets the "down" image with a white title, and the other tab gets the "up" image
// with a black title.
void RepairViewController::styleTabs()
{
    m_btnLeft->setBackgroundImage(
        pf::Image::named(m_isLeft ? QStringLiteral("btn_xing_down.png") : QStringLiteral("btn_xing_up.png")));
    m_btnLeft->setTitleColor(m_isLeft ? pf::Color::whiteColor() : pf::Color::black());
    m_btnRight->setBackgroundImage(
        pf::Image::named(m_isLeft ? QStringLiteral("btn_chu_up.png") : QStringLiteral("btn_chu_down.png")));
    m_btnRight->setTitleColor(m_isLeft ? pf::Color::black() : pf::Color::whiteColor());
}

void RepairViewController::didPressedLeftOrRight(int tag)
{
    if (tag == kLeftTag && !m_isLeft) {
        m_isLeft = true;
        styleTabs();
        loadDefaultData();
        // The footer is shown again here because the personal tab hides it.
        m_paging->setFooterHidden(false);
    } else if (tag == kRightTag && m_isLeft) {
        m_isLeft = false;
        styleTabs();
        // The personal list comes in one reply, so its last page is 1.
        m_paging->setLastPage(1);
        m_paging->start();
    }
}

void RepairViewController::pageArrived(const QJsonObject &reply)
{
    if (m_isLeft) {
        // Entries that are not objects are skipped. A reply without "Repair" appends nothing.
        for (const QJsonValue &entry : reply.value(QStringLiteral("Repair")).toArray()) {
            if (!entry.isObject())
                continue;
            m_arrPublic.append(entry);
            // The count is recomputed from every entry's "total", so the last entry in the reply
            // sets the bound.
            m_maxPage = PagedOrderList::pageCountOfTotal(entry.toObject().value(QStringLiteral("total")));
            m_paging->setLastPage(m_maxPage);
        }
    } else {
        // A reply without "list" leaves the personal tab empty.
        m_arrPerson = reply.value(QStringLiteral("list")).toArray();
    }
    reload();
}

void RepairViewController::reload()
{
    // Replies or restarts that arrive before createBaseView has made the table only update the
    // arrays.
    if (!m_tableView)
        return;
    m_tableView->reloadData();
    m_paging->rowsChanged();
}

pf::TableViewCell *RepairViewController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                               const pf::IndexPath &indexPath)
{
    const QJsonArray &list = selectedList();
    const bool inList = indexPath.row >= 0 && indexPath.row < list.size();
    // A row past the end of the list gets a cell with no record (nullptr) instead of reading out
    // of range.
    const QJsonObject entry = inList ? list.at(indexPath.row).toObject() : QJsonObject();
    if (m_isLeft)
        return StatusRecordCell::reused<RepairCell>(tableView, inList ? &entry : nullptr);
    return StatusRecordCell::reused<PersonRepairCell>(tableView, inList ? &entry : nullptr);
}

void RepairViewController::didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath)
{
    // The row is deselected first, so the highlight clears even when nothing opens.
    tableView->deselectRowAtIndexPath(indexPath, true);
    const QJsonArray &list = selectedList();
    // Only a row of the selected tab's list as it is now opens anything.
    if (indexPath.row < 0 || indexPath.row >= list.size())
        return;
    const QJsonObject entry = list.at(indexPath.row).toObject();
    auto detail = std::make_unique<RepairOrderDetailViewController>();
    if (m_isLeft) {
        // Public orders get strType "1" and pass their type on as strRequestType. Personal orders
        // get "3" and no request type.
        const PublicRepairModel order = recordWithDataDict<PublicRepairModel>(entry);
        detail->cId = order.oid;
        detail->cStatue = order.frontStart.toInt();
        detail->categoryName = order.categoryName;
        detail->strType = QStringLiteral("1");
        detail->strRequestType = order.type;
    } else {
        const PersonRepairModel order = recordWithDataDict<PersonRepairModel>(entry);
        detail->cId = order.oid;
        detail->cStatue = order.frontStart.toInt();
        detail->categoryName = order.category_name;
        detail->strType = QStringLiteral("3");
    }
    pushIfNavigated(std::move(detail), true);
}

void RepairViewController::scrollViewDidScroll(pf::ScrollView *scrollView)
{
    // Scroll events go to the pager, which handles the pull and load-more triggers for both tabs.
    m_paging->scrollViewDidScroll(scrollView);
}

void RepairViewController::scrollViewDidEndDragging(pf::ScrollView *scrollView, bool)
{
    m_paging->scrollViewDidEndDragging(scrollView);
}

void RepairViewController::backPressed(pf::Control *)
{
    popIfNavigated(true);
}
