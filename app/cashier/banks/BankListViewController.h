// The bank limits list the cashiers show under a Tenpay quick-pay order: seventeen banks with the limits
// of their debit and credit cards, built in. It starts collapsed on three banks; a tap on its footer
// expands or collapses it and tells the host the list's new height (1323 or 399 points).
#pragma once

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"

#include <QPointer>
#include <QStringList>

class BankListViewControllerDelegat {
public:
    virtual ~BankListViewControllerDelegat() = default;
    virtual void tableViewHeight(int height) = 0;
};

class BankListViewController : public pf::View, public pf::TableViewDataSource, public pf::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int kCollapsedHeight = 399;
    static constexpr int kExpandedHeight = 1323;
    static constexpr int kCollapsedBanks = 3;

    explicit BankListViewController(const QRectF &frame);
    ~BankListViewController() override;

    void createBaseView();
    void loadDefaultData();

    // Not owned; the host clears it before it goes, or goes with the list.
    BankListViewControllerDelegat *delegate() const { return m_delegate; }
    void setDelegate(BankListViewControllerDelegat *delegate) { m_delegate = delegate; }

    int numberOfRowsInSection(pf::TableView *tableView, int section) override;
    qreal heightForRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;

    bool isHaveOpen = false;
    QStringList arrBankName;
    QStringList arrBankImage;
    QStringList arrMoneyChu;
    QStringList arrMoneyXing;

    pf::TableView *myTableView() const { return m_myTableView; }

private:
    int footerRow() const;

    BankListViewControllerDelegat *m_delegate = nullptr;
    QPointer<pf::TableView> m_myTableView;
};
