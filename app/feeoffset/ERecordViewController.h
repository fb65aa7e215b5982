// "预存记录": the orders of one plan kind, ten a page, with pull-to-refresh and load-more. A tapped order
// opens its detail. When a reply leaves no order, the list gives way to the notice "您当前没有预存记录".
#pragma once

#include "app/feeoffset/ERecordModel.h"
#include "app/shell/BaseViewController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QList>
#include <QPointer>

class PagedOrderList;

class ERecordViewController : public BaseViewController,
                              public pf::TableViewDataSource,
                              public pf::TableViewDelegate {
    Q_OBJECT
    // Opened by name with the kind as a named value.
    Q_PROPERTY(QString activityType MEMBER activityType)
public:
    static constexpr int kListTag = 1001;

    ERecordViewController();
    ~ERecordViewController() override;

    // The plan kind, set by the opener.
    QString activityType;

    void viewDidLoad() override;
    void loadDefaultData();
    void createBaseView();
    void createNoOrderHistoryView();
    void backPressed(pf::Control *sender) override;

    const QList<ERecordModel> &rows() const { return m_rows; }
    PagedOrderList *paging() const { return m_paging; }

    int numberOfRowsInSection(pf::TableView *, int) override { return int(m_rows.size()); }
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override { return 110; }
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;
    void scrollViewDidScroll(pf::ScrollView *scrollView) override;
    void scrollViewDidEndDragging(pf::ScrollView *scrollView, bool decelerate) override;

private:
    void pageAnswered(const QJsonObject &reply, bool firstPage);

    PagedOrderList *m_paging = nullptr;
    QList<ERecordModel> m_rows;
    QPointer<pf::TableView> m_tableView;
    QPointer<pf::View> m_noOrderView;
};
