/*
 * Gives the policy and QR pay page addresses, each a setting with a fallback built on the API
 * base. It also decides which pages are trusted: pages on the API origin, or http and https pages
 * whose host is in the trusted hosts setting.
 */
#include "app/shell/web/WebAddresses.h"

#include "app/common/AppEnvironment.h"
#include "platform/foundation/SettingsStore.h"

#include <QRegularExpression>

namespace {

QString apiOrigin()
{
    return AppEnvironment::current().apiBaseUrl();
}

// A missing port counts as 443 for https and 80 otherwise, so under https an address with no port
// matches one with :443.
bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(a.scheme() == QLatin1String("https") ? 443 : 80) ==
               b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

} // namespace

QString WebAddresses::policyPage()
{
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
    // A string is split on commas and whitespace: "x, Y z" gives x, y and z once lower-cased
    // below.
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
    if (api.isValid() && !api.host().isEmpty() && sameOrigin(page, api))
        return true;
    const QString scheme = page.scheme().toLower();
    // Hosts from the list match on any port and on either http or https.
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    return trustedHosts().contains(page.host().toLower());
}
