// Paying a merchant with the card: after a scanned money or points code, the merchant, the kind of spend,
// the value, the card's discount, points and balance and the merchant's memo, and one button that
// confirms the transaction after an alert. A money confirmation sends the transaction's own number, a
// points one the scanned number. Only one confirmation is out at a time; success leaves the screen with
// "交易成功", failure keeps it so the resident may try again.
#pragma once

#include "app/merchants/records/CardInfo.h"
#include "app/merchants/records/TransInfo.h"
#include "app/shell/PVBaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <QPointer>
#include <memory>

class PayViewController : public PVBaseViewController {
    Q_OBJECT
    Q_PROPERTY(std::shared_ptr<TransInfo> transInfo MEMBER transInfo)
    Q_PROPERTY(std::shared_ptr<CardInfo> cardInfo MEMBER cardInfo)
    Q_PROPERTY(QString kind MEMBER kind)
    Q_PROPERTY(QString transType MEMBER transType)
    Q_PROPERTY(QString transno MEMBER transno)
public:
    PayViewController();

    void initWithTransInfo(std::shared_ptr<TransInfo> trans, std::shared_ptr<CardInfo> card,
                           const QString &value);

    std::shared_ptr<TransInfo> transInfo;
    std::shared_ptr<CardInfo> cardInfo;
    // The value shown: the money amount or the points count, as the server sent it.
    QString kind;
    // "T" money (also after a "Q" code), "P" points.
    QString transType;
    // The scanned number of a points transaction.
    QString transno;

    void viewDidLoad() override;
    void backPressed(pf::Control *sender) override;
    void payViewPayClicked();
    void confirmMoneyTrans();
    void confirmPointsTrans();
    bool isConfirming() const { return m_confirming; }

    // The value in its unit: money "%.2f元" from the amount's exact text, points as "<count>积分".
    static QString valueText(const QString &kind, bool points);
    // "%0.2f折" of the discount read in single precision and divided by 10.
    static QString discountText(const QJsonValue &discounts);
    // The spend kind of a money transaction's subtype; empty for one the screen does not name.
    static QString spendKind(const QJsonValue &subtype);

private:
    void replied(const QJsonObject &reply);

    QPointer<pf::Label> m_lblName;
    QPointer<pf::Label> m_lblType;
    QPointer<pf::Label> m_lblValue;
    QPointer<pf::Label> m_lblDiscount;
    QPointer<pf::Label> m_lblMoneys;
    QPointer<pf::Label> m_lblPoints;
    QPointer<pf::Label> m_lblMemo;
    QPointer<pf::Button> m_btnPay;
    bool m_confirming = false;
};
