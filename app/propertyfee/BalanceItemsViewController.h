// The charge items of one room ("收费项目名称及收费种类"): each item's name, whether it is opened for the
// room and how it is charged. The opener sets `strRoom_id` before the view loads.
#pragma once

#include "app/propertyfee/records/BalanceItemsModel.h"
#include "app/shell/BaseViewController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QJsonArray>
#include <QPointer>

class BalanceItemsViewController : public BaseViewController,
                                   public pf::TableViewDataSource,
                                   public pf::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int kItemsTag = 1001;

    BalanceItemsViewController();
    ~BalanceItemsViewController() override;

    QString strRoom_id;

    void viewDidLoad() override;
    void reponseDatas(const QJsonObject &data, int tag) override;
    void backPressed(pf::Control *sender) override;

    int numberOfRowsInSection(pf::TableView *tableView, int section) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;

    pf::TableView *myTableView() const { return m_myTableView; }
    const QList<BalanceItemsModel> &arrBalanceItems() const { return m_arrBalanceItems; }

private:
    QPointer<pf::TableView> m_myTableView;
    QJsonArray m_arrItems;
    QList<BalanceItemsModel> m_arrBalanceItems;
};
