// The resident's addresses of one kind ("缴费地址"): parking addresses (`fromType` 0) or property payment
// addresses (1); what differs between the two is their `PaymentAddressKind`. A tapped row goes back to
// the opener as the server sent it and the list leaves half a second later; rows are deleted by swipe or
// in editing mode. Pages come through the list's `PagedOrderList` and are appended as they arrive: one
// page at a time, a page that did not come is asked again by the next load-more, and a refresh drops the
// replies of every page asked for before it.
#pragma once

#include "app/propertyfee/PaymentAddressModelDelegate.h"
#include "app/shell/PagedListViewController.h"
#include "app/views/WeakDelegate.h"

#include <QJsonArray>
#include <QJsonObject>

namespace pf {
class Button;
} // namespace pf

struct PaymentAddressKind;

class PaymentAddressListViewController : public PagedListViewController {
    Q_OBJECT
public:
    static constexpr int kPageTag = 1001;
    static constexpr int kImageTag = 100;

    PaymentAddressListViewController();

    void setDelegate(PaymentAddressModelDelegate *delegate) { m_delegate = delegate; }
    int fromType = 0;

    void viewDidLoad() override;
    void refreshTable() override;
    void loadMoreDataToTable() override;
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

    const QJsonArray &dataArray() const { return m_dataArray; }
    pf::Button *editButton() const { return m_editButton; }

private:
    const PaymentAddressKind &kind() const;
    QString pagePath(int page) const;
    void pageArrived(const QJsonObject &reply);
    void deleteAddress(const QString &id);
    void deleteAnswered(const QJsonObject &reply, const QString &id);

    WeakDelegate<PaymentAddressModelDelegate> m_delegate;
    QJsonArray m_dataArray;
    pf::Button *m_editButton = nullptr;
};
