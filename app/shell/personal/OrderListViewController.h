// "订单记录": four rows, each opening the record list of another part of the app by its screen name
// (payment, shop purchase, recharge and repair records). The chosen row stays selected.
#pragma once

#include "app/shell/BaseViewController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QPointer>
#include <QStringList>

class OrderListViewController : public BaseViewController,
                                public pf::TableViewDataSource,
                                public pf::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal kRowHeight = 60;

    OrderListViewController();
    ~OrderListViewController() override;

    void viewDidLoad() override;
    void loadDefaultData();
    void creatTableView();
    void backPressed(pf::Control *sender) override;

    int numberOfRowsInSection(pf::TableView *tableView, int section) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;

    pf::TableView *tableView() const { return m_tableView; }
    const QStringList &dataArray() const { return m_dataArray; }

private:
    QPointer<pf::TableView> m_tableView;
    QStringList m_dataArray;
    QStringList m_imageArray;
};
