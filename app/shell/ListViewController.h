// The base of paged lists: a table with pull-to-refresh at the top and load-more at the bottom, both
// wired to one loading flag and two override points. The subclass gives the table (`setTv`) before
// the base's viewDidLoad runs, keeps its own page number and data, and calls doneLoadingTableViewData
// from every reply. A resident who leaves ends the loading too: the request it waited for ended with his
// others and its reply never comes, so the list's next load, for whoever comes next, starts as a first.
#pragma once

#include "app/shell/PVBaseViewController.h"
#include "platform/ui/LoadMoreTableFooterView.h"
#include "platform/ui/RefreshTableHeaderView.h"
#include "platform/ui/TableView.h"

#include <QPointer>

class ListViewController : public PVBaseViewController,
                           public pf::RefreshTableHeaderDelegate,
                           public pf::LoadMoreTableFooterDelegate {
    Q_OBJECT
public:
    pf::TableView *tv() const { return m_tv; }
    void setTv(pf::TableView *tv) { m_tv = tv; }

    void viewDidLoad() override;
    // Starts a refresh from code, as if the user had pulled.
    void initLoading();
    virtual void reloadTableViewDataSource();
    virtual void loadMoreTableViewDataSource();
    void doneLoadingTableViewData();
    bool isReloading() const { return m_reloading; }
    // Puts the load-more footer below the rows, after rows came or went.
    void placeFooter();

    // The table's delegate forwards these.
    void scrollViewDidScroll(pf::ScrollView *scrollView);
    void scrollViewDidEndDragging(pf::ScrollView *scrollView, bool decelerate);

    void viewDidUnload();

    pf::RefreshTableHeaderView *refreshHeaderView() const { return m_header; }
    pf::LoadMoreTableFooterView *loadMoreFooterView() const { return m_footer; }

    void refreshTableHeaderDidTriggerRefresh(pf::RefreshTableHeaderView *view) override;
    bool refreshTableHeaderDataSourceIsLoading(pf::RefreshTableHeaderView *view) override;
    QDateTime refreshTableHeaderDataSourceLastUpdated(pf::RefreshTableHeaderView *view) override;
    void loadMoreTableFooterDidTriggerLoadMore(pf::LoadMoreTableFooterView *view) override;
    bool loadMoreTableFooterDataSourceIsLoading(pf::LoadMoreTableFooterView *view) override;

private:
    QPointer<pf::TableView> m_tv;
    QPointer<pf::RefreshTableHeaderView> m_header;
    QPointer<pf::LoadMoreTableFooterView> m_footer;
    bool m_reloading = false;
};
