#include "app/cashier/unionpay/PayUtil.h"

#include "app/shell/BaseViewController.h"
#include "app/shell/PVAppDelegate.h"
#include "app/shell/ScreenRequests.h"
#include "platform/device/StandInDevices.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Regex.h"
#include "platform/ui/NavigationController.h"

PayUtil::PayUtil(BaseViewController *viewController, ScreenRequests &requests, const QString &sn,
                 const QString &paymentCode, Order order)
    : mViewController(viewController), mRequests(requests), mOrder(order), mSN(sn), mPaymentCode(paymentCode)
{
    loadUnionPay();
}

void PayUtil::loadUnionPay()
{
    if (!mViewController)
        return;
    const bool shop = mOrder == Order::Shop;
    const QString path = shop ? QStringLiteral("/1.0/payNew/unionPay") : QStringLiteral("/1.0/pay/unionPay");
    BaseHttpClient::Params form;
    form.insert(shop ? QStringLiteral("pay_sn") : QStringLiteral("SN"), mSN);
    form.insert(QStringLiteral("paymentCode"), mPaymentCode);
    mRequests.send(kRequestTag, {.type = BaseHttpClient::Post, .path = path, .form = form},
                   [this, alive = std::weak_ptr<int>(mAlive)](const QJsonObject &reply) {
                       if (alive.lock())
                           toPay(reply);
                   });
}

void PayUtil::toPay(const QJsonObject &reply)
{
    if (!mViewController)
        return;
    const std::optional<QString> xml = orderXml(reply);
    pf::log("=====\n%@\n", pf::redacted(xml.value_or(QString())));
    PVAppDelegate *app = PVAppDelegate::sharedAppDelegate();
    if (!app)
        return;
    auto *delegate = dynamic_cast<pf::UnionPayPluginDelegate *>(mViewController.data());
    pf::ViewController *plugin = app->devices().unionPay.startPay(0, xml, delegate);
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
    std::optional<QString> match = pf::Regex::firstMatch(result, QStringLiteral("<respCode>\\d*</respCode>"));
    if (!match)
        return std::nullopt;
    match->remove(QStringLiteral("<respCode>"));
    match->remove(QStringLiteral("</respCode>"));
    return match;
}
