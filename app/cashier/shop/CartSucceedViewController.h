// The shop's result page: the orders a payment number covered, asked of the server once the view loads.
// It says "支付成功" only when every covered order is paid ("1" or "99"); otherwise it lists the orders
// with their status under the failure tip. Both of its buttons return to the root screen. While the orders
// have not come, a failed request leaves words in their place that ask again when tapped.
#pragma once

#include "app/shell/BaseViewController.h"
#include "platform/ui/TableViewDataSource.h"

#include <QJsonArray>
#include <QPointer>

namespace pf {
class Button;
class ScrollView;
class TableView;
} // namespace pf

class CartSucceedViewController : public BaseViewController, public pf::TableViewDataSource {
    Q_OBJECT
    Q_PROPERTY(QString strSN MEMBER strSN)
public:
    static constexpr int kOrdersTag = 1001;
    static inline const QString kPageName = QStringLiteral("CartSucceedView");
    // The title over orders that are not all paid.
    static inline const QString kUnpaidTitle = QStringLiteral("支付结果");

    ~CartSucceedViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void backPressed(pf::Control *sender) override;
    void didPressedSure();
    // Asks for the orders the payment number covered; the reply draws the page.
    void loadOrders();

    QString strSN;
    const QJsonArray &arrList() const { return m_arrList; }
    // Whether every covered order is paid (false for none).
    bool allPaid() const;

    pf::TableView *tableViewList() const { return m_tableViewList; }
    pf::Button *btnSure() const { return m_btnSure; }
    pf::Button *reloadButton() const { return m_reload; }

    int numberOfRowsInSection(pf::TableView *tableView, int section) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;

private:
    // Below the title bar.
    qreal contentTop() const;
    void createBaseView();

    QJsonArray m_arrList;
    QPointer<pf::ScrollView> m_scrollViewMain;
    QPointer<pf::TableView> m_tableViewList;
    QPointer<pf::Button> m_btnSure;
    QPointer<pf::Button> m_reload;
};
