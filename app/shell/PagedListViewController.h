// The paged lists that are their own table's data source and delegate: the list makes its table, passes
// the scroll callbacks on to the pull panels and runs `refreshTable` and `loadMoreDataToTable` a moment
// after the pull or the load-more fires. A page-number list gives its `PagedOrderList` (`setPaging`),
// which keeps the page number, asks one page at a time and drops the replies of a list started over;
// the list keeps its own footer rules on the base's load-more footer.
#pragma once

#include "app/shell/ListViewController.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class PagedOrderList;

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

    // The list's pages; null for a list without pages.
    PagedOrderList *paging() const { return m_paging; }

protected:
    // Run `pullDelay` seconds after the pull and the load-more.
    virtual void refreshTable() = 0;
    virtual void loadMoreDataToTable() = 0;
    virtual double pullDelay() const { return 0.5; }

    // Takes the list's pages; the screen owns them.
    void setPaging(PagedOrderList *paging) { m_paging = paging; }

private:
    PagedOrderList *m_paging = nullptr;
};
