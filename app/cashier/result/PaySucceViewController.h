// The common result page ("在线支付") of property fees, prepayment, parking fees, top-ups and re-payments.
// `strType` "0" and "2" ask "/1.0/othersFeesStatus", anything else "/1.0/orderStatus". `model` says how
// the page is left: 0 back to the navigation root, 1 the presented flow closed, other values stay.
#pragma once

#include "app/cashier/result/PayResultViewController.h"

class PaySucceViewController : public PayResultViewController {
    Q_OBJECT
public:
    static inline const QString kPageName = QStringLiteral("PaySucceView");

    // The status path, without the order number, for a `strType`.
    static QString statusPathFor(const QString &strType);

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void reponseDatas(const QJsonObject &data, int tag) override;
    void backPressed(pf::Control *sender) override;
    void buttonPressed(pf::Control *sender) override;

protected:
    Texts texts() const override;
    QString statusPath() const override { return statusPathFor(strType); }
    void drawPaidBottom(qreal top) override;

private:
    void leaveByModel();
};
