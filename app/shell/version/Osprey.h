// The version checker: asks the API server whether a newer build exists (at the first check of the
// process and again once enough days have passed since the last check), and when the server describes
// one, offers it in an alert whose "升级" button opens the install link. The server decides what is
// newer; the checker only shows what it answers.
#pragma once

#include "app/shell/version/OspreyDelegate.h"
#include "platform/foundation/Date.h"
#include "platform/ui/AlertView.h"

#include <QObject>
#include <QString>
#include <optional>

class Osprey : public QObject, public pf::AlertViewDelegate {
    Q_OBJECT
public:
    enum AlertType : uint { Force = 0, Option = 1, Skip = 2 };

    // The settings key of the in-house install link, a deployment value.
    static inline const QString kInstallUrlKey = QStringLiteral("HALVIO_INSTALL_URL");
    static inline const QString kDefaultInstallUrl =
        QStringLiteral("itms-services://?action=download-manifest&url=https://download.halvio.example/ios/"
                       "Halvio.plist");
    static inline const QString kShouldSkipKey = QStringLiteral("Osprey Should Skip Version Boolean");
    static inline const QString kSkippedVersionKey =
        QStringLiteral("Osprey User Decided To Skip Version Update Boolean");

    static Osprey &sharedInstance();
    // Forgets the shared instance (its check date included); the next use makes a new one.
    static void resetSharedInstance();

    Osprey();
    ~Osprey() override;

    // The install link: the setting, or the default link.
    static QString installLink();
    // The app's display name from the bundle.
    static QString displayName();

    OspreyDelegate *delegate() const { return m_delegate; }
    void setDelegate(OspreyDelegate *delegate) { m_delegate = delegate; } // not owned
    QString appID() const { return m_appID; }
    void setAppID(const QString &appID) { m_appID = appID; }
    QString updateURL() const { return m_updateURL; }
    void setUpdateURL(const QString &url) { m_updateURL = url; }
    uint alertType() const { return m_alertType; }
    void setAlertType(uint type) { m_alertType = type; }
    QString countryCode() const { return m_countryCode; }
    void setCountryCode(const QString &code) { m_countryCode = code; }
    std::optional<pf::Date> lastVersionCheckPerformedOnDate() const { return m_lastCheck; }

    // Asks the server now.
    void checkVersion();
    // Asks at the first call, then whenever 2 (weekly: 8) days have passed since the last check.
    void checkVersionDaily();
    void checkVersionWeekly();
    // Whole days from the last check to now; 0 before the first check.
    int numberOfDaysElapsedBetweenILastVersionCheckDate() const;

    void showAlertIfCurrentAppStoreVersionNotSkipped(const QString &version, const QString &newFeature);
    void showAlertWithAppStoreVersion(const QString &version, const QString &newFeature);
    void launchAppStore();

    void clickedButtonAtIndex(pf::AlertView *alertView, int buttonIndex) override;

private:
    void checkAfterDays(int days);
    void handleReply(const QJsonObject &reply);

    OspreyDelegate *m_delegate = nullptr;
    QString m_appID;
    QString m_updateURL;
    uint m_alertType = Option;
    QString m_countryCode;
    std::optional<pf::Date> m_lastCheck;
};
