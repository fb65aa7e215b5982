// The top-up record screen ("充值记录详情"): one top-up order by its id, paid again under its own number
// while unpaid. The records list of the repairs subsystem opens it with `setRechargeID`.
#pragma once

#include "app/cashier/repay/RechareDetailMode.h"
#include "app/cashier/repay/RepaymentViewController.h"

class RechargeRecordDetailViewController : public RepaymentViewController {
    Q_OBJECT
    Q_PROPERTY(QString rechargeID READ rechargeID WRITE setRechargeID)
public:
    const CashierRoad &road() const override { return CashierRoads::rechargeRecord(); }

    QString rechargeID() const { return m_rechargeID; }
    void setRechargeID(const QString &rechargeID) { m_rechargeID = rechargeID; }

    // The Tenpay pages' `payType` of a top-up kind: "手机充值" 5, "QQ充值" 6, "游戏充值" 7, any other 8.
    static int payTypeForKind(const QString &virtualType);
    // "yyyy-MM-dd HH:mm:ss" of seconds since 1970; empty for a value that reads as 0.
    static QString timesPutOut(const QString &seconds);

    QString payCode;
    QString payName;
    QString recharege;
    const RechareDetailMode &record() const { return m_record; }

protected:
    QString recordPath() const override;
    void takeRecord(const QJsonObject &reply) override;
    StatusBox statusBox() const override;
    qreal drawRecordRows() override;
    int tenpayPayType() const override { return payTypeForKind(payName); }
    QString unionPayCode() const override { return payCode; }

private:
    QString m_rechargeID;
    RechareDetailMode m_record;
};
