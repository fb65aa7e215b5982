/*
 * Answers the web addresses the app loads, from settings with fallbacks built on the API server's
 * origin, and decides whether a page is trusted. isTrustedPage accepts the API origin first, then
 * http or https pages whose host is in the trusted-hosts setting.
 */
#include "app/webcontainer/WebAddresses.h"

#include "app/common/AppEnvironment.h"
#include "platform/foundation/SettingsStore.h"

#include <QRegularExpression>

QString WebAddresses::apiOrigin()
{
    return AppEnvironment::current().apiBaseUrl();
}

QString WebAddresses::policyPage()
{
    // The fallback is built on each call from the current environment's API base address.
    return AppEnvironment::serviceAddress(kPolicyPageKey, apiOrigin() + QStringLiteral("/xieyiApp/protocol"));
}

QString WebAddresses::qrPayPage()
{
    return AppEnvironment::serviceAddress(kQrPayPageKey, apiOrigin() + QStringLiteral("/partner/qrpay"));
}

QStringList WebAddresses::trustedHosts()
{
    const QVariant stored = pf::SettingsStore::standard().value(kTrustedHostsKey);
    QStringList names;
    // Example: "a.com, B.org  c" splits into "a.com", "B.org" and "c", then lower-cased; an empty
    // setting gives no hosts.
    if (stored.typeId() == QMetaType::QString)
        names = stored.toString().split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts);
    else if (stored.canConvert<QVariantList>())
        for (const QVariant &name : stored.toList())
            names << name.toString().trimmed();
    QStringList hosts;
    for (const QString &name : std::as_const(names))
        if (!name.isEmpty())
            hosts << name.toLower();
    return hosts;
}

bool WebAddresses::isTrustedPage(const QUrl &page)
{
    if (!page.isValid() || page.host().isEmpty())
        return false;
    const QUrl api(apiOrigin());
    // The API origin is accepted whatever its scheme, before the http/https rule below.
    if (api.isValid() && !api.host().isEmpty() && AppEnvironment::sameOrigin(page, api))
        return true;
    const QString scheme = page.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    // The host must match a listed name exactly, ignoring case and port; subdomains do not match.
    return trustedHosts().contains(page.host().toLower());
}
