// The electricity home ("商铺买电"): one panel per meter card with its three actions (buy, purchase
// records, card management) and the title bar's add button. A resident without a card is taken to the
// first-card form; the cards are asked again every time the home comes back into view.
#pragma once

#include "app/bills/PowerCardListViewController.h"
#include "platform/ui/Button.h"

#include <QPointer>
#include <memory>

class ElectricityMainViewController : public PowerCardListViewController {
    Q_OBJECT
public:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The row last acted on.
    QJsonObject powerDict;
    bool isSwitch = false;

    void didPressedBuyElecNow(const QJsonObject &row);
    void didPressedBillRecord(const QJsonObject &row);
    void didPressedElectricityManage(const QJsonObject &row);
    void didPressedAddBill();

    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override { return 190; }

    pf::Button *addButton() const { return m_add; }

protected:
    QString screenTitle() const override { return QStringLiteral("商铺买电"); }
    void noCards() override;
    void firstRowWithoutId() override;

private:
    template <class T> std::unique_ptr<T> cardScreen(const QJsonObject &row);

    QPointer<pf::Button> m_add;
};
