// The bridge between a cashier screen and the UnionPay plug-in, one per order. It asks the server for the
// order in the plug-in's XML (kind 100 of the screen's requests, so the screen knows it is out), hands
// that XML to the plug-in and pushes the plug-in's screen; the screen is the plug-in's delegate, and reads
// the plug-in's answer with `getResCode`.
#pragma once

#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class BaseViewController;
class ScreenRequests;
struct CashierRoad;

class PayUtil {
public:
    static constexpr int kRequestTag = 100;

    // Keeps them and sends the request at once (`loadUnionPay`) through `requests`, which must outlive
    // the bridge. The cashier's road names the request and the order's key: a fee order by its "SN",
    // the shop's by its payment number "pay_sn"; without a road, a fee order's. The screen must be a
    // pf::UnionPayPluginDelegate to hear the plug-in's answer; `failed` runs when the request fails.
    PayUtil(BaseViewController *viewController, ScreenRequests &requests, const QString &sn,
            const QString &paymentCode, const CashierRoad *road = nullptr, std::function<void()> failed = {});
    PayUtil(const PayUtil &) = delete;
    PayUtil &operator=(const PayUtil &) = delete;

    // POST the road's `channelPath` with its `channelOrderKey` and "paymentCode". Does nothing while the
    // request is out.
    void loadUnionPay();
    // The reply: opens the plug-in with its order and pushes the plug-in's screen.
    void toPay(const QJsonObject &reply);

    // The order XML of a reply: "&lt;", "&quot;" and "&gt;" written out, in that order, "&amp;" kept;
    // none when the reply has no "xml".
    static std::optional<QString> orderXml(const QJsonObject &reply);
    // The digits of the first "<respCode>…</respCode>" of the plug-in's answer (perhaps empty); none
    // when there is no such element.
    static std::optional<QString> getResCode(const QString &result);

private:
    QPointer<BaseViewController> mViewController;
    ScreenRequests &mRequests;
    QString mPath;
    QString mOrderKey;
    QString mSN;
    QString mPaymentCode;
    std::function<void()> mFailed;
    // Held by the bridge alone: a reply that comes after the bridge is gone is dropped.
    std::shared_ptr<int> mAlive = std::make_shared<int>(0);
};
