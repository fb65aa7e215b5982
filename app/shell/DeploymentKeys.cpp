/*
 * Reads the deployment's keys from the standard settings store, one prefixed name each.
 */
#include "app/shell/DeploymentKeys.h"

#include "platform/foundation/SettingsStore.h"

namespace {

QString setting(const char *name)
{
    // The name is appended to the prefix, e.g. "WEIBO_KEY" is read as "HALVIO_WEIBO_KEY". A value
    // that is not stored converts to an empty string.
    return pf::SettingsStore::standard().value(QStringLiteral("HALVIO_") + QLatin1String(name)).toString();
}

} // namespace

DeploymentKeys DeploymentKeys::fromSettings()
{
    DeploymentKeys keys;
    keys.crashReporterKey = setting("CRASH_REPORTER_KEY");
    keys.analyticsKey = setting("ANALYTICS_KEY");
    keys.shareKitKey = setting("SHARE_KIT_KEY");
    keys.qzoneKey = setting("QZONE_KEY");
    keys.qzoneSecret = setting("QZONE_SECRET");
    keys.qqAppId = setting("QQ_APP_ID");
    keys.weiboKey = setting("WEIBO_KEY");
    keys.weiboSecret = setting("WEIBO_SECRET");
    keys.redirectUri = setting("SHARE_REDIRECT_URI");
    keys.weChatAppId = setting("WECHAT_APP_ID");
    return keys;
}
