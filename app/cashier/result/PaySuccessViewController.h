// The result page of an electricity purchase ("买电支付"). It always asks "/1.0/othersFeesStatus"; a paid
// order offers "查看买电码", which asks the order's purchase code and shows it in one line under the
// rows. Its back and finish buttons both return to the navigation root.
#pragma once

#include "app/cashier/result/PayResultViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <QPointer>

class PaySuccessViewController : public PayResultViewController {
    Q_OBJECT
public:
    static constexpr int kRechargeCodeTag = 1002;
    static inline const QString kCodeButtonTitle = QStringLiteral("查看买电码");

    void reponseDatas(const QJsonObject &data, int tag) override;
    void backPressed(pf::Control *sender) override;
    // On a paid order: the purchase-code request; on any other answer: back to the root.
    void buttonPressed(pf::Control *sender) override;
    // GET "/1.0/powerRechargeCode?sn=<sn>", tag 1002.
    void getUserDataPage(const QString &sn);

    QString rechargeCode;

    pf::Button *codeButton() const { return m_codeButton; }
    pf::Label *codeLabel() const { return m_codeLabel; }

protected:
    Texts texts() const override;
    QString statusPath() const override { return QStringLiteral("/1.0/othersFeesStatus?sn="); }
    void drawPaidBottom(qreal top) override;

private:
    void showCode();
    void backToRoot();

    QPointer<pf::Button> m_codeButton;
    QPointer<pf::ImageView> m_codeBackground;
    QPointer<pf::Label> m_codeLabel;
};
