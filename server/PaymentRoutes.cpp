/*
 * Serves the pay side of the local server: the channel list, channel requests that prepare an
 * order for one channel, order status and recharge codes, and three gateways that settle orders.
 * Every route works on the one order store loaded from the seed in `install`, and the seed's
 * channel array is kept as read. A channel request must come before any gateway call: it records
 * the order's channel and issues the token, and the gateways and `claims` find the order again
 * only by that token. Each gateway also checks the recorded channel before it settles anything
 * through the store.
 */
#include "server/PaymentRoutes.h"

#include "server/ApiServer.h"
#include "server/GatewayPages.h"
#include "server/SampleFiles.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

namespace server {

namespace {

// Every business refusal in this file answers with result code 1 and the reason in words.
ApiReply refusal(const QString &reason)
{
    return ApiReply::failure(1, reason);
}

// A channel's logo ("unionpay.png"): the picture drawn at build time for its code.
ApiReply logo(const QString &fileName)
{
    // Takes the text before the first dot, so "unionpay.png" gives "unionpay" and "a.b.png" gives
    // "a", which then fails the exact-name test below.
    const QString code = fileName.section(u'.', 0, 0);
    // Only ASCII letters and digits pass, so the code joined into the file name below holds no
    // slash, dot or other separator.
    const bool plain = !code.isEmpty() && std::all_of(code.cbegin(), code.cend(), [](QChar c) {
        return c.unicode() < 128 && c.isLetterOrNumber();
    });
    // The file object is built first but opened only when both tests before it pass, because the
    // condition short-circuits.
    QFile file(QDir(samplePicturesFolder()).filePath(QStringLiteral("paylogo_%1@2x.png").arg(code)));
    // Any name that is not exactly "<code>.png" gives 404: for example "unionpay.PNG" gives the
    // code "unionpay", but "unionpay.png" differs from the name sent. A missing picture gives 404
    // too.
    if (!plain || fileName != code + QLatin1String(".png") || !file.open(QIODevice::ReadOnly))
        return ApiReply::failure(404, QStringLiteral("文件不存在"), 404);
    ApiReply reply;
    reply.body = file.readAll();
    reply.contentType = "image/png";
    return reply;
}

// Builds the plug-in's order XML from the order number, the amount and the token, then writes the
// whole text with entities for its brackets and quotes.
QString unionPayXml(const Order &order)
{
    const QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                       "<upomp application=\"LanchPay.Req\" version=\"1.0.0\">"
                                       "<merchantName>Halvio物业 &amp; 生活服务</merchantName>"
                                       "<merchantOrderId>%1</merchantOrderId>"
                                       "<merchantOrderAmt>%2</merchantOrderAmt>"
                                       "<orderToken>%3</orderToken></upomp>")
                            .arg(order.sn.toHtmlEscaped(), order.bankPay.toHtmlEscaped(), order.token);
    // The reply writes the brackets and quotes as entities; the ampersand entity stays as it is.
    QString written = xml;
    // '&' is never replaced, so entities that toHtmlEscaped already wrote into the number or
    // amount, such as "&lt;", pass through unchanged. Every markup bracket and quote becomes an
    // entity.
    written.replace(u'<', QStringLiteral("&lt;"));
    written.replace(u'>', QStringLiteral("&gt;"));
    written.replace(u'"', QStringLiteral("&quot;"));
    return written;
}

QJsonObject weChatFields(const Order &order)
{
    // The nonce is 64 random bits in lowercase hex with no zero padding, so it can be shorter than
    // sixteen digits.
    const QString nonce = QString::number(QRandomGenerator::system()->generate64(), 16);
    const qint64 timestamp = QDateTime::currentSecsSinceEpoch();
    // The prepay id is "wx" followed by the order's token. weChatOrderOf and claims strip these
    // two characters to find the order again.
    const QString prepay = QStringLiteral("wx") + order.token;
    // The sign is the upper-case hex MD5 of the prepay id, the nonce and the timestamp, joined
    // with no separators.
    const QByteArray sign = QCryptographicHash::hash((prepay + nonce + QString::number(timestamp)).toUtf8(),
                                                     QCryptographicHash::Md5)
                                .toHex()
                                .toUpper();
    // The timestamp goes out as a JSON number; every other field except "result" goes out as text.
    return QJsonObject{{QStringLiteral("result"), 0},
                       {QStringLiteral("partnerid"), QStringLiteral("1900000109")},
                       {QStringLiteral("prepayid"), prepay},
                       {QStringLiteral("package"), QStringLiteral("Sign=WXPay")},
                       {QStringLiteral("noncestr"), nonce},
                       {QStringLiteral("timestamp"), timestamp},
                       {QStringLiteral("sign"), QString::fromLatin1(sign)}};
}

} // namespace

// The store's clock lambda holds `server` by reference, so the server must outlive these routes.
// Order times then follow the server's clock rather than the wall clock.
void PaymentRoutes::install(ApiServer &server, const QJsonObject &seed)
{
    m_orders = OrderStore::fromSeed(seed);
    m_orders.setClock([&server] { return server.now(); });
    // The channel array is kept exactly as seeded. channels() sends it back, and channel() and
    // channelRequest() read ids, codes and names from it.
    m_channels = seed.value(QStringLiteral("channels")).toArray();

    server.on("GET", "/1.0/payment?v=2", [this](const RecordedRequest &) { return channels(); });
    // The two channel-request paths share one handler and differ only in the form field that
    // carries the order number.
    server.on("POST", "/1.0/pay/unionPay",
              [this](const RecordedRequest &r) { return channelRequest(r, "SN"); });
    server.on("POST", "/1.0/payNew/unionPay",
              [this](const RecordedRequest &r) { return channelRequest(r, "pay_sn"); });
    server.on("GET", "/1.0/othersFeesStatus", [this](const RecordedRequest &r) { return status(r); });
    server.on("GET", "/1.0/orderStatus", [this](const RecordedRequest &r) { return status(r); });
    server.on("GET", "/1.0/powerRechargeCode", [this](const RecordedRequest &r) { return rechargeCode(r); });

    // The logo route reads only the pictures folder, so its handler captures nothing.
    server.onUnsigned("GET", "/pay/logos/{id}", [](const RecordedRequest &r) { return logo(pathId(r)); });
    server.onUnsigned("POST", kPluginGatewayPath,
                      [this](const RecordedRequest &r) { return pluginGateway(r); });
    server.onPage("GET", kGatewayPath, [this](const RecordedRequest &r) { return tenpayPage(r); });
    server.onUnsigned("GET", kWeChatGatewayPath, [this](const RecordedRequest &r) { return weChatOrder(r); });
    server.onUnsigned("POST", kWeChatGatewayPath,
                      [this](const RecordedRequest &r) { return weChatSettle(r); });
}

// Tells whether a gateway request's token names a known order. The path decides which field
// carries the token: "token_id" for the Tenpay pages, "token" for the plug-in gateway, and
// "prepayid" without its "wx" for the WeChat gateway. GET requests read the query and other
// methods read the form.
bool PaymentRoutes::claims(const RecordedRequest &request) const
{
    const auto sent = [&request](const char *name) {
        const QString key = QString::fromLatin1(name);
        return (request.method == "GET" ? request.queryValue(key) : request.formValue(key))
            .value_or(QString());
    };
    QString token;
    if (request.path == QLatin1String(kGatewayPath))
        token = sent("token_id");
    else if (request.path == QLatin1String(kPluginGatewayPath))
        token = sent("token");
    else if (request.path == QLatin1String(kWeChatGatewayPath) &&
             sent("prepayid").startsWith(QLatin1String("wx")))
        token = sent("prepayid").mid(2);
    return m_orders.findByToken(token) != nullptr;
}

// The logos' addresses say "{{origin}}", which the server turns into its own address in every reply.
ApiReply PaymentRoutes::channels() const
{
    // Sends the seed's channel array as stored, under "payments", with result 0.
    return ApiReply::json(
        QJsonObject{{QStringLiteral("result"), 0}, {QStringLiteral("payments"), m_channels}});
}

// Returns the first seed channel whose id matches. Ids seeded as numbers are compared as their
// integer text, so 3 matches "3". An empty `id` never matches anything.
QJsonObject PaymentRoutes::channel(const QString &id) const
{
    for (const QJsonValue &value : m_channels) {
        const QJsonValue own = value.toObject().value(QStringLiteral("id"));
        const QString text = own.isDouble() ? QString::number(own.toInteger()) : own.toString();
        if (!id.isEmpty() && text == id)
            return value.toObject();
    }
    return {};
}

// Finds the order by the form field `orderKey` and refuses it if it is unknown or not payable. It
// then checks the payment code, records the channel on the order, issues a token, and answers in
// the shape that channel needs.
ApiReply PaymentRoutes::channelRequest(const RecordedRequest &request, const QString &orderKey)
{
    Order *order = m_orders.find(request.formValue(orderKey).value_or(QString()));
    if (!order)
        return refusal(QStringLiteral("订单不存在"));
    if (!m_orders.payable(*order))
        return refusal(QStringLiteral("订单已支付或已关闭"));
    const QString code = request.formValue(QStringLiteral("paymentCode")).value_or(QString());
    QString channelName;
    // The name comes from the last seed channel with this code. If the seed has no such channel,
    // the name stays empty and a known code still goes through.
    for (const QJsonValue &value : m_channels) {
        if (value.toObject().value(QStringLiteral("code")).toString() == code)
            channelName = value.toObject().value(QStringLiteral("name")).toString();
    }
    // These four codes are accepted whether or not the seed lists them.
    const QStringList known = {QStringLiteral("unionpay"), QStringLiteral("tenpayWap"),
                               QStringLiteral("tenpayBank"), QStringLiteral("weixinMobile")};
    if (!known.contains(code))
        return refusal(QStringLiteral("不支持的支付方式"));
    // The channel is stored before the token is issued, because every gateway checks the channel
    // of the order its token finds.
    order->channel = code;
    order->paymentNames = channelName;
    m_orders.issueToken(*order);
    if (code == QStringLiteral("unionpay"))
        return ApiReply::json(
            QJsonObject{{QStringLiteral("result"), 0}, {QStringLiteral("xml"), unionPayXml(*order)}});
    if (code == QStringLiteral("weixinMobile"))
        return ApiReply::json(weChatFields(*order));
    // Both Tenpay codes get the same answer: the token the gateway pages are opened with.
    return ApiReply::json(QJsonObject{{QStringLiteral("result"), 0},
                                      {QStringLiteral("token_id"), order->token},
                                      {QStringLiteral("bargainor_id"), QStringLiteral("1900000109")}});
}

// An unknown or missing sn still answers result 0, with an empty "info" array rather than a
// refusal.
ApiReply PaymentRoutes::status(const RecordedRequest &request)
{
    QJsonArray info;
    if (const Order *order = m_orders.find(request.queryValue(QStringLiteral("sn")).value_or(QString())))
        info.append(order->statusInfo());
    return ApiReply::json(QJsonObject{{QStringLiteral("result"), 0}, {QStringLiteral("info"), info}});
}

ApiReply PaymentRoutes::rechargeCode(const RecordedRequest &request)
{
    // Refuses an unknown order first, then an order with no recharge code yet.
    const Order *order = m_orders.find(request.queryValue(QStringLiteral("sn")).value_or(QString()));
    if (!order)
        return refusal(QStringLiteral("订单不存在"));
    if (order->rechargeCode.isEmpty())
        return refusal(QStringLiteral("买电码尚未生成"));
    return ApiReply::json(
        QJsonObject{{QStringLiteral("result"), 0}, {QStringLiteral("recharge_code"), order->rechargeCode}});
}

// Settles the order as paid only when all of these hold: the token finds an order, the order's sn
// equals "orderNumber", its channel is "unionpay", and it is still payable. Any other case gets
// the fixed refusal XML and changes nothing.
ApiReply PaymentRoutes::pluginGateway(const RecordedRequest &request)
{
    Order *order = m_orders.findByToken(request.formValue(QStringLiteral("token")).value_or(QString()));
    if (!order || order->sn != request.formValue(QStringLiteral("orderNumber")).value_or(QString()) ||
        order->channel != QStringLiteral("unionpay") || !m_orders.payable(*order))
        return ApiReply::text(QStringLiteral("<upomp><respCode>0002</respCode></upomp>"));
    m_orders.settle(*order, true);
    return ApiReply::text(QStringLiteral("<upomp><respCode>0000</respCode></upomp>"));
}

// The gateway's pages are never kept by the web view, so that going back to an order's page shows how
// the order stands now.
ApiReply PaymentRoutes::tenpayPage(const RecordedRequest &request)
{
    const QString token = request.queryValue(QStringLiteral("token_id")).value_or(QString());
    const std::optional<QString> bank = request.queryValue(QStringLiteral("bank_type"));
    Order *order = m_orders.findByToken(token);
    // The "tenpay" prefix admits both "tenpayWap" and "tenpayBank" orders and nothing else.
    if (!order || !order->channel.startsWith(QStringLiteral("tenpay")))
        return ApiReply::page(GatewayPages::message(QStringLiteral("支付链接已失效，请返回重新下单。")));
    // A settled order's pages, asked again (a second click, a page from the history), answer how it ended
    // and offer nothing to pay.
    if (!m_orders.payable(*order))
        return ApiReply::page(GatewayPages::finished(order->isPaid(), QString::fromLatin1(kCloseMarker)));
    // The bank is checked only when "bank_type" is present; without it the order page opens with
    // no bank chosen.
    if (bank && !m_orders.knowsBank(*bank))
        return ApiReply::page(GatewayPages::message(QStringLiteral("不支持该银行，请返回选择其他银行。")));
    const QString action = request.queryValue(QStringLiteral("action")).value_or(QString());
    // "pay" settles the order as paid and "fail" settles it as unpaid. Any other action, or none,
    // shows the order page again.
    if (action == QStringLiteral("pay") || action == QStringLiteral("fail")) {
        const bool paid = action == QStringLiteral("pay");
        m_orders.settle(*order, paid);
        return ApiReply::page(GatewayPages::finished(paid, QString::fromLatin1(kCloseMarker)));
    }
    return ApiReply::page(
        GatewayPages::order(*order, token, bank.value_or(QString()), QString::fromLatin1(kGatewayPath)));
}

// Gives null for a missing prepay id, one without the "wx" prefix, an unknown token, or an order
// prepared for a channel other than "weixinMobile".
Order *PaymentRoutes::weChatOrderOf(const std::optional<QString> &prepayId)
{
    const QString prepay = prepayId.value_or(QString());
    if (!prepay.startsWith(QLatin1String("wx")))
        return nullptr;
    Order *order = m_orders.findByToken(prepay.mid(2));
    return order && order->channel == QStringLiteral("weixinMobile") ? order : nullptr;
}

// Answers the order number and amount of a payable WeChat order. For an order that is not payable,
// it answers the refusal "paid" when isPaid() holds and "closed" otherwise.
ApiReply PaymentRoutes::weChatOrder(const RecordedRequest &request)
{
    Order *order = weChatOrderOf(request.queryValue(QStringLiteral("prepayid")));
    if (!order)
        return refusal(QStringLiteral("订单不存在"));
    if (!m_orders.payable(*order))
        return refusal(order->isPaid() ? QStringLiteral("订单已支付") : QStringLiteral("订单已关闭"));
    return ApiReply::json(QJsonObject{{QStringLiteral("result"), 0},
                                      {QStringLiteral("orderNumber"), order->sn},
                                      {QStringLiteral("amount"), order->bankPay}});
}

// What WeChat's server tells the operator's once the resident paid: the order is paid. Told again for
// an order it paid, it answers the same.
ApiReply PaymentRoutes::weChatSettle(const RecordedRequest &request)
{
    Order *order = weChatOrderOf(request.formValue(QStringLiteral("prepayid")));
    if (!order)
        return refusal(QStringLiteral("订单不存在"));
    // A payable order is settled as paid. An order already paid falls through to the same success
    // reply, and only a closed, unpaid order is refused.
    if (m_orders.payable(*order))
        m_orders.settle(*order, true);
    else if (!order->isPaid())
        return refusal(QStringLiteral("订单已关闭"));
    return ApiReply::json(QJsonObject{{QStringLiteral("result"), 0}});
}

} // namespace server
