// The electricity purchases of one meter card ("买电记录"), ten a page in the server's order, with
// pull-to-refresh and load-more; a further page is asked while the last one came full. A tapped
// purchase opens its detail.
#pragma once

#include "app/bills/PowerFeesModel.h"
#include "app/shell/ListViewController.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QList>
#include <QPointer>

class PayBillRecordViewController : public ListViewController,
                                    public pf::TableViewDataSource,
                                    public pf::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int kPageTag = 5;
    static constexpr int kPageSize = 10;
    static inline const QString kCellIdentifier = QStringLiteral("myRepairRecodCell");

    PayBillRecordViewController();
    ~PayBillRecordViewController() override;

    // Set by the opener; only the meter is asked by.
    QString recMeter;
    QString recCustomer_name;
    QString recMeter_address;

    QList<PowerFeesModel> dataArray;
    int mPageindex = 1;
    // Whether the last page came full, so that another may follow.
    bool morePages = false;

    void viewDidLoad() override;
    void backPressed(pf::Control *sender) override;
    void reloadTableViewDataSource() override;
    void loadMoreTableViewDataSource() override;
    void refreshTable();
    void loadMoreDataToTable();
    void reponseDatas(const QJsonObject &data, int tag);

    int numberOfRowsInSection(pf::TableView *tableView, int section) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override { return 75; }
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;
    void scrollViewDidScroll(pf::ScrollView *scrollView) override;
    void scrollViewDidEndDragging(pf::ScrollView *scrollView, bool decelerate) override;

private:
    void getUserDataPage(int page);

    QPointer<QObject> m_pages;
};
