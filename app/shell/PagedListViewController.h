// The paged lists that are their own table's data source and delegate: the list makes its table, passes
// the scroll callbacks on to the pull panels, runs `refreshTable` and `loadMoreDataToTable` a moment
// after the pull or the load-more fires, and keeps one context for its page requests, so a list started
// over drops the replies of the pages asked before.
#pragma once

#include "app/shell/ListViewController.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QPointer>

class PagedListViewController : public ListViewController,
                                public pf::TableViewDataSource,
                                public pf::TableViewDelegate {
    Q_OBJECT
public:
    PagedListViewController();
    ~PagedListViewController() override;

    void reloadTableViewDataSource() override;
    void loadMoreTableViewDataSource() override;
    void backPressed(pf::Control *sender) override;
    void scrollViewDidScroll(pf::ScrollView *scrollView) override;
    void scrollViewDidEndDragging(pf::ScrollView *scrollView, bool decelerate) override;

protected:
    // Run `pullDelay` seconds after the pull and the load-more.
    virtual void refreshTable() = 0;
    virtual void loadMoreDataToTable() = 0;
    virtual double pullDelay() const { return 0.5; }

    // A new context for the page requests; the replies of the earlier one are dropped.
    QObject *startOver();
    QObject *requests();
    // Puts the load-more footer below the rows after a page arrived.
    void placeFooter();

private:
    QPointer<QObject> m_requests;
};
