// Stand-in for WeChat: installed and able to pay as the settings "HALVIO_WECHAT_INSTALLED" and
// "HALVIO_WECHAT_CAN_PAY" say (both true when unset), its install address the setting
// "HALVIO_WECHAT_INSTALL_URL". It records the app ids registered and every pay request; no answer ever
// comes back, as from the real app.
#pragma once

#include "platform/device/WeChatApi.h"

#include <QList>
#include <QStringList>

namespace pf {

class StandInWeChat : public WeChatApi {
public:
    static constexpr const char *kInstalledSetting = "HALVIO_WECHAT_INSTALLED";
    static constexpr const char *kCanPaySetting = "HALVIO_WECHAT_CAN_PAY";
    static constexpr const char *kInstallUrlSetting = "HALVIO_WECHAT_INSTALL_URL";

    void registerApp(const QString &appId) override { m_appIds << appId; }
    bool isInstalled() const override;
    bool isSupported() const override;
    QString installUrl() const override;
    bool sendPayRequest(const WeChatPayRequest &request) override;

    QStringList registeredAppIds() const { return m_appIds; }
    const QList<WeChatPayRequest> &payRequests() const { return m_requests; }

private:
    QStringList m_appIds;
    QList<WeChatPayRequest> m_requests;
};

} // namespace pf
