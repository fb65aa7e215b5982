// Addresses of the Tenpay gateway's pages. The gateway's scheme and host are a deployment setting, the
// API server's origin unless the setting holds another (the operator's https gateway in a release).
#pragma once

#include "app/common/AppEnvironment.h"

#include <QString>
#include <QUrl>

class TenpayGateway {
public:
    static inline const QString &kOriginKey = AppEnvironment::kTenpayGatewayOriginKey;
    static inline const QString kCloseMarker = QStringLiteral("lumora_iphone_close");

    static QString origin();
    // "<origin>/cgi-bin/wappayv2.0/wappay_gate.cgi?token_id=<token>"
    static QString payUrl(const QString &tokenId);
    // `payUrl` with "&bank_type=<code>&paybind=0"; the code, read from a writable file, is
    // percent-encoded so it cannot change the address.
    static QString bankPayUrl(const QString &payUrl, const QString &bankCode);
    // Whether a loaded page came from the gateway, the only place whose close marker counts.
    static bool isGatewayPage(const QUrl &page);
};
