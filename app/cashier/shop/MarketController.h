// The empty list screen the home grid may open: a list with no rows whose refresh and load-more end at once.
#pragma once

#include "app/shell/ListViewController.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class MarketController : public ListViewController,
                         public pf::TableViewDataSource,
                         public pf::TableViewDelegate {
    Q_OBJECT
public:
    MarketController();
    ~MarketController() override;

    void viewDidLoad() override;
    void backPressed(pf::Control *sender) override;
    void reloadTableViewDataSource() override;
    void loadMoreTableViewDataSource() override;

    int numberOfRowsInSection(pf::TableView *, int) override { return 0; }
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override
    {
        return nullptr;
    }
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;
    void scrollViewDidScroll(pf::ScrollView *scrollView) override;
    void scrollViewDidEndDragging(pf::ScrollView *scrollView, bool decelerate) override;
};
