/*
 * Builds Tenpay gateway addresses from an origin kept in settings, falling back to the app's API
 * origin when none is stored.
 */
#include "app/cashier/tenpay/TenpayGateway.h"

#include "app/shell/web/WebAddresses.h"
#include "platform/foundation/SettingsStore.h"

QString TenpayGateway::origin()
{
    QString stored = pf::SettingsStore::standard().string(kOriginKey).value_or(QString()).trimmed();
    // Strips trailing slashes so the paths appended below, which begin with "/", never produce a
    // doubled slash.
    while (stored.endsWith(QLatin1Char('/')))
        stored.chop(1);
    return stored.isEmpty() ? WebAddresses::apiOrigin() : stored;
}

QString TenpayGateway::payUrl(const QString &tokenId)
{
    return origin() + QStringLiteral("/cgi-bin/wappayv2.0/wappay_gate.cgi?token_id=") + tokenId;
}

QString TenpayGateway::bankPayUrl(const QString &payUrl, const QString &bankCode)
{
    return payUrl + QStringLiteral("&bank_type=") + QString::fromLatin1(QUrl::toPercentEncoding(bankCode)) +
           QStringLiteral("&paybind=0");
}

bool TenpayGateway::isGatewayPage(const QUrl &page)
{
    // A stored origin that parses without a host matches no page.
    const QUrl gateway(origin());
    return gateway.isValid() && !gateway.host().isEmpty() && WebAddresses::sameOrigin(page, gateway);
}
