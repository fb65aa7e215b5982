// The application delegate: owns the window and the tab frame, runs the start-up steps, handles the
// foreground and background, push tokens and payloads, presents the login screen whenever the login is
// lost, and offers the app-wide HUD and notice operations. Every screen reaches it through
// `sharedAppDelegate()`; there is one for the life of the app (tests make one per test).
#pragma once

#include "app/shell/intro/AppIntroduceDelegate.h"
#include "platform/http/HttpError.h"

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

namespace pf {
class ViewController;
class Window;
class Reachability;
struct StandInDevices;
} // namespace pf

class PVTabBarViewController;
class UserIntroView;

class PVAppDelegate : public QObject, public AppIntroduceDelegate {
    Q_OBJECT
public:
    // The delegate talks to the device through `devices` (not owned; it must outlive the delegate).
    explicit PVAppDelegate(pf::StandInDevices &devices, QObject *parent = nullptr);
    ~PVAppDelegate() override;

    // The one delegate, or null when none exists.
    static PVAppDelegate *sharedAppDelegate();

    pf::StandInDevices &devices() const { return m_devices; }
    pf::Window *window() const { return m_window.get(); }
    PVTabBarViewController *tabBarViewController() const;

    // The refresh flag that fee screens read and set; YES from start-up on.
    bool isRefashRequest() const { return m_isRefashRequest; }
    void setIsRefashRequest(bool value) { m_isRefashRequest = value; }
    bool getisRefashRequest() const { return m_isRefashRequest; }
    void setisRefashRequest(bool value) { m_isRefashRequest = value; }

    // Start-up. `launchPayload` is the remote notification the app was started with (empty when none).
    bool didFinishLaunchingWithOptions(const QJsonObject &launchPayload = {});
    void applicationWillEnterForeground();
    void applicationDidEnterBackground();
    void applicationWillResignActive() {}
    void applicationDidBecomeActive() {}
    void applicationWillTerminate() {}
    // The number shown on the app's icon.
    int applicationIconBadgeNumber() const { return m_iconBadge; }

    void didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray &token);
    void didFailToRegisterForRemoteNotificationsWithError(const QString &error);
    void didReceiveRemoteNotification(const QJsonObject &payload);
    void opratePushMSG(const QJsonObject &payload);
    // URLs other apps open: handed to the share kit.
    bool handleOpenURL(const QUrl &url);
    bool openURL(const QUrl &url, const QString &sourceApplication);

    // Start-up steps.
    void setupOtherConfig();
    void setupShare();
    void setupTabBarController();
    void setupAppIntroduce();
    void checkUpgrade();
    void checkDevice();
    void updateTimestamp();
    void monitorNetworkStatus();

    // Silent re-login with the stored credentials; without a stored password, the log-in screen instead.
    // It is one log-in with the renewal of a log-in the server lost (LogInRenewal): the device check
    // that leads to it passes what `LogInRenewal::finished()` was when it was sent, so that a renewal
    // finished since is taken for it.
    void checkUserInfo();
    void checkUserInfo(quint64 checkedAfter);
    // A silent log-in that cannot be made ends here: refused by the server (`refusal`), its word for 2 s
    // and the log-in screen; without a stored password (no refusal), the log-in screen with `mobile`.
    void silentLogInFailed(const QString &mobile, const std::optional<pf::HttpError> &refusal);
    void setupLogin();
    // Presents the login screen over the tab frame, clears the unread counters and the user record.
    // `mobile`, when given, fills the screen's number. A resident logged in leaves there
    // (`BaseHttpClient::residentLeaves`, then "residentLeft"), whatever made him leave.
    bool showLogin(const QString &mobile = QString());
    // Sends the stored push token to the server.
    void registerDevice();
    void reachabilityChanged(pf::Reachability *watcher);
    // The intro's end.
    void goToHomeController() override;
    void setupGuide(int) {}

    // The intro pages while they are shown.
    UserIntroView *introView() const;

    // HUD and notices: each forwards to the operation of the same name in app/shell/Hud.h.
    void showLoading(const QString &text = QString());
    void hideLoading();
    void hideLoadingWithSuc(const QString &text, double interval);
    void hideLoadingWithErr(const QString &text, double interval);
    void showSucMsg(const QString &text, double interval);
    void showErrMsg(const QString &text, double interval);
    void showNetworkError();
    void showNoticeMsg(const QString &text, double interval);
    void showNoticeMsg(const QString &text, double interval, std::function<void()> block);

private:
    // A logged-in resident whose stored password is lost cannot be logged in again silently: shows the
    // log-in screen with the stored number and answers true.
    bool askForLostPassword();

    pf::StandInDevices &m_devices;
    std::unique_ptr<pf::Window> m_window;
    QPointer<QObject> m_intro;
    QPointer<pf::ViewController> m_loginScreen; // the log-in presented by showLogin, while it is shown
    bool m_isRefashRequest = false;
    int m_iconBadge = 0;
    bool m_monitoring = false;
};
