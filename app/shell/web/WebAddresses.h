// The web addresses a deployment chooses, kept as settings with defaults on the API server's origin: the
// default policy page, the partner's QR-payment page, and the hosts (besides the API server's own origin)
// whose pages may use the photo bridge.
#pragma once

#include "app/common/AppEnvironment.h"

#include <QString>
#include <QStringList>
#include <QUrl>

class WebAddresses {
public:
    static inline const QString &kPolicyPageKey = AppEnvironment::kPolicyPageKey;
    static inline const QString &kQrPayPageKey = AppEnvironment::kQrPayPageKey;
    // Empty by default.
    static inline const QString &kTrustedHostsKey = AppEnvironment::kTrustedHostsKey;

    // "<API origin>/xieyiApp/protocol" unless the setting holds another address.
    static QString policyPage();
    // "<API origin>/partner/qrpay" unless the setting holds another address.
    static QString qrPayPage();
    static QStringList trustedHosts();

    // Whether a page at `page` may ask the app for photos: it has the API server's origin (scheme, host
    // and port), or it is served over http or https from one of the trusted hosts.
    static bool isTrustedPage(const QUrl &page);
};
