// The resident's addresses of one kind ("缴费地址"): parking addresses (`fromType` 0) or property payment
// addresses (1). A tapped row goes back to the opener as the server sent it and the list leaves half a
// second later; rows are deleted by swipe or in editing mode. Pages are appended as they arrive; a
// refresh drops the replies of every page asked for before it.
#pragma once

#include "app/propertyfee/PaymentAddressModelDelegate.h"
#include "app/shell/ListViewController.h"
#include "app/views/WeakDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

namespace pf {
class Button;
} // namespace pf

class PaymentAddressListViewController : public ListViewController,
                                         public pf::TableViewDataSource,
                                         public pf::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int kPageTag = 1001;
    static constexpr int kImageTag = 100;

    PaymentAddressListViewController();
    ~PaymentAddressListViewController() override;

    void setDelegate(PaymentAddressModelDelegate *delegate) { m_delegate = delegate; }
    int fromType = 0;

    void viewDidLoad() override;
    // The tagged replies.
    void reponseDatas(const QJsonObject &data, int tag);
    void backPressed(pf::Control *sender) override;
    void reloadTableViewDataSource() override;
    void loadMoreTableViewDataSource() override;

    void refreshTable();
    void loadMoreDataToTable();
    void buttonPressed();

    int numberOfRowsInSection(pf::TableView *tableView, int section) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    bool canEditRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override { return true; }
    void commitEditingStyle(pf::TableView *tableView, pf::TableViewCell::EditingStyle style,
                            const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;
    QString titleForDeleteConfirmationButtonForRowAtIndexPath(pf::TableView *,
                                                              const pf::IndexPath &) override;
    void scrollViewDidScroll(pf::ScrollView *scrollView) override;
    void scrollViewDidEndDragging(pf::ScrollView *scrollView, bool decelerate) override;

    const QJsonArray &dataArray() const { return m_dataArray; }
    int pageindex() const { return m_pageindex; }
    pf::Button *editButton() const { return m_editButton; }

    // The row image of row `row` of `count`: "One", "Top", "Middle" or "Bottom" after `prefix`.
    static QString rowImage(const QString &prefix, int row, int count);

private:
    void askPage(const QString &page, const QString &size);
    void appendRows(const QJsonArray &rows);
    void deleteAddress(const QString &id);
    void deleteAnswered(const QJsonObject &reply, const QString &id);
    void fillCell(pf::TableViewCell *cell, int row);

    WeakDelegate<PaymentAddressModelDelegate> m_delegate;
    QJsonArray m_dataArray;
    int m_pageindex = 1;
    QPointer<QObject> m_pages; // the requests since the last refresh; deleting it drops their replies
    pf::Button *m_editButton = nullptr;
};
