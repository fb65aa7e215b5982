/*
 * Asks the server, through the screen's requests, for the UnionPay order of one payment, then
 * starts the plug-in on it. The request path and order key come from the road, or from a default
 * CashierRoad when there is none. Both callbacks hold a weak reference to mAlive, so a bridge that
 * is already destroyed ignores the reply.
 */
#include "app/cashier/unionpay/PayUtil.h"

#include "app/cashier/road/CashierRoad.h"
#include "app/shell/AppContext.h"
#include "app/shell/BaseViewController.h"
#include "app/shell/ScreenRequests.h"
#include "platform/device/StandInDevices.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Regex.h"
#include "platform/ui/NavigationController.h"

PayUtil::PayUtil(BaseViewController *viewController, ScreenRequests &requests, const QString &sn,
                 const QString &paymentCode, const CashierRoad *road, std::function<void()> failed)
    : mViewController(viewController), mRequests(requests),
      mPath(road ? road->channelPath : CashierRoad{}.channelPath),
      mOrderKey(road ? road->channelOrderKey : CashierRoad{}.channelOrderKey), mSN(sn),
      mPaymentCode(paymentCode), mFailed(std::move(failed))
{
    loadUnionPay();
}

void PayUtil::loadUnionPay()
{
    // The screen is held weakly; once it is gone, no request is sent.
    if (!mViewController)
        return;
    BaseHttpClient::Params form;
    form.insert(mOrderKey, mSN);
    form.insert(QStringLiteral("paymentCode"), mPaymentCode);
    mRequests.send(
        kRequestTag, {.type = BaseHttpClient::Post, .path = mPath, .form = form},
        [this, alive = std::weak_ptr<int>(mAlive)](const QJsonObject &reply) {
            if (alive.lock())
                toPay(reply);
        },
        [failed = mFailed, alive = std::weak_ptr<int>(mAlive)] {
            // The failure callback keeps its own copy of mFailed instead of capturing this, so it
            // never reads the bridge's members.
            if (alive.lock() && failed)
                failed();
        });
}

void PayUtil::toPay(const QJsonObject &reply)
{
    if (!mViewController)
        return;
    // A reply without "xml" still starts the plug-in, but with no order.
    const std::optional<QString> xml = orderXml(reply);
    pf::log("=====\n%@\n", pf::redacted(xml.value_or(QString())));
    pf::StandInDevices *devices = AppContext::devices();
    if (!devices)
        return;
    // This is null when the screen is not a plug-in delegate, and the plug-in then gets no
    // delegate.
    auto *delegate = dynamic_cast<pf::UnionPayPluginDelegate *>(mViewController.data());
    pf::ViewController *plugin = devices->unionPay.startPay(0, xml, delegate);
    // Without a navigation controller, the plug-in's screen is deleted instead of shown.
    if (pf::NavigationController *navigation = mViewController->navigationController())
        navigation->pushViewController(plugin, true);
    else
        delete plugin;
}

std::optional<QString> PayUtil::orderXml(const QJsonObject &reply)
{
    const QJsonValue value = reply.value(QStringLiteral("xml"));
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    QString xml = value.toVariant().toString();
    xml.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    xml.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    xml.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    return xml;
}

std::optional<QString> PayUtil::getResCode(const QString &result)
{
    // Because of \d*, an empty element still matches and yields an empty code rather than none.
    std::optional<QString> match = pf::Regex::firstMatch(result, QStringLiteral("<respCode>\\d*</respCode>"));
    if (!match)
        return std::nullopt;
    match->remove(QStringLiteral("<respCode>"));
    match->remove(QStringLiteral("</respCode>"));
    return match;
}
