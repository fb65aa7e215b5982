// The keys, ids and secrets of the crash reporter, the usage analytics and the share kit. They belong to
// a deployment, so they are settings (empty unless the deployment stores them) and never part of the
// source.
#pragma once

#include <QString>

struct DeploymentKeys {
    QString crashReporterKey;
    QString analyticsKey;
    QString shareKitKey;
    QString qzoneKey;
    QString qzoneSecret;
    QString qqAppId;
    QString weiboKey;
    QString weiboSecret;
    QString redirectUri;
    QString weChatAppId;

    // Reads each value from the settings store under "HALVIO_<NAME>" (e.g. "HALVIO_CRASH_REPORTER_KEY").
    static DeploymentKeys fromSettings();
};
