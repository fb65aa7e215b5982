/*
 * Builds the Tenpay gateway's page addresses from its configured origin and tells whether a loaded
 * page came from that origin.
 */
#include "app/common/TenpayGateway.h"

QString TenpayGateway::origin()
{
    // Without a setting under kOriginKey the API base address is used; any trailing slash is
    // removed so that appended paths start with exactly one "/".
    return AppEnvironment::withoutTrailingSlash(
        AppEnvironment::serviceAddress(kOriginKey, AppEnvironment::current().apiBaseUrl()));
}

QString TenpayGateway::payUrl(const QString &tokenId)
{
    // The token is percent-encoded, so "&" or "#" inside it stays part of the token_id value.
    return origin() + QStringLiteral("/cgi-bin/wappayv2.0/wappay_gate.cgi?token_id=") +
           QString::fromLatin1(QUrl::toPercentEncoding(tokenId));
}

QString TenpayGateway::bankPayUrl(const QString &payUrl, const QString &bankCode)
{
    return payUrl + QStringLiteral("&bank_type=") + QString::fromLatin1(QUrl::toPercentEncoding(bankCode)) +
           QStringLiteral("&paybind=0");
}

bool TenpayGateway::isGatewayPage(const QUrl &page)
{
    // An origin setting that does not parse, or has no host, matches no page, so no close marker
    // is honoured.
    const QUrl gateway(origin());
    return gateway.isValid() && !gateway.host().isEmpty() && AppEnvironment::sameOrigin(page, gateway);
}
