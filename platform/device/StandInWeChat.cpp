#include "platform/device/StandInWeChat.h"

#include "platform/foundation/SettingsStore.h"

namespace pf {

bool StandInWeChat::isInstalled() const
{
    return SettingsStore::standard().boolean(kInstalledSetting).value_or(true);
}

bool StandInWeChat::isSupported() const
{
    return isInstalled() && SettingsStore::standard().boolean(kCanPaySetting).value_or(true);
}

QString StandInWeChat::installUrl() const
{
    return SettingsStore::standard().string(kInstallUrlSetting).value_or(QString());
}

bool StandInWeChat::sendPayRequest(const WeChatPayRequest &request)
{
    m_requests.append(request);
    return isInstalled();
}

} // namespace pf
