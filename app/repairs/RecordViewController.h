// One of the resident's record lists, chosen by `modelview` before it loads: 0 repairs ("报修记录"), 1
// top-ups ("充值记录"), 2 complaints ("投诉记录"); any other value leaves the screen untitled and empty.
// Pages of ten with pull-to-refresh and load-more; the number of pages comes from the records' "total".
// A row opens the record's detail: the repair record detail, the top-up record detail (by name) or the
// complaint detail.
#pragma once

#include "app/shell/BaseViewController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>

class PagedOrderList;

class RecordViewController : public BaseViewController,
                             public pf::TableViewDataSource,
                             public pf::TableViewDelegate {
    Q_OBJECT
    Q_PROPERTY(int modelview READ modelview WRITE setModelview)
public:
    static constexpr qreal kRowHeight = 75;

    ~RecordViewController() override;

    int modelview() const { return m_modelview; }
    void setModelview(int modelview) { m_modelview = modelview; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void backPressed(pf::Control *sender) override;
    void addTableView();

    // The records shown, as their reply dictionaries.
    const QList<QJsonObject> &dataArray() const { return m_dataArray; }
    PagedOrderList *paging() const { return m_paging; }
    pf::TableView *tableView() const { return m_tableView; }
    // The path of a page of the kind; a first page carries the top-up type "0", a further page "".
    static QString pagePath(int modelview, int page);
    // The title of a kind, empty for an unknown one.
    static QString title(int modelview);

    int numberOfRowsInSection(pf::TableView *, int) override { return int(m_dataArray.size()); }
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override { return kRowHeight; }
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;
    void scrollViewDidScroll(pf::ScrollView *scrollView) override;
    void scrollViewDidEndDragging(pf::ScrollView *scrollView, bool decelerate) override;

private:
    void pageArrived(const QJsonObject &reply, bool firstPage);
    void reload();

    int m_modelview = 0;
    QList<QJsonObject> m_dataArray;
    PagedOrderList *m_paging = nullptr;
    QPointer<pf::TableView> m_tableView;
};
