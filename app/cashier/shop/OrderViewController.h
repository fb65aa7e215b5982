// The shop's purchase records ("购买记录"): ten to a page with pull-to-refresh and load-more; a page of
// nine records or fewer is the last. A tapped record opens its detail.
#pragma once

#include "app/cashier/shop/OrderListModel.h"
#include "app/shell/PagedListViewController.h"

#include <QList>

class OrderViewController : public PagedListViewController {
    Q_OBJECT
public:
    static constexpr int kPageTag = 5;
    static constexpr int kLastPageSize = 9;

    // "yyyy-MM-dd HH:mm" of seconds since 1970 in the device's time zone.
    static QString timesPutOut(const QString &seconds);
    OrderViewController();
    void viewDidLoad() override;
    void refreshTable() override;
    void loadMoreDataToTable() override;

    int numberOfRowsInSection(pf::TableView *tableView, int section) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override { return 140; }
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;

    const QList<OrderListModel> &dataArray() const { return m_dataArray; }
    // The last page that arrived (1 before any).
    int pageindex() const;
    // Whether a load-more still asks: no short page has arrived since the list started over.
    bool showLoadView() const;

private:
    void reponseDatas(const QJsonObject &data);

    QList<OrderListModel> m_dataArray;
};
