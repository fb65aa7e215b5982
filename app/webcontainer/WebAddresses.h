// The web addresses a deployment chooses, kept as settings with defaults on the API server's origin: the
// default policy page, the partner's QR-payment page, and the hosts (besides the API server's own origin)
// whose pages may use the photo bridge.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

class WebAddresses {
public:
    static inline const QString kPolicyPageKey = QStringLiteral("HALVIO_POLICY_PAGE_URL");
    static inline const QString kQrPayPageKey = QStringLiteral("HALVIO_QRPAY_PAGE_URL");
    // A list of host names, or one text of names separated by commas or blanks; empty by default.
    static inline const QString kTrustedHostsKey = QStringLiteral("HALVIO_WEB_TRUSTED_HOSTS");

    // "<API origin>/xieyiApp/protocol" unless the setting holds another address.
    static QString policyPage();
    // "<API origin>/partner/qrpay" unless the setting holds another address.
    static QString qrPayPage();
    static QStringList trustedHosts();

    // Whether a page at `page` may ask the app for photos: it has the API server's origin (scheme, host
    // and port), or it is served over http or https from one of the trusted hosts.
    static bool isTrustedPage(const QUrl &page);

    // The API server's address without a trailing "/".
    static QString apiOrigin();
    // Whether the two addresses have the same scheme, host and port.
    static bool sameOrigin(const QUrl &a, const QUrl &b);
};
