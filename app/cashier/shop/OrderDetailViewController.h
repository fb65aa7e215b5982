// One shop purchase ("订单记录详情"): its status, the goods, the order and buyer rows and the merchant's
// rows with a call button, drawn once the record arrives. The call is confirmed before it is dialled,
// and the buyer's details reach the log masked.
#pragma once

#include "app/cashier/shop/MerchantCall.h"
#include "app/cashier/shop/OrderDetaiLModel.h"
#include "app/shell/BaseViewController.h"
#include "platform/ui/Color.h"

#include <QPointer>

namespace pf {
class Button;
class ScrollView;
} // namespace pf

class OrderDetailViewController : public BaseViewController {
    Q_OBJECT
    Q_PROPERTY(QString orderID MEMBER orderID)
public:
    static constexpr int kDetailTag = 5;

    void viewDidLoad() override;
    void backPressed(pf::Control *sender) override;
    void telClick();
    // The colour the status is written in, by its name.
    static pf::Color statusColor(const QString &statusName);

    QString orderID;
    QString statusName;
    QString telphone;
    qreal viewheight = 0;

    pf::ScrollView *scrollView() const { return m_scrollView; }
    pf::Button *telButton() const { return m_telButton; }
    MerchantCall *merchantCall() const { return m_call; }
    const OrderDetaiLModel &record() const { return m_record; }

private:
    void takeRecord(const QJsonObject &data);
    void processingOrders(const QString &status, const QString &amount);
    qreal addOrderContextView(qreal y);

    OrderDetaiLModel m_record;
    QPointer<pf::ScrollView> m_scrollView;
    QPointer<pf::Button> m_telButton;
    MerchantCall *m_call = new MerchantCall(this);
};
