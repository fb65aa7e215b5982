/*
 * Wraps the device's WeChat interface for the cashiers and turns a channel reply into a pay
 * request. When the app has no devices, m_api stays null and every call answers false or empty.
 */
#include "app/cashier/wechat/WeChatPayClient.h"

#include "app/shell/AppContext.h"
#include "platform/device/StandInDevices.h"
#include "platform/foundation/NumberPrefix.h"

WeChatPayClient::WeChatPayClient()
{
    if (pf::StandInDevices *devices = AppContext::devices())
        m_api = &devices->weChat;
}

bool WeChatPayClient::isHaveWechat() const
{
    return m_api && m_api->isInstalled();
}

bool WeChatPayClient::isCanUseWeChatPay() const
{
    return m_api && m_api->isSupported();
}

QString WeChatPayClient::getWeChatDownloadUrl() const
{
    return m_api ? m_api->installUrl() : QString();
}

bool WeChatPayClient::goToWeChat(const QJsonObject &reply)
{
    return m_api && m_api->sendPayRequest(payRequest(reply));
}

namespace {

QString weChatReplyText(const QJsonObject &reply, const char *key)
{
    const QJsonValue value = reply.value(QLatin1String(key));
    // A missing or null key reads as empty. A number is converted to its text, so a numeric
    // "timestamp" passes the check below.
    return value.isUndefined() || value.isNull() ? QString() : value.toVariant().toString();
}

} // namespace

bool WeChatPayClient::isPayRequest(const QJsonObject &reply)
{
    for (const char *key : {"partnerid", "prepayid", "package", "noncestr", "timestamp", "sign"}) {
        // If any one of the six keys is missing or empty, the whole reply is rejected.
        if (weChatReplyText(reply, key).isEmpty())
            return false;
    }
    return true;
}

pf::WeChatPayRequest WeChatPayClient::payRequest(const QJsonObject &reply)
{
    const auto text = [&](const char *key) { return weChatReplyText(reply, key); };
    pf::WeChatPayRequest request;
    request.partnerId = text("partnerid");
    request.prepayId = text("prepayid");
    request.package = text("package");
    request.nonceStr = text("noncestr");
    // Only the time stamp is read as a number; the other fields are read as text.
    request.timeStamp = pf::intValue(reply.value(QStringLiteral("timestamp")));
    request.sign = text("sign");
    return request;
}
