// The electricity purchases of one meter card ("买电记录"), ten a page in the server's order, with
// pull-to-refresh and load-more; a further page is asked while the last one that arrived came full,
// and otherwise a load-more hides the footer. A tapped purchase opens its detail.
#pragma once

#include "app/bills/PowerFeesModel.h"
#include "app/shell/PagedListViewController.h"

#include <QList>

class PayBillRecordViewController : public PagedListViewController {
    Q_OBJECT
public:
    static constexpr int kPageTag = 5;
    static constexpr int kPageSize = 10;
    static inline const QString kCellIdentifier = QStringLiteral("myRepairRecodCell");

    PayBillRecordViewController();

    // Set by the opener; only the meter is asked by.
    QString recMeter;
    QString recCustomer_name;
    QString recMeter_address;

    QList<PowerFeesModel> dataArray;

    void viewDidLoad() override;
    void refreshTable() override;
    void loadMoreDataToTable() override;

    int numberOfRowsInSection(pf::TableView *tableView, int section) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override { return 75; }
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;

private:
    void pageArrived(const QJsonObject &data);

    // Whether the last page that arrived came full, so that another may follow.
    bool m_lastPageFull = false;
};
