// One electricity purchase ("买电详情"): its status icon and order number over seven rows (the recharge
// code, meter, holder, address, time and the amount paid). A paid or completed purchase asks the server
// for its recharge code first; an unpaid, cancelled or unknown one offers "继续支付", a new purchase for
// the same meter.
#pragma once

#include "app/shell/BaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"

#include <QPointer>
#include <QStringList>

class PayBilllRecordDetaiViewController : public BaseViewController {
    Q_OBJECT
public:
    static constexpr int kCodeTag = 10;

    void viewDidLoad() override;
    void backPressed(pf::Control *sender) override;
    void reponseDatas(const QJsonObject &data, int tag) override;

    // Set by the list.
    QString meter;
    QString recharge_code;
    QString interface_order;
    QString customer_name;
    QString meter_address;
    QString create_time;
    QString bank_pay;
    QString sn;
    QString status;
    QString payment_id;
    QString red_packet_pay;
    QString amount;

    QString FRechargeCode;
    QString Finterface;
    qreal viewheight = 0;

    void getUserDataPage(const QString &orderSn);
    void addContextView(const QStringList &values);
    void didPressedBuyElecNow();

    pf::ScrollView *scrollView() const { return m_scrollView; }
    pf::Button *buyButton() const { return m_buy; }

private:
    QStringList rowValues() const;

    QPointer<pf::ScrollView> m_scrollView;
    QPointer<pf::Button> m_buy;
};
