// Stand-in for WeChat: installed and able to pay as the settings "HALVIO_WECHAT_INSTALLED" and
// "HALVIO_WECHAT_CAN_PAY" say (both true when unset), its install address the setting
// "HALVIO_WECHAT_INSTALL_URL". It records the app ids registered and every pay request; no answer ever
// comes back to the app, as from the real one.
//
// Once told to open (`openSheets`), each pay request opens what the phone shows when WeChat takes over: a
// sheet over the key window (`StandInWeChatSheet`) with the order's number and amount, which it asks of
// WeChat's gateway (the setting "HALVIO_WECHAT_GATEWAY_URL") by the request's prepay id, and "确认支付",
// which pays the order there, and "取消", which leaves it unpaid. The app is told it went to the
// background as the sheet opens and that it is back in the foreground as the sheet closes; the window
// takes no touches while the phone switches between them.
#pragma once

#include "platform/device/WeChatApi.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

namespace pf {

class HttpTransport;
class StandInWeChatSheet;

class StandInWeChat : public WeChatApi {
public:
    static constexpr const char *kInstalledSetting = "HALVIO_WECHAT_INSTALLED";
    static constexpr const char *kCanPaySetting = "HALVIO_WECHAT_CAN_PAY";
    static constexpr const char *kInstallUrlSetting = "HALVIO_WECHAT_INSTALL_URL";
    static constexpr const char *kGatewaySetting = "HALVIO_WECHAT_GATEWAY_URL";

    // What the phone tells the app as WeChat comes up over it and as the resident comes back from it.
    struct AppSwitch {
        std::function<void()> leaving;
        std::function<void()> returning;
    };

    StandInWeChat();
    ~StandInWeChat() override;

    void registerApp(const QString &appId) override { m_appIds << appId; }
    bool isInstalled() const override;
    bool isSupported() const override;
    QString installUrl() const override;
    bool sendPayRequest(const WeChatPayRequest &request) override;

    QStringList registeredAppIds() const { return m_appIds; }
    const QList<WeChatPayRequest> &payRequests() const { return m_requests; }

    // From now on every pay request taken opens the sheet over the key window.
    void openSheets(AppSwitch appSwitch);
    // The sheet open now, or null.
    StandInWeChatSheet *sheet() const;

    // The sheet's "确认支付": pays the order on the gateway and closes the sheet, or shows why it could
    // not. Does nothing before the order is known or while a payment is out.
    void pay();
    // The sheet's "取消": closes it, the order left unpaid. Does nothing while a payment is out.
    void cancel();
    bool isPaying() const { return m_paying; }

private:
    void open(const WeChatPayRequest &request);
    void lookUpOrder();
    void close(bool returning);
    HttpTransport &transport();

    QStringList m_appIds;
    QList<WeChatPayRequest> m_requests;
    std::unique_ptr<AppSwitch> m_appSwitch;
    QPointer<StandInWeChatSheet> m_sheet;
    QString m_prepayId; // the open sheet's request's
    std::unique_ptr<HttpTransport> m_transport;
    bool m_paying = false;
};

} // namespace pf
