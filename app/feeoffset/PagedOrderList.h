// The paging of an order list on a screen that wires its own pull-to-refresh header and load-more footer:
// the page number (first page 1), the 0.5 s wait after a pull (through the scheduler), and the page
// requests. A page asked before the latest refresh is dropped when it arrives, and a page whose request
// failed (or was answered with an empty reply) puts the page number back, so the next load-more asks for
// it again. There is no last-page test: every load-more asks for the next page.
#pragma once

#include "app/shell/TaggedRequest.h"
#include "platform/ui/LoadMoreTableFooterView.h"
#include "platform/ui/RefreshTableHeaderView.h"
#include "platform/ui/TableView.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <functional>

class PagedOrderList : public QObject,
                       public pf::RefreshTableHeaderDelegate,
                       public pf::LoadMoreTableFooterDelegate {
    Q_OBJECT
public:
    // `path` gives the request of a page; `page` receives each page's reply that still counts, with
    // whether it is the first page.
    PagedOrderList(QObject *screen, int tag, std::function<QString(int page)> path,
                   std::function<void(const QJsonObject &reply, bool firstPage)> page);

    // Adds the header above and the footer below the table's rows.
    void attach(pf::TableView *table);
    // Asks the first page.
    void start();
    int pageNumber() const { return m_page; }

    // The screen's table delegate forwards these.
    void scrollViewDidScroll(pf::ScrollView *scrollView);
    void scrollViewDidEndDragging(pf::ScrollView *scrollView);
    // After the rows changed: the footer follows the content.
    void rowsChanged();

    pf::RefreshTableHeaderView *header() const { return m_header; }
    pf::LoadMoreTableFooterView *footer() const { return m_footer; }

    void refreshTableHeaderDidTriggerRefresh(pf::RefreshTableHeaderView *view) override;
    bool refreshTableHeaderDataSourceIsLoading(pf::RefreshTableHeaderView *) override { return m_loading; }
    void loadMoreTableFooterDidTriggerLoadMore(pf::LoadMoreTableFooterView *view) override;
    bool loadMoreTableFooterDataSourceIsLoading(pf::LoadMoreTableFooterView *) override { return m_loading; }

    void refreshTable();
    void loadMoreDataToTable();

private:
    void request(int page);
    void doneLoading();

    int m_tag;
    std::function<QString(int)> m_path;
    std::function<void(const QJsonObject &, bool)> m_pageReply;
    int m_page = 1;
    int m_generation = 0;
    bool m_loading = false;
    QPointer<pf::TableView> m_table;
    QPointer<pf::RefreshTableHeaderView> m_header;
    QPointer<pf::LoadMoreTableFooterView> m_footer;
};
