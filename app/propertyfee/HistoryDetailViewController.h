// The items one payment settled ("历史缴费详情"), one section per bill month: a heading row with the
// month and its total, then the month's items.
#pragma once

#include "app/propertyfee/records/PayDetailModel.h"
#include "app/shell/BaseViewController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QPointer>

class HistoryDetailViewController : public BaseViewController,
                                    public pf::TableViewDataSource,
                                    public pf::TableViewDelegate {
    Q_OBJECT
public:
    // Tag of the detail request sent from viewDidLoad.
    static constexpr int kDetailTag = 12;

    HistoryDetailViewController();
    ~HistoryDetailViewController() override;

    // Receipt number of the payment. It must be set before the view loads, because viewDidLoad
    // puts it into the request path.
    QString strTollid;

    void viewDidLoad() override;
    void reponseDatas(const QJsonObject &data, int tag) override;
    void backPressed(pf::Control *sender) override;

    int numberOfSectionsInTableView(pf::TableView *) override { return int(m_arrDetailList.size()); }
    int numberOfRowsInSection(pf::TableView *tableView, int section) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override { return 40; }

    const QList<QList<PayDetailModel>> &arrDetailList() const { return m_arrDetailList; }

private:
    QPointer<pf::TableView> m_myTableView;
    // One inner list per bill month, each non-empty and sharing one yearmonth, in order of first
    // appearance in the reply. It stays empty until the reply arrives, so the table starts with no
    // sections.
    QList<QList<PayDetailModel>> m_arrDetailList;
};
