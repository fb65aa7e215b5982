// The fee record screen ("缴费记录详情"): one fee order by its record id, paid again under its own number
// while unpaid. A channel name outside the four refuses the payment with "支付失败，请重新下单！".
#pragma once

#include "app/cashier/repay/RepaymentViewController.h"
#include "app/propertyfee/records/PaymentModel.h"

class PaymentPecordDetaiViewController : public RepaymentViewController {
    Q_OBJECT
    Q_PROPERTY(QString prId MEMBER prId)
public:
    PaymentPecordDetaiViewController() = default;
    explicit PaymentPecordDetaiViewController(const QString &recordID) : prId(recordID) {}

    const CashierRoad &road() const override { return CashierRoads::feeRecord(); }

    // The Tenpay pages' `payType` of a kind name: "物业费" 1, "预缴费" 2, "停车费" 3, any other 8.
    static int payTypeForKind(const QString &kindName);

    QString prId;
    QString mStyle;
    const PaymentModel &record() const { return m_record; }

protected:
    QString recordPath() const override;
    void takeRecord(const QJsonObject &reply) override;
    StatusBox statusBox() const override;
    qreal drawRecordRows() override;
    int tenpayPayType() const override { return payTypeForKind(mStyle); }

private:
    PaymentModel m_record;
};
