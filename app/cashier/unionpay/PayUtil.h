// The bridge between a cashier screen and the UnionPay plug-in, one per order. It asks the server for the
// order in the plug-in's XML (tag 100 through the screen), hands that XML to the plug-in and pushes the
// plug-in's screen; the screen is the plug-in's delegate, and reads the plug-in's answer with `getResCode`.
#pragma once

#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <optional>

class BaseViewController;

class PayUtil {
public:
    static constexpr int kRequestTag = 100;

    // Keeps the three and sends the request at once (`loadUnionPay`). The screen must be a
    // pf::UnionPayPluginDelegate to hear the plug-in's answer.
    PayUtil(BaseViewController *viewController, const QString &sn, const QString &paymentCode);

    // POST "/1.0/payNew/unionPay" with "pay_sn" from the shop's cashier, "/1.0/pay/unionPay" with "SN"
    // from every other screen; "paymentCode" from both.
    void loadUnionPay();
    // The tag-100 reply: opens the plug-in with its order and pushes the plug-in's screen.
    void toPay(const QJsonObject &reply);

    // The order XML of a reply: "&lt;", "&quot;" and "&gt;" written out, in that order, "&amp;" kept;
    // none when the reply has no "xml".
    static std::optional<QString> orderXml(const QJsonObject &reply);
    // The digits of the first "<respCode>…</respCode>" of the plug-in's answer (perhaps empty); none
    // when there is no such element.
    static std::optional<QString> getResCode(const QString &result);

private:
    QPointer<BaseViewController> mViewController;
    QString mSN;
    QString mPaymentCode;
};
