/*
 * Checks with the server for a newer build and offers it in an alert. checkVersionDaily and
 * checkVersionWeekly run checkVersion only when enough days have passed since m_lastCheck.
 * checkVersion points m_updateURL at the install link and passes the reply to handleReply, which
 * builds the feature text and sends it through the skip check to showAlertWithAppStoreVersion. The
 * alert reports taps to clickedButtonAtIndex, which opens m_updateURL, records a skip or tells the
 * delegate. The skip choice is kept in the settings store, so it outlives the process.
 */
#include "app/shell/version/Osprey.h"

#include "app/common/Defaults.h"
#include "app/common/ISNull.h"
#include "app/common/StringHelper.h"
#include "app/net/LMVersion.h"
#include "app/shell/AppContext.h"
#include "app/shell/Hud.h"
#include "platform/device/StandInDevices.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Describe.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/Window.h"

#include <QJsonArray>
#include <QUrl>
#include <cmath>
#include <memory>

namespace {

const QString kUpgrade = QStringLiteral("升级");
const QString kNextTime = QStringLiteral("下一次");
const QString kSkipThisVersion = QStringLiteral("跳过此版本");
const QString kMakerAddress = QStringLiteral("https://www.halvio.example/");
constexpr double kDay = 86400;

// Owner of the shared instance; resetSharedInstance destroys the object, so references taken from
// sharedInstance before a reset must not be used afterwards.
std::unique_ptr<Osprey> &shared()
{
    static std::unique_ptr<Osprey> instance;
    return instance;
}

// A setting that is not a string, or is blank, gives the fallback; a non-blank one is returned
// untrimmed.
QString settingOr(const QString &key, const QString &fallback)
{
    const QJsonValue stored = defaults::value(key);
    return stored.isString() && !stored.toString().trimmed().isEmpty() ? stored.toString() : fallback;
}

} // namespace

Osprey &Osprey::sharedInstance()
{
    if (!shared())
        shared() = std::make_unique<Osprey>();
    return *shared();
}

void Osprey::resetSharedInstance()
{
    shared().reset();
}

// Until a check runs, the link is the maker address; checkVersion replaces it, and any value from
// setUpdateURL, with the install link.
Osprey::Osprey() : m_updateURL(kMakerAddress) {}

Osprey::~Osprey() = default;

QString Osprey::installLink()
{
    return settingOr(kInstallUrlKey, kDefaultInstallUrl);
}

QString Osprey::displayName()
{
    for (const char *key : {"CFBundleDisplayName", "CFBundleName"}) {
        const QString name = pf::Bundle::infoValue(QLatin1String(key)).toString();
        if (!name.isEmpty())
            return name;
    }
    return QStringLiteral("Halvio");
}

void Osprey::checkVersion()
{
    m_updateURL = installLink();
    LMVersion::checkIfNewVersionBlockSuc(
        this, [this](const QString &, const QJsonObject &reply) { handleReply(reply); }, nullptr);
}

void Osprey::checkVersionDaily()
{
    checkAfterDays(2);
}

void Osprey::checkVersionWeekly()
{
    checkAfterDays(8);
}

// The date moves to each check, so after the wait one foreground return asks again, not every one.
void Osprey::checkAfterDays(int days)
{
    // No date means no check yet, so the first call always asks. With 2 days: after a check at
    // 10:00 on day 0, a call at 23:00 on day 1 counts 1 day and stops here; a call at 10:00 on day
    // 2 counts 2 and asks.
    if (m_lastCheck && numberOfDaysElapsedBetweenILastVersionCheckDate() < days)
        return;
    m_lastCheck = pf::Date::now();
    checkVersion();
}

int Osprey::numberOfDaysElapsedBetweenILastVersionCheckDate() const
{
    if (!m_lastCheck)
        return 0;
    // Truncates rather than rounds: 172799 seconds count as 1 day, 172800 as 2.
    return int(std::trunc(pf::Date::now().secondsSince(*m_lastCheck) / kDay));
}

void Osprey::handleReply(const QJsonObject &reply)
{
    const QJsonValue result = reply.value(QLatin1String("result"));
    // A reply with no result, or with a result whose value is above 0, ends here without an alert.
    if (ISNull::isNilOfSender(reply) || result.isUndefined() || pf::intValue(result) > 0)
        return;
    const QJsonArray info = reply.value(QLatin1String("info")).toArray();
    if (info.isEmpty() || !info.first().isObject())
        return;
    const QJsonObject latest = info.first().toObject();

    const QJsonValue version = latest.value(QLatin1String("version"));
    // A null or missing version drops the version line and leaves the name empty, but the alert is
    // still shown.
    const bool hasVersion = !version.isUndefined() && !version.isNull();
    const QString versionName =
        hasVersion ? StringHelper::handleVersionName(pf::describe(version)) : QString();
    QString feature;
    if (hasVersion)
        feature += pf::format("最新版本:%@\r\n", versionName);
    const QJsonValue size = latest.value(QLatin1String("size"));
    if (!size.isUndefined() && !size.isNull())
        feature += pf::format("新版本大小:%@M\r\n", size);
    // The heading is always appended, so text from here is never blank and the alert title always
    // takes the version form. Entries of func come before those of bug.
    feature += QStringLiteral("主要功能:\r\n");
    for (const char *key : {"func", "bug"}) {
        for (const QJsonValue &line : latest.value(QLatin1String(key)).toArray())
            feature += pf::format("•%@\r\n", line);
    }
    showAlertIfCurrentAppStoreVersionNotSkipped(versionName, feature);
}

void Osprey::showAlertIfCurrentAppStoreVersionNotSkipped(const QString &version, const QString &newFeature)
{
    const bool shouldSkip = defaults::value(kShouldSkipKey).toBool(false);
    // A version is held back only when it equals the stored one and the flag has been set by a tap
    // on 跳过此版本.
    if (shouldSkip && defaults::value(kSkippedVersionKey).toString() == version)
        return;
    showAlertWithAppStoreVersion(version, newFeature);
}

void Osprey::showAlertWithAppStoreVersion(const QString &version, const QString &newFeature)
{
    const QString name = displayName();
    const bool described = !newFeature.trimmed().isEmpty();
    const QString title = described ? pf::format("%@V%@升级", name, version) : name;
    const QString message =
        described ? newFeature : pf::format("%@的新版本可用。请立即更新到%@版本。", name, version);

    pf::AlertView *alert = nullptr;
    switch (m_alertType) {
    case Option:
        alert = new pf::AlertView(title, message, this, kNextTime, {kUpgrade});
        break;
    case Skip:
        // Skip stores the shown version as the skipped one before the user chooses; it takes
        // effect only once the flag is set.
        defaults::setValue(kSkippedVersionKey, version);
        alert = new pf::AlertView(title, message, this, kUpgrade, {kSkipThisVersion, kNextTime});
        break;
    case Force:
        alert = new pf::AlertView(title, message, this, kUpgrade);
        break;
    default:
        // An alert type outside the three cases shows nothing and does not notify the delegate.
        return;
    }
    alert->show(AppContext::window());
    if (m_delegate)
        m_delegate->ospreyDidShowUpdateDialog();
}

void Osprey::launchAppStore()
{
    if (pf::StandInDevices *devices = AppContext::devices())
        devices->device.openUrl(QUrl(m_updateURL));
    if (m_delegate)
        m_delegate->ospreyUserDidLaunchAppStore();
}

void Osprey::clickedButtonAtIndex(pf::AlertView *alertView, int buttonIndex)
{
    // Buttons are told apart by title, not index, so their order in each alert type does not
    // matter.
    const QString button = alertView->buttonTitleAtIndex(buttonIndex);
    if (button == kUpgrade) {
        launchAppStore();
    } else if (button == kNextTime) {
        if (m_delegate)
            m_delegate->ospreyUserDidCancel();
    } else if (button == kSkipThisVersion) {
        defaults::setValue(kShouldSkipKey, true);
        if (m_delegate)
            m_delegate->ospreyUserDidSkipVersion();
    }
}
