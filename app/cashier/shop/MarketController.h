// The empty list screen the home grid may open: a list with no rows whose refresh and load-more end at once.
#pragma once

#include "app/shell/PagedListViewController.h"

class MarketController : public PagedListViewController {
    Q_OBJECT
public:
    void viewDidLoad() override;

    int numberOfRowsInSection(pf::TableView *, int) override { return 0; }
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override
    {
        return nullptr;
    }
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;

protected:
    void refreshTable() override { doneLoadingTableViewData(); }
    void loadMoreDataToTable() override { doneLoadingTableViewData(); }
    double pullDelay() const override { return 0; }
};
