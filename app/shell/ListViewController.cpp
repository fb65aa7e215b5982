/*
 * Drives pull-to-refresh and load-more for a table. viewDidLoad adds a header view above the rows
 * and a footer view below them, each with this controller as its delegate. Scroll events reach
 * both views through scrollViewDidScroll and scrollViewDidEndDragging. When a view triggers, it
 * calls back here, and the matching override point sets m_reloading; both views then read that one
 * flag to tell whether a load is under way. doneLoadingTableViewData clears the flag and tells
 * both views the load ended, whether a reply or the resident-left notification calls it.
 */
#include "app/shell/ListViewController.h"

#include "app/common/NotificationNames.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TableView.h"

void ListViewController::viewDidLoad()
{
    PVBaseViewController::viewDidLoad();
    // The observer is added before the table check, so the resident-left notification still clears
    // the loading flag in a list that has no table.
    pf::NotificationCenter::defaultCenter().addObserver(
        this, AppNotification::kResidentLeft,
        [this](const pf::Notification &) { doneLoadingTableViewData(); });
    if (!m_tv)
        return;
    if (!m_header) {
        const qreal height = m_tv->bounds().height();
        // The header sits one table height above row 0, so it is only seen when the content is
        // pulled down past its top. For example, a table 480 high puts the header at y = -480.
        auto *header = new pf::RefreshTableHeaderView(QRectF(0, -height, view()->bounds().width(), height));
        header->setDelegate(this);
        m_tv->addSubview(header);
        m_header = header;
        header->refreshLastUpdatedDate();
    }
    if (!m_footer) {
        const QRectF bounds = m_tv->bounds();
        auto *footer = new pf::LoadMoreTableFooterView(
            QRectF(0, m_tv->contentSize().height(), bounds.width(), bounds.height()));
        footer->setDelegate(this);
        m_tv->addSubview(footer);
        m_footer = footer;
    }
}

void ListViewController::initLoading()
{
    if (!m_header || !m_tv)
        return;
    // This mimics a pull: the content is moved 80 down without animation, and the header is then
    // told that a drag ended there.
    m_tv->setContentOffset(QPointF(0, -80), false);
    m_header->refreshScrollViewDidEndDragging(m_tv);
}

void ListViewController::reloadTableViewDataSource()
{
    // Both views read this flag through the delegate queries below. An override that skips the
    // base leaves the flag false.
    m_reloading = true;
}

void ListViewController::loadMoreTableViewDataSource()
{
    m_reloading = true;
}

void ListViewController::doneLoadingTableViewData()
{
    // The flag is cleared before the table check, so it resets even when the table is already
    // gone.
    m_reloading = false;
    if (!m_tv)
        return;
    if (m_header)
        m_header->refreshScrollViewDataSourceDidFinishedLoading(m_tv);
    if (m_footer)
        m_footer->loadMoreScrollViewDataSourceDidFinishedLoading(m_tv);
}

void ListViewController::placeFooter()
{
    // This replays a scroll event at the current offset, so the footer works out its place again
    // from the new content size.
    if (m_tv)
        ListViewController::scrollViewDidScroll(m_tv);
}

void ListViewController::scrollViewDidScroll(pf::ScrollView *scrollView)
{
    if (m_header)
        m_header->refreshScrollViewDidScroll(scrollView);
    if (m_footer)
        m_footer->loadMoreScrollViewDidScroll(scrollView);
}

void ListViewController::scrollViewDidEndDragging(pf::ScrollView *scrollView, bool)
{
    if (m_header)
        m_header->refreshScrollViewDidEndDragging(scrollView);
    if (m_footer)
        m_footer->loadMoreScrollViewDidEndDragging(scrollView);
}

void ListViewController::viewDidUnload()
{
    // deleteLater defers the deletion to the event loop. The pointers are cleared at once so that
    // nothing reaches views that are about to go.
    if (m_header)
        m_header->deleteLater();
    if (m_footer)
        m_footer->deleteLater();
    m_header = nullptr;
    m_footer = nullptr;
}

void ListViewController::refreshTableHeaderDidTriggerRefresh(pf::RefreshTableHeaderView *)
{
    reloadTableViewDataSource();
}

// The header and the footer share one flag, so while either one loads, both report loading.
bool ListViewController::refreshTableHeaderDataSourceIsLoading(pf::RefreshTableHeaderView *)
{
    return m_reloading;
}

QDateTime ListViewController::refreshTableHeaderDataSourceLastUpdated(pf::RefreshTableHeaderView *)
{
    // This answers the current time at each call, so the header's last-updated date shows when the
    // header asked, not when data last came.
    return QDateTime::currentDateTime();
}

void ListViewController::loadMoreTableFooterDidTriggerLoadMore(pf::LoadMoreTableFooterView *)
{
    loadMoreTableViewDataSource();
}

bool ListViewController::loadMoreTableFooterDataSourceIsLoading(pf::LoadMoreTableFooterView *)
{
    return m_reloading;
}
