// The payment log of one room ("缴费记录"): ten payments a page with pull-to-refresh and load-more, up
// to the page count the rows' `total` gives. A tapped payment opens its detail.
#pragma once

#include "app/shell/PagedListViewController.h"

#include <QJsonArray>

class HistoryViewController : public PagedListViewController {
    Q_OBJECT
public:
    static constexpr int kPageTag = 12;

    QString strRoom_id;

    HistoryViewController();

    void viewDidLoad() override;
    // The pages that still count.
    void reponseDatas(const QJsonObject &data);
    void refreshTable() override;
    void loadMoreDataToTable() override;

    int numberOfRowsInSection(pf::TableView *tableView, int section) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override { return 75; }
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;

    const QJsonArray &arrList() const { return m_arrList; }
    // The page on its way, else the last that arrived (1 before any).
    int pageindex() const;
    int maxPage() const;

private:
    static QString pagePath(const QString &roomId, int page);
    void hideFooterAtLastPage();

    QJsonArray m_arrList;
};
