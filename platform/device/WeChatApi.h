// The WeChat library as the app uses it for payments: whether WeChat is installed and can pay, where to
// get it, and sending a pay request, which hands the payment over to WeChat. Nothing comes back.
#pragma once

#include <QString>

namespace pf {

struct WeChatPayRequest {
    QString partnerId;
    QString prepayId;
    QString package;
    QString nonceStr;
    qint32 timeStamp = 0;
    QString sign;
};

class WeChatApi {
public:
    virtual ~WeChatApi() = default;
    virtual void registerApp(const QString &appId) = 0;
    virtual bool isInstalled() const = 0;
    virtual bool isSupported() const = 0;
    virtual QString installUrl() const = 0;
    virtual bool sendPayRequest(const WeChatPayRequest &request) = 0;
};

} // namespace pf
