/*
 * Reads each host through AppEnvironment::serviceAddress, with the build's configured value as the
 * fallback.
 */
#include "app/common/ScanHosts.h"

#include "app/common/AppEnvironment.h"

QString ScanHosts::doorHost()
{
    return AppEnvironment::serviceAddress(kDoorHostKey, QStringLiteral(HALVIO_DOOR_HOST));
}

QString ScanHosts::partnerHost()
{
    return AppEnvironment::serviceAddress(kPartnerHostKey, QStringLiteral(HALVIO_PARTNER_HOST));
}

QString ScanHosts::memberCardDomain()
{
    return AppEnvironment::serviceAddress(kMemberCardDomainKey, QStringLiteral(HALVIO_MEMBERCARD_DOMAIN));
}

QString ScanHosts::doorLink(const QString &code)
{
    return QStringLiteral("http://") + doorHost() + QStringLiteral("/dr/") + code;
}

QString ScanHosts::shortLinkHost()
{
    // Because the fallback is doorHost itself, changing the door host also moves the short links
    // unless the short-link key is set.
    return AppEnvironment::serviceAddress(kShortLinkHostKey, doorHost());
}

QString ScanHosts::memberCardApiBase()
{
    // The fallback is built from memberCardDomain, so it follows a changed domain setting.
    return AppEnvironment::serviceAddress(
        kMemberCardApiBaseKey, QStringLiteral("http://") + memberCardDomain() + QStringLiteral("/v1/"));
}
