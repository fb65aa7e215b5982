/*
 * Makes the list's table in the constructor. On a pull or a load-more it first lets the base class
 * react, then runs the subclass's refresh or load-more step, either at once or `pullDelay` seconds
 * later through the shared scheduler with this screen passed along. The scroll callbacks go
 * straight to the base class so its pull panels follow the drag.
 */
#include "app/shell/PagedListViewController.h"

#include "platform/foundation/Scheduler.h"
#include "platform/ui/TableView.h"

PagedListViewController::PagedListViewController()
{
    setTv(new pf::TableView);
}

PagedListViewController::~PagedListViewController()
{
    // The table is unhooked from this screen before the screen goes, so it no longer calls back
    // into it.
    if (tv()) {
        tv()->setDataSource(nullptr);
        tv()->setDelegate(nullptr);
    }
}

void PagedListViewController::reloadTableViewDataSource()
{
    ListViewController::reloadTableViewDataSource();
    // A delay of zero or less runs the step at once; the default of 0.5 runs it half a second
    // later.
    if (pullDelay() <= 0)
        refreshTable();
    else
        pf::Scheduler::shared().after(pullDelay(), this, [this] { refreshTable(); });
}

void PagedListViewController::loadMoreTableViewDataSource()
{
    ListViewController::loadMoreTableViewDataSource();
    if (pullDelay() <= 0)
        loadMoreDataToTable();
    else
        pf::Scheduler::shared().after(pullDelay(), this, [this] { loadMoreDataToTable(); });
}

void PagedListViewController::scrollViewDidScroll(pf::ScrollView *scrollView)
{
    ListViewController::scrollViewDidScroll(scrollView);
}

void PagedListViewController::scrollViewDidEndDragging(pf::ScrollView *scrollView, bool decelerate)
{
    ListViewController::scrollViewDidEndDragging(scrollView, decelerate);
}

void PagedListViewController::backPressed(pf::Control *)
{
    popIfNavigated();
}
