// The payment side of the local server, on one order store seeded from "state/orders.json":
//  - GET "/1.0/payment?v=2": the pay channels of the seed, their logo addresses on this server;
//  - POST "/1.0/pay/unionPay" ("SN") and "/1.0/payNew/unionPay" ("pay_sn"), with "paymentCode": the
//    plug-in's order XML for "unionpay", a gateway token for "tenpayWap" and "tenpayBank", the six pay
//    request fields for "weixinMobile"; an unknown order, one no longer unpaid or an unknown code is
//    refused, and so is an order paying what another order paid (see OrderStore::payable), which every
//    gateway below answers as closed too;
//  - GET "/1.0/othersFeesStatus?sn=" and "/1.0/orderStatus?sn=": the order's status and amounts under
//    "info" (empty for an unknown order); GET "/1.0/powerRechargeCode?sn=": a paid electricity order's
//    purchase code;
//  - unsigned: the channel logos under "/pay/logos/", the plug-in gateway POST "/unionpay/gateway"
//    ("orderNumber", "token"), the Tenpay gateway pages at "/cgi-bin/wappayv2.0/wappay_gate.cgi" (a
//    settled order's pages answer how it ended; every refusal is a page in words) and WeChat's stand-in
//    gateway "/wechat/gateway": GET ("prepayid") answers the unpaid order's "orderNumber" and "amount",
//    POST ("prepayid") pays it.
// The gateways act for the resident whose order their token names (`claims`), whoever signed last and
// across restarts; a token no resident holds is refused as an unknown order (XML to the plug-in, JSON to
// WeChat's stand-in, a page at Tenpay's).
#pragma once

#include "server/ApiReply.h"
#include "server/OrderStore.h"
#include "server/RecordedRequest.h"
#include "server/StateRoutes.h"

#include <QJsonArray>

namespace server {

class PaymentRoutes : public StateRoutes {
public:
    static constexpr const char *kGatewayPath = "/cgi-bin/wappayv2.0/wappay_gate.cgi";
    static constexpr const char *kPluginGatewayPath = "/unionpay/gateway";
    static constexpr const char *kWeChatGatewayPath = "/wechat/gateway";
    static constexpr const char *kCloseMarker = "lumora_iphone_close";

    QString name() const override { return QStringLiteral("orders"); }
    void install(ApiServer &server, const QJsonObject &seed) override;
    QJsonObject saved() const override { return m_orders.saved(); }
    void restore(const QJsonObject &saved) override { m_orders.restore(saved); }
    bool claims(const RecordedRequest &request) const override;

    // For the order routes of the fee kinds, which create orders here.
    OrderStore &orders() { return m_orders; }
    // The channel of the seed whose "id" reads as `id`; empty when there is none.
    QJsonObject channel(const QString &id) const;

private:
    ApiReply channels() const;
    ApiReply channelRequest(const RecordedRequest &request, const QString &orderKey);
    ApiReply status(const RecordedRequest &request);
    ApiReply rechargeCode(const RecordedRequest &request);
    ApiReply pluginGateway(const RecordedRequest &request);
    ApiReply tenpayPage(const RecordedRequest &request);
    // The order a WeChat pay request with `prepayId` was made for; null when there is none.
    Order *weChatOrderOf(const std::optional<QString> &prepayId);
    ApiReply weChatOrder(const RecordedRequest &request);
    ApiReply weChatSettle(const RecordedRequest &request);

    OrderStore m_orders;
    QJsonArray m_channels;
};

} // namespace server
