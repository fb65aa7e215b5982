// The list of the merchant search's hits: one 80-point `SurroundingCell` per hit; choosing a row asks the
// screen to open the hit, and the list starting to slow down asks it to put the keyboard away.
#pragma once

#include "app/merchants/nearby/SurroundingCard.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QPointer>
#include <vector>

class SearchSurroundController;

class MerchantTableVlewDelegate : public pf::TableViewDataSource, public pf::TableViewDelegate {
public:
    explicit MerchantTableVlewDelegate(SearchSurroundController *screen);

    std::vector<std::shared_ptr<SurroundingCard>> merchantArray;

    int numberOfRowsInSection(pf::TableView *tableView, int section) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override { return 80; }
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;
    void scrollViewWillBeginDecelerating(pf::ScrollView *scrollView) override;

private:
    QPointer<SearchSurroundController> m_delegateM;
};
