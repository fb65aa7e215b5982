// The shop's purchase records ("购买记录"): ten to a page with pull-to-refresh and load-more; a page of
// nine records or fewer is the last. A tapped record opens its detail.
#pragma once

#include "app/cashier/shop/OrderListModel.h"
#include "app/shell/ListViewController.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QList>
#include <QPointer>

class OrderViewController : public ListViewController,
                            public pf::TableViewDataSource,
                            public pf::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int kPageTag = 5;
    static constexpr int kLastPageSize = 9;

    OrderViewController();
    ~OrderViewController() override;

    // "yyyy-MM-dd HH:mm" of seconds since 1970 in the device's time zone.
    static QString timesPutOut(const QString &seconds);

    void viewDidLoad() override;
    void backPressed(pf::Control *sender) override;
    void reloadTableViewDataSource() override;
    void loadMoreTableViewDataSource() override;
    void refreshTable();
    void loadMoreDataToTable();

    int numberOfRowsInSection(pf::TableView *tableView, int section) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override { return 140; }
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;
    void scrollViewDidScroll(pf::ScrollView *scrollView) override;
    void scrollViewDidEndDragging(pf::ScrollView *scrollView, bool decelerate) override;

    const QList<OrderListModel> &dataArray() const { return m_dataArray; }
    int pageindex() const { return m_pageindex; }
    bool showLoadView() const { return m_showLoadView; }

private:
    void getUserDataConnection(int page);
    void reponseDatas(const QJsonObject &data, int page);

    QList<OrderListModel> m_dataArray;
    int m_pageindex = 1;
    bool m_showLoadView = true;
    QPointer<QObject> m_requests;
};
