// The page-number paging of a list on a screen that wires its own pull-to-refresh header and load-more
// footer: the pages (first page 1), the 0.5 s wait after a pull or a load-more (through the scheduler),
// and the page requests.
//
// The page number advances only when its page arrives: a page whose request failed or was answered with
// an empty reply leaves it where it was, so the next load-more asks the same page again. One page is
// asked at a time; a load-more while a page is on its way asks nothing. A refresh (or `supersede`, for a
// tab change) starts the list over: the requests still out are dropped, and so are their replies when
// they arrive late. When the screen gives the number of pages (`setLastPage`, from the reply's total),
// load-more stops at the last page and the footer hides once it arrived; without it every load-more asks
// the next page. A hidden footer loads nothing. A list that keeps its load-mores
// (`setKeepsLoadMore`) asks the next page once the page on its way arrived instead of dropping a
// load-more made meanwhile; a failure or a start-over forgets it.
#pragma once

#include "app/common/PageRequester.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/LoadMoreTableFooterView.h"
#include "platform/ui/RefreshTableHeaderView.h"
#include "platform/ui/TableView.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <functional>

class PagedOrderList : public QObject,
                       public pf::RefreshTableHeaderDelegate,
                       public pf::LoadMoreTableFooterDelegate {
    Q_OBJECT
public:
    // Receives each page's reply that still counts, with whether it is the first page.
    using PageReply = std::function<void(const QJsonObject &reply, bool firstPage)>;
    using Arrived = std::function<void(const QJsonObject &reply)>;
    using Failed = std::function<void()>;
    // Sends the request of `page`; its outcome goes to one of the two. Nothing needs to arrive once
    // `context` is gone.
    using Fetch = std::function<void(int page, QObject *context, Arrived arrived, Failed failed)>;

    PagedOrderList(QObject *owner, Fetch fetch, PageReply page);
    // Pages asked through the screen's tagged request: `path` gives the request of a page.
    PagedOrderList(PageRequester *screen, int tag, std::function<QString(int page)> path, PageReply page);

    // The number of pages of `total` records: the quotient, plus one when a remainder is left.
    static int pageCount(qint64 total, int pageSize = 10);
    // The same of a reply's "total", a text or a number.
    static int pageCountOfTotal(const QJsonValue &total, int pageSize = 10);

    // Adds the header above and the footer below the table's rows.
    void attach(pf::TableView *table);
    // Asks the first page at once, starting the list over.
    void start();
    // As if pulled: the header shows it is refreshing and the list starts over 0.5 s later; nothing
    // while a refresh or load-more is already waiting.
    void beginRefreshing();
    // Drops the requests still out (their replies too) and the waiting refresh or load-more; no page
    // has arrived afterwards.
    void supersede();
    // Called when the list starts over (`start`, a refresh), before page 1 is asked; a refresh has shown
    // the footer again by then.
    void setStartedOver(std::function<void()> startedOver) { m_startedOver = std::move(startedOver); }

    // The last page that arrived since the list started over (0: none yet).
    int pageNumber() const { return m_page; }
    // The page on its way (0: none).
    int pendingPage() const { return m_pending; }
    // The number of pages the server reports; -1 (the start) when unknown.
    int lastPage() const { return m_lastPage; }
    void setLastPage(int lastPage) { m_lastPage = lastPage; }
    void setKeepsLoadMore(bool keeps) { m_keepsLoadMore = keeps; }
    // Whether a load-more would ask a page.
    bool canLoadMore() const;

    // The screen's table delegate forwards these.
    void scrollViewDidScroll(pf::ScrollView *scrollView);
    void scrollViewDidEndDragging(pf::ScrollView *scrollView);
    // After the rows changed: the footer follows the content.
    void rowsChanged();

    pf::RefreshTableHeaderView *header() const { return m_header; }
    pf::LoadMoreTableFooterView *footer() const { return m_footer; }
    void setFooterHidden(bool hidden);

    void refreshTableHeaderDidTriggerRefresh(pf::RefreshTableHeaderView *view) override;
    bool refreshTableHeaderDataSourceIsLoading(pf::RefreshTableHeaderView *) override { return m_loading; }
    QDateTime refreshTableHeaderDataSourceLastUpdated(pf::RefreshTableHeaderView *) override
    {
        return m_lastRefresh;
    }
    void loadMoreTableFooterDidTriggerLoadMore(pf::LoadMoreTableFooterView *view) override;
    bool loadMoreTableFooterDataSourceIsLoading(pf::LoadMoreTableFooterView *) override { return m_loading; }

    // Run 0.5 s after a pull and a load-more.
    void refreshTable();
    void loadMoreDataToTable();

private:
    void request(int page);
    void doneLoading();
    void wait(void (PagedOrderList::*step)());

    Fetch m_fetch;
    PageReply m_pageReply;
    std::function<void()> m_startedOver;
    int m_page = 0;
    int m_pending = 0;
    int m_lastPage = -1;
    int m_generation = 0;
    bool m_loading = false;
    bool m_keepsLoadMore = false;
    // A load-more made while a page was on its way, for a list that keeps them.
    bool m_moreKept = false;
    pf::TimerId m_waiting = 0;
    QDateTime m_lastRefresh;
    // The context of the current list's requests; replaced when the list starts over.
    QPointer<QObject> m_requests;
    QPointer<pf::TableView> m_table;
    QPointer<pf::RefreshTableHeaderView> m_header;
    QPointer<pf::LoadMoreTableFooterView> m_footer;
};
