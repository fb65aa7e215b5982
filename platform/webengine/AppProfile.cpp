#include "platform/webengine/AppProfile.h"

#include <QCoreApplication>
#include <QPointer>
#include <QVariant>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

namespace pf {
namespace {

// How many pages hold a profile, kept on the profile itself.
constexpr char kHolders[] = "halvioPages";

QPointer<QWebEngineProfile> &current()
{
    static QPointer<QWebEngineProfile> profile;
    return profile;
}

int holders(const QWebEngineProfile *profile)
{
    return profile->property(kHolders).toInt();
}

} // namespace

QWebEngineProfile *AppProfile::hold()
{
    QPointer<QWebEngineProfile> &profile = current();
    // Without a storage name the profile is off the record. It goes with the application at the latest.
    if (!profile)
        profile = new QWebEngineProfile(QCoreApplication::instance());
    profile->setProperty(kHolders, holders(profile) + 1);
    return profile;
}

void AppProfile::release(QWebEngineProfile *profile)
{
    if (!profile)
        return;
    const int left = holders(profile) - 1;
    profile->setProperty(kHolders, left);
    // Later, once the page that let it go is gone too.
    if (left <= 0 && profile != current())
        profile->deleteLater();
}

void AppProfile::forgetResident()
{
    QWebEngineProfile *profile = current();
    if (!profile)
        return;
    current() = nullptr;
    profile->cookieStore()->deleteAllCookies();
    profile->clearHttpCache();
    profile->clearAllVisitedLinks();
    if (holders(profile) <= 0)
        profile->deleteLater();
}

bool AppProfile::isCurrent(const QWebEngineProfile *profile)
{
    return profile && profile == current();
}

} // namespace pf
