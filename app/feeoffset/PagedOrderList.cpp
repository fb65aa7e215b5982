/*
 * Pages an order list into a table. A pull-to-refresh header and a load-more footer are added to
 * the table. Their triggers wait half a second, then ask for page 1 or the next page through
 * m_path, and each reply goes to the page callback with a flag for the first page. A generation
 * counter, bumped by each refresh, makes replies to pages asked before it be ignored. The owner
 * must forward scrolling and dragging, and call rowsChanged after its rows change.
 */
#include "app/feeoffset/PagedOrderList.h"

#include "app/net/BaseHttpClient.h"
#include "platform/foundation/Scheduler.h"

PagedOrderList::PagedOrderList(QObject *screen, int tag, std::function<QString(int)> path,
                               std::function<void(const QJsonObject &, bool)> page)
    : QObject(screen), m_tag(tag), m_path(std::move(path)), m_pageReply(std::move(page))
{}

void PagedOrderList::attach(pf::TableView *table)
{
    m_table = table;
    const QRectF bounds = table->bounds();
    // Placed one table height above the content top, so it stays out of sight until pulled.
    auto *header =
        new pf::RefreshTableHeaderView(QRectF(0, -bounds.height(), bounds.width(), bounds.height()));
    header->setDelegate(this);
    table->addSubview(header);
    header->refreshLastUpdatedDate();
    m_header = header;
    // Placed at the current content height, just below the last row.
    auto *footer = new pf::LoadMoreTableFooterView(
        QRectF(0, table->contentSize().height(), bounds.width(), bounds.height()));
    footer->setDelegate(this);
    table->addSubview(footer);
    m_footer = footer;
}

void PagedOrderList::start()
{
    m_page = 1;
    request(m_page);
}

void PagedOrderList::request(int page)
{
    // The generation at send time. If a page fails while m_page still equals it, the failure
    // handler rolls m_page back: page 3 failing leaves m_page at 2, so the next load-more asks for
    // 3 again.
    const int generation = m_generation;
    sendTaggedRequest(
        m_path(page), {}, m_tag, BaseHttpClient::Get, this,
        [this, page, generation](const QJsonObject &reply, int) {
            // A refresh happened since this page was asked, so the reply is dropped.
            if (generation != m_generation)
                return;
            // The flag is true only for page 1.
            m_pageReply(reply, page == 1);
        },
        [this, page, generation](int, RequestOutcome outcome) {
            // A page that brought nothing is asked again by the next load-more.
            if (outcome != RequestOutcome::Reply && generation == m_generation && page > 1 && m_page == page)
                --m_page;
        });
}

void PagedOrderList::refreshTableHeaderDidTriggerRefresh(pf::RefreshTableHeaderView *)
{
    m_loading = true;
    // The delay is tied to this object as context.
    pf::Scheduler::shared().after(0.5, this, [this] { refreshTable(); });
}

void PagedOrderList::loadMoreTableFooterDidTriggerLoadMore(pf::LoadMoreTableFooterView *)
{
    m_loading = true;
    pf::Scheduler::shared().after(0.5, this, [this] { loadMoreDataToTable(); });
}

void PagedOrderList::refreshTable()
{
    // Bumped before asking, so late replies to older pages are ignored.
    ++m_generation;
    m_page = 1;
    request(m_page);
    if (m_footer)
        m_footer->setHidden(false);
    // Called right after sending, not when the reply arrives.
    doneLoading();
}

void PagedOrderList::loadMoreDataToTable()
{
    // Advanced before the request; a failed reply may roll it back.
    ++m_page;
    request(m_page);
    doneLoading();
}

void PagedOrderList::doneLoading()
{
    m_loading = false;
    if (!m_table)
        return;
    if (m_header)
        m_header->refreshScrollViewDataSourceDidFinishedLoading(m_table);
    if (m_footer)
        m_footer->loadMoreScrollViewDataSourceDidFinishedLoading(m_table);
}

void PagedOrderList::scrollViewDidScroll(pf::ScrollView *scrollView)
{
    if (m_header)
        m_header->refreshScrollViewDidScroll(scrollView);
    if (m_footer)
        m_footer->loadMoreScrollViewDidScroll(scrollView);
}

void PagedOrderList::scrollViewDidEndDragging(pf::ScrollView *scrollView)
{
    if (m_header)
        m_header->refreshScrollViewDidEndDragging(scrollView);
    if (m_footer)
        m_footer->loadMoreScrollViewDidEndDragging(scrollView);
}

void PagedOrderList::rowsChanged()
{
    // Runs the footer's scroll handling against the table, as if it had just scrolled.
    if (m_table && m_footer)
        m_footer->loadMoreScrollViewDidScroll(m_table);
}
