// The successful orders of one plan kind, the ones now offsetting fees: the records' paged order list
// ("/1.0/activity/activityOrderList", ten a page, pull-to-refresh and load-more) keeping only the orders
// whose status is the text "99". A property-fee order opens its monthly offsets, a past-due order its
// arrears offsets; a parking order opens nothing. When a reply leaves no order the kind's notice shows.
#pragma once

#include "app/feeoffset/EPropertyReduceEModel.h"
#include "app/shell/BaseViewController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QList>
#include <QPointer>

class PagedOrderList;

class EPropertyReduceEViewController : public BaseViewController,
                                       public pf::TableViewDataSource,
                                       public pf::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int kListTag = 1001;

    EPropertyReduceEViewController();
    ~EPropertyReduceEViewController() override;

    QString activityType;

    void viewDidLoad() override;
    void backPressed(pf::Control *sender) override;
    void loadDefaultData();
    void createBaseView();
    void creatNoOrderView();

    const QList<EPropertyReduceEModel> &rows() const { return m_rows; }
    PagedOrderList *paging() const { return m_paging; }

    int numberOfRowsInSection(pf::TableView *, int) override { return int(m_rows.size()); }
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override;
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;
    void scrollViewDidScroll(pf::ScrollView *scrollView) override;
    void scrollViewDidEndDragging(pf::ScrollView *scrollView, bool decelerate) override;

    // The lines of a row of `kind`: empty for a kind the list does not know.
    static QStringList lines(const EPropertyReduceEModel &row, const QString &kind);

private:
    void pageAnswered(const QJsonObject &reply, bool firstPage);

    PagedOrderList *m_paging = nullptr;
    QList<EPropertyReduceEModel> m_rows;
    QPointer<pf::TableView> m_tableView;
    QPointer<pf::View> m_noOrderView;
};
