// "订单详情": one plan order's fields by kind. An order not yet through ("待付款" or "已付款") offers
// "去预存", which runs the pay step's checks with the pay link fetched when the screen loads.
#pragma once

#include "app/shell/BaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

#include <QPointer>

class PayCheckFlow;

class ERecordDetailViewController : public BaseViewController {
    Q_OBJECT
public:
    static constexpr int kLinkTag = 1001;

    ERecordDetailViewController();
    ~ERecordDetailViewController() override;

    // Set by the records list; `activityType` is the plan kind.
    QString ID, orderSn, payAddress, payAmount, tradingStatus, status, statusName, startTime, endTime,
        payTime, total, activityType, payAddressArrear, carNumber, carportType, parkActivityType;

    void viewWillAppear(bool animated) override;
    void viewDidLoad() override;
    void loadDefaultData();
    void getTheUrlForTheWaitForPayOrderWithOrderSn(const QString &orderSn);
    void reponseDatas(const QJsonObject &data, int tag) override;
    void showTheDetailData();
    // The totals screen is not opened from an order's detail: nothing happens.
    void comeInEReduceTwoVC() {}
    void createBaseView();
    void buttonClicked();
    void backPressed(pf::Control *sender) override;

    PayCheckFlow *flow() const { return m_flow; }
    QString payLink() const { return m_payLink; }

private:
    PayCheckFlow *m_flow = nullptr;
    bool m_isWaitForPay = false;
    QString m_payLink;
    QPointer<pf::ScrollView> m_scrollView;
    QPointer<pf::Label> m_statusLabel;
    QPointer<pf::Label> m_amountLabel;
    QPointer<pf::Label> m_timeLabel;
    QPointer<pf::Label> m_orderLabel;
    QPointer<pf::Label> m_addressLabel;
    QPointer<pf::Label> m_periodLabel;
};
