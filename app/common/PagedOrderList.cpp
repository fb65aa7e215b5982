/*
 * Drives page-number paging in three steps. The header and footer delegates call wait, which runs
 * refreshTable or loadMoreDataToTable 0.5 s later, and these call start or request. Each request
 * captures its page and the current generation. supersede bumps the generation and replaces the
 * request context, so late replies of an earlier list are ignored. m_pending holds the one page on
 * its way and m_page the last page that arrived. m_loading stays true from a trigger until
 * doneLoading.
 */
#include "app/common/PagedOrderList.h"

#include <utility>

PagedOrderList::PagedOrderList(QObject *owner, Fetch fetch, PageReply page)
    : QObject(owner), m_fetch(std::move(fetch)), m_pageReply(std::move(page))
{}

// The screen is both the sender of requests and, through dynamic_cast, the QObject owner; a screen
// that is not a QObject leaves the list without a parent.
PagedOrderList::PagedOrderList(PageRequester *screen, int tag, std::function<QString(int)> path,
                               PageReply page)
    : PagedOrderList(
          dynamic_cast<QObject *>(screen),
          [screen, tag, path = std::move(path)](int number, QObject *context, Arrived arrived,
                                                Failed failed) {
              screen->requestPage(path(number), tag, context, std::move(arrived), std::move(failed));
          },
          std::move(page))
{}

int PagedOrderList::pageCount(qint64 total, int pageSize)
{
    if (pageSize <= 0 || total <= 0)
        return 0;
    // Rounds up: 25 records at 10 per page give 2 + 1 = 3 pages, while 20 give exactly 2; a zero
    // page size returns before any division.
    return int(total / pageSize + (total % pageSize ? 1 : 0));
}

int PagedOrderList::pageCountOfTotal(const QJsonValue &total, int pageSize)
{
    // A text total such as "25" is read with toLongLong, and a non-numeric text gives 0 and so 0
    // pages; a numeric total is truncated from its double.
    return pageCount(total.isString() ? total.toString().toLongLong() : qint64(total.toDouble()), pageSize);
}

void PagedOrderList::attach(pf::TableView *table)
{
    m_table = table;
    // The header's frame starts one table height above the content, at y = -height, so it is seen
    // only when the table is pulled past its top.
    const QRectF bounds = table->bounds();
    auto *header =
        new pf::RefreshTableHeaderView(QRectF(0, -bounds.height(), bounds.width(), bounds.height()));
    header->setDelegate(this);
    table->addSubview(header);
    header->refreshLastUpdatedDate();
    m_header = header;
    // The footer starts at the current content height, just below the last row.
    auto *footer = new pf::LoadMoreTableFooterView(
        QRectF(0, table->contentSize().height(), bounds.width(), bounds.height()));
    footer->setDelegate(this);
    table->addSubview(footer);
    m_footer = footer;
}

void PagedOrderList::start()
{
    // supersede comes first, so m_page is 0 and earlier replies are dead before startedOver runs
    // and page 1 is asked.
    supersede();
    if (m_startedOver)
        m_startedOver();
    request(1);
}

void PagedOrderList::beginRefreshing()
{
    if (m_loading)
        return;
    if (m_table && m_header) {
        // Pulled past the trigger and let go: the header opens and calls back to refresh.
        m_table->setContentOffset(QPointF(0, -80), false);
        m_header->refreshScrollViewDidEndDragging(m_table);
    }
    // The header's end of drag may already have triggered the refresh and set m_loading; this
    // check keeps the refresh from being scheduled twice.
    if (!m_loading)
        refreshTableHeaderDidTriggerRefresh(m_header);
}

void PagedOrderList::supersede()
{
    // Every reply captured before this increment now fails its generation check.
    ++m_generation;
    m_page = 0;
    m_pending = 0;
    m_moreKept = false;
    // Deleting the old context makes the requester's rule apply: nothing arrives for it any more;
    // the QPointer becomes null once it is gone.
    if (m_requests)
        m_requests->deleteLater();
    m_requests = nullptr;
    // Ending the cancelled wait through doneLoading makes the header and footer stop showing
    // progress.
    if (m_waiting) {
        pf::Scheduler::shared().cancel(m_waiting);
        m_waiting = 0;
        doneLoading();
    }
}

bool PagedOrderList::canLoadMore() const
{
    // With m_lastPage at -1, any load-more while nothing is pending asks a page; with 3 pages
    // known and page 3 arrived, 3 < 3 fails.
    return m_pending == 0 && (m_lastPage < 0 || m_page < m_lastPage);
}

void PagedOrderList::request(int page)
{
    // The context is made again after supersede cleared it, parented to the list so it dies with
    // it.
    if (!m_requests)
        m_requests = new QObject(this);
    // m_pending is set before the fetch, so even a reply delivered at once passes the m_pending
    // check.
    m_pending = page;
    const int generation = m_generation;
    m_fetch(
        page, m_requests,
        [this, page, generation](const QJsonObject &reply) {
            // A reply from an earlier generation, or for a page no longer pending, changes
            // nothing.
            if (generation != m_generation || m_pending != page)
                return;
            m_pending = 0;
            m_page = page;
            m_pageReply(reply, page == 1);
            // Page 1 never hides the footer here; a one-page list hides it on the next load-more
            // in loadMoreDataToTable.
            if (page > 1 && m_page == m_lastPage)
                setFooterHidden(true);
            // The kept load-more is cleared either way; the generation is checked again in case
            // m_pageReply started the list over.
            if (std::exchange(m_moreKept, false) && generation == m_generation && canLoadMore())
                request(m_page + 1);
        },
        [this, page, generation] {
            // The page number stays: the next load-more asks this page again.
            if (generation == m_generation && m_pending == page) {
                // A stale failure leaves the state of a newer request alone.
                m_pending = 0;
                m_moreKept = false;
            }
        });
}

void PagedOrderList::wait(void (PagedOrderList::*step)())
{
    // m_loading is true during the 0.5 s, so the delegates report loading; a second trigger
    // cancels the first timer and only the latest step runs.
    m_loading = true;
    if (m_waiting)
        pf::Scheduler::shared().cancel(m_waiting);
    m_waiting = pf::Scheduler::shared().after(0.5, this, [this, step] {
        // Cleared before the step runs, so a supersede inside the step does not cancel a timer
        // that has already fired.
        m_waiting = 0;
        (this->*step)();
    });
}

void PagedOrderList::refreshTableHeaderDidTriggerRefresh(pf::RefreshTableHeaderView *)
{
    wait(&PagedOrderList::refreshTable);
}

void PagedOrderList::loadMoreTableFooterDidTriggerLoadMore(pf::LoadMoreTableFooterView *)
{
    wait(&PagedOrderList::loadMoreDataToTable);
}

void PagedOrderList::refreshTable()
{
    // The header shows this time through refreshTableHeaderDataSourceLastUpdated.
    m_lastRefresh = QDateTime::currentDateTime();
    if (m_header)
        m_header->refreshLastUpdatedDate();
    // Shown again before the list starts over, so a screen may hide it as it starts.
    setFooterHidden(false);
    start();
    // The header closes here even while page 1 is still on its way.
    doneLoading();
}

void PagedOrderList::loadMoreDataToTable()
{
    // If a page is on its way and the list does not keep load-mores, nothing is asked.
    if (canLoadMore())
        request(m_page + 1);
    else if (m_pending != 0 && m_keepsLoadMore)
        m_moreKept = true;
    else if (m_pending == 0 && m_page > 0 && m_page == m_lastPage)
        setFooterHidden(true);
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

void PagedOrderList::setFooterHidden(bool hidden)
{
    if (m_footer)
        m_footer->setHidden(hidden);
}

void PagedOrderList::scrollViewDidScroll(pf::ScrollView *scrollView)
{
    if (m_header)
        m_header->refreshScrollViewDidScroll(scrollView);
    // A hidden footer gets no scroll events, so it cannot trigger a load-more.
    if (m_footer && !m_footer->isHidden())
        m_footer->loadMoreScrollViewDidScroll(scrollView);
}

void PagedOrderList::scrollViewDidEndDragging(pf::ScrollView *scrollView)
{
    if (m_header)
        m_header->refreshScrollViewDidEndDragging(scrollView);
    if (m_footer && !m_footer->isHidden())
        m_footer->loadMoreScrollViewDidEndDragging(scrollView);
}

void PagedOrderList::rowsChanged()
{
    // Feeds the table itself to the footer's scroll handling, even while the footer is hidden.
    if (m_table && m_footer)
        m_footer->loadMoreScrollViewDidScroll(m_table);
}
