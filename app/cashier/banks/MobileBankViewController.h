// The bank chooser of bank-direct Tenpay payment ("手机银行"): the banks of the shipped bank file in two
// tabs, credit cards and debit cards. Tapping a bank opens the Tenpay page with the gateway address
// extended by the bank's code; the other values go on to the page as this screen holds them.
#pragma once

#include "app/cashier/banks/BankDAO.h"
#include "app/shell/BaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QPointer>
#include <memory>

class MobileBankViewController : public BaseViewController,
                                 public pf::TableViewDataSource,
                                 public pf::TableViewDelegate {
    Q_OBJECT
    Q_PROPERTY(QString payUrl MEMBER payUrl)
    Q_PROPERTY(QString countPayStr MEMBER countPayStr)
    Q_PROPERTY(QString SN MEMBER SN)
    Q_PROPERTY(int payType MEMBER payType)
    Q_PROPERTY(QString TenType MEMBER TenType)
    Q_PROPERTY(QString strOrderTurePay MEMBER strOrderTurePay)
    Q_PROPERTY(QString strOrderRedPacket MEMBER strOrderRedPacket)
    Q_PROPERTY(QString strType MEMBER strType)
public:
    MobileBankViewController();
    ~MobileBankViewController() override;

    void viewDidLoad() override;
    void backPressed(pf::Control *sender) override;

    void loadDefalultData();
    void createBaseView();
    void didPressedSelectXing(pf::Control *sender);
    void didPressedSelectChu(pf::Control *sender);

    int numberOfRowsInSection(pf::TableView *tableView, int section) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;

    QString payUrl;
    QString countPayStr;
    QString SN;
    int payType = 0;
    QString TenType;
    QString strOrderTurePay;
    QString strOrderRedPacket;
    QString strType;

    QList<BankModel> arrBanKXingName;
    QList<BankModel> arrBankChuName;
    bool isLeft = true;

    pf::ScrollView *mainScrollView() const { return m_mainScrollView; }
    pf::Button *btnXing() const { return m_btnXing; }
    pf::Button *btnChu() const { return m_btnChu; }
    pf::TableView *myTableView() const { return m_myTableView; }
    pf::View *viewBottom() const { return m_viewBottom; }

private:
    const QList<BankModel> &shownBanks() const { return isLeft ? arrBanKXingName : arrBankChuName; }
    void showTab(bool credit);
    void layoutBelowTable();

    std::unique_ptr<BankDAO> m_bankDAO;
    QPointer<pf::ScrollView> m_mainScrollView;
    QPointer<pf::Button> m_btnXing;
    QPointer<pf::Button> m_btnChu;
    QPointer<pf::TableView> m_myTableView;
    QPointer<pf::View> m_viewBottom;
};
