/*
 * Drives a paged, month-grouped table. A refresh clears the cursor and the groups and then fetches
 * the first page. Load-more fetches the next page unless the cursor has ended. Each reply is
 * checked against the cursor generation it was requested under, so a reply to a request made
 * before a refresh is dropped. Accepted records are appended to the month groups, the table
 * reloads, and the load-more footer hides once the cursor ends. A subclass supplies the request,
 * the cell, the header font size and what a tap opens.
 */
#include "app/merchants/MonthListController.h"

#include "app/common/AppStyle.h"
#include "app/merchants/CursorFooter.h"
#include "app/merchants/MonthHeaderView.h"
#include "app/merchants/records/ReplyRecord.h"
#include "app/shell/Hud.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/Control.h"
#include "platform/ui/LoadMoreTableFooterView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewProps.h"

MonthListController::MonthListController()
    : m_groups([](const QJsonObject &record) {
          return replyrecord::text(record.value(QLatin1String("creationtime")));
      })
{
    setTv(new pf::TableView);
}

MonthListController::~MonthListController()
{
    // Detaches the table's data source and delegate, so the table cannot call back into this
    // object while it is being destroyed.
    if (tv()) {
        tv()->setDataSource(nullptr);
        tv()->setDelegate(nullptr);
    }
}

pf::View *MonthListController::addForm(qreal height)
{
    // The form starts below the title bar: 64 points from system version 7 on, 44 below it.
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    pf::View *form =
        pf::add(view(), new pf::View(QRectF(0, top, 320, height)), {.background = AppColor::pageGrey()});
    // The control fills the whole form and is added first. Fields added later sit in front of it,
    // so only taps on empty form space end editing.
    auto *behind = pf::add(form, new pf::Control(form->bounds()));
    behind->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { hideKeyboardClicked(); });
    return form;
}

void MonthListController::hideKeyboardClicked()
{
    view()->endEditing(true);
}

void MonthListController::addTable(const QRectF &frame)
{
    pf::TableView *table = tv();
    table->setFrame(frame);
    table->setBackgroundColor(pf::Color::whiteColor());
    table->setTableFooterView(new pf::View);
    table->setSeparatorInset(pf::EdgeInsets{});
    table->setDataSource(this);
    table->setDelegate(this);
    view()->addSubview(table);
}

void MonthListController::reloadTableViewDataSource()
{
    ListViewController::reloadTableViewDataSource();
    // The cursor and the groups are cleared, and the table is reloaded empty, before the first
    // page is requested.
    m_cursor.reset();
    m_groups.clear();
    tv()->reloadData();
    loadPage();
}

void MonthListController::loadMoreTableViewDataSource()
{
    ListViewController::loadMoreTableViewDataSource();
    // When cursorfooter::closeWhenEnded reports true for the cursor, no further page is requested.
    if (cursorfooter::closeWhenEnded(this, m_cursor))
        return;
    loadPage();
}

void MonthListController::loadPage()
{
    // The generation is captured before the request, so both callbacks can recognise a reply that
    // belongs to a request made before a later refresh.
    const int generation = m_cursor.generation();
    requestPageAfter(
        m_cursor.cursor(),
        [this, generation](const QString &, const QJsonObject &reply) { replied(reply, generation); },
        [this, generation](const QString &, const pf::HttpError &error) {
            // A stale failure neither stops the current loading indicator nor shows its error.
            if (!m_cursor.isCurrent(generation))
                return;
            doneLoadingTableViewData();
            hud::showErrMsg(error.description, 1.0);
        });
}

void MonthListController::replied(const QJsonObject &reply, int generation)
{
    if (!m_cursor.isCurrent(generation))
        return;
    doneLoadingTableViewData();
    // An empty reply or a non-zero "result" only ends loading; the cursor and the groups stay
    // untouched.
    if (reply.isEmpty() || pf::intValue(reply.value(QLatin1String("result"))) != 0)
        return;
    // A single page (the cursor still the first one) replaces whatever is held, months and groups alike.
    const bool firstPage = m_cursor.cursor() == CursorList::kFirst;
    m_cursor.takeReply(reply.value(QLatin1String("last_id")));
    // firstPage has to be read before takeReply, because takeReply may move the cursor away from
    // kFirst.
    if (firstPage && m_cursor.cursor() == CursorList::kFirst)
        m_groups.clear();
    QList<QJsonObject> page;
    for (const QJsonValue &record : reply.value(QLatin1String("list")).toArray())
        page.append(record.toObject());
    // An empty "list" adds nothing, but the table still reloads and the footer is still updated.
    if (!page.isEmpty())
        m_groups.appendPage(page);
    tv()->reloadData();
    if (loadMoreFooterView())
        loadMoreFooterView()->setHidden(m_cursor.ended());
    ListViewController::scrollViewDidScroll(tv());
}

pf::View *MonthListController::viewForHeaderInSection(pf::TableView *tableView, int section)
{
    // The header is bound to the month's text rather than to the section index. A tap therefore
    // finds its month even after the sections have shifted.
    return monthheader::forSection(m_groups, tableView, section, m_groups.sectionArray().value(section),
                                   headerFontSize());
}

pf::TableViewCell *MonthListController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                              const pf::IndexPath &indexPath)
{
    return cellForRecord(tableView, m_groups.at(indexPath.section, indexPath.row));
}

void MonthListController::willDisplayCell(pf::TableView *, pf::TableViewCell *cell, const pf::IndexPath &)
{
    cell->setBackgroundColor(pf::Color::clear());
}

void MonthListController::didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    // A selection outside the current groups opens nothing. This happens, for example, when a row
    // is tapped after its data was replaced but before the table reloaded.
    if (indexPath.section >= m_groups.count() || indexPath.row >= m_groups.group(indexPath.section).size())
        return;
    openRecord(m_groups.at(indexPath.section, indexPath.row));
}

void MonthListController::scrollViewDidScroll(pf::ScrollView *scrollView)
{
    ListViewController::scrollViewDidScroll(scrollView);
}

void MonthListController::scrollViewDidEndDragging(pf::ScrollView *scrollView, bool decelerate)
{
    ListViewController::scrollViewDidEndDragging(scrollView, decelerate);
}
