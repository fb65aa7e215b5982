// The property-fee order confirmation ("订单确认"): the arrears of a payment address as bill months to
// tick and unfold, red packets and pay channels below them, and the total after the channel's discount
// of category-4 bills. Paying hands the ticked months to the property-fee cashier. Everything is loaded
// again each time the screen is about to appear.
#pragma once

#include "app/cashier/entry/FeeEntryViewController.h"
#include "app/propertyfee/FileItemTableCellDelegate.h"
#include "app/propertyfee/records/AddressListModel.h"
#include "app/propertyfee/records/Item.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class OrderSureViewController : public FeeEntryViewController,
                                public pf::TableViewDataSource,
                                public pf::TableViewDelegate,
                                public FileItemTableCellDelegate {
    Q_OBJECT
public:
    static constexpr int kArrearsTag = 1001;

    OrderSureViewController();
    ~OrderSureViewController() override;

    const FeeEntryRules &rules() const override;
    void viewWillAppear(bool animated) override;

    AddressListModel paModel;
    QList<Item> items;
    float sum = 0;
    float iSelectPay = 0;
    float iTotalBankPay = 0;
    float iRedPacket = 0;

    void getArreasRecordsData(const QString &unitId, const QString &customerName);
    void updatePayTotal();
    void detailButttonPressed(pf::Button *sender) override;

    int numberOfRowsInSection(pf::TableView *tableView, int section) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;

    pf::TableView *billTable() const { return m_billTable; }

protected:
    void loadDefaultData() override;
    void loadScreenData() override;
    void screenReply(const QJsonObject &data, int tag) override;
    qreal panelTop() const override;
    void panelLaidOut() override;
    float capSum() const override { return iSelectPay; }
    bool redPacketMayBegin() override { return sum != 0; }
    void updateTotal() override { updatePayTotal(); }
    void handOver(bool recheckPath) override;

private:
    void createBaseView();
    void arrearsAnswered(const QJsonObject &data);
    void fitContent();

    QPointer<pf::View> m_header;
    QPointer<pf::TableView> m_billTable;
};
