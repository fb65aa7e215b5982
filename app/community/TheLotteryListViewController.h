// The lottery list ("彩票"): the entries it is given, the last one first; a tap opens the entry's page in
// the in-app browser (an http or https address only). Nothing in the app fills the list yet: an opener
// that has entries sets `dataArray` before the screen is shown.
#pragma once

#include "app/community/TheLotteryListModel.h"
#include "app/shell/BaseViewController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QList>
#include <QPointer>

class TheLotteryListViewController : public BaseViewController,
                                     public pf::TableViewDataSource,
                                     public pf::TableViewDelegate {
    Q_OBJECT
    Q_PROPERTY(QList<TheLotteryListModel> dataArray READ dataArray WRITE setDataArray)
public:
    static constexpr qreal kRowHeight = 80;

    ~TheLotteryListViewController() override;

    const QList<TheLotteryListModel> &dataArray() const { return m_dataArray; }
    void setDataArray(const QList<TheLotteryListModel> &entries) { m_dataArray = entries; }

    void viewDidLoad() override;
    void backPressed(pf::Control *sender) override;

    int numberOfRowsInSection(pf::TableView *, int) override { return int(m_dataArray.size()); }
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override { return kRowHeight; }
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;

    pf::TableView *tableView() const { return m_tableView; }

private:
    // The entry of row `row`: the rows run from the last entry to the first.
    const TheLotteryListModel &entryOfRow(int row) const;

    QList<TheLotteryListModel> m_dataArray;
    QPointer<pf::TableView> m_tableView;
};
