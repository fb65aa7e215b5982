// The four calls the cashiers make of WeChat: installed, can pay, where to get it, and sending the pay
// request built from the channel reply of "weixinMobile". WeChat's answer never comes back to the app.
#pragma once

#include "platform/device/WeChatApi.h"

#include <QJsonObject>

class WeChatPayClient {
public:
    // WeChat of the application delegate's devices.
    WeChatPayClient();
    explicit WeChatPayClient(pf::WeChatApi &api) : m_api(&api) {}

    bool isHaveWechat() const;
    bool isCanUseWeChatPay() const;
    QString getWeChatDownloadUrl() const;
    // Whether WeChat took the pay request.
    bool goToWeChat(const QJsonObject &reply);

    // The pay request of a reply: five texts as sent and "timestamp" as a 32-bit integer, from a number
    // or a text, its fraction cut; a missing key leaves its field empty (the time stamp 0).
    static pf::WeChatPayRequest payRequest(const QJsonObject &reply);
    // Whether `reply` holds all six fields of a pay request, none of them empty; WeChat refuses one
    // without them, and the resident would wait for a payment that never starts.
    static bool isPayRequest(const QJsonObject &reply);

private:
    pf::WeChatApi *m_api = nullptr;
};
