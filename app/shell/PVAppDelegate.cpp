/*
 * Runs the application's start-up and lifecycle. The constructor takes the shared-delegate slot
 * and connects the push service's signals. didFinishLaunchingWithOptions then runs its steps in a
 * fixed order: the tab frame comes before the login and the intro, since both are presented or
 * added over it. Login loss from the device check, a failed silent log-in, a lost password or the
 * intro's end all lead to showLogin. showLogin presents the login screen, ends a logged-in
 * resident's requests, clears the user record and posts residentLeft. The HUD operations at the
 * end only forward to the hud namespace.
 */
#include "app/shell/PVAppDelegate.h"

#include "app/common/LMUserDetail.h"
#include "app/common/LocalData.h"
#include "app/common/NotificationNames.h"
#include "app/net/BaseHttpClient.h"
#include "app/net/LogInRenewal.h"
#include "app/net/PushAPI.h"
#include "app/shell/DeploymentKeys.h"
#include "app/shell/Hud.h"
#include "app/shell/intro/UserIntroView.h"
#include "app/shell/push/HandlePush.h"
#include "app/shell/push/LocalizePush.h"
#include "app/shell/tabbar/PVTabBar.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "app/shell/version/Osprey.h"
#include "platform/device/StandInDevices.h"
#include "platform/foundation/DiskCache.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NetworkActivity.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

#include <limits>

namespace {

// The constructor sets this pointer, and only the same object's destructor clears it. So a newer
// delegate made before an older one is destroyed stays the shared one.
PVAppDelegate *g_shared = nullptr;

const QString kNetworkFailed = QStringLiteral("网络连接失败，请检查网络");

// Whether this start shows the intro: the first, or any before the intro was once left.
bool introIsDue()
{
    const QString flag = LocalData::getFlagOfHistoryRecord();
    // Any stored value other than empty or "0" means the intro is not due.
    return flag.isEmpty() || flag == QLatin1String("0");
}

// The server's own text for its failures (code 999), the plain network text for the rest.
QString failureText(const pf::HttpError &error)
{
    return error.code == 999 ? error.description : kNetworkFailed;
}

} // namespace

PVAppDelegate::PVAppDelegate(pf::StandInDevices &devices, QObject *parent)
    : QObject(parent), m_devices(devices), m_window(std::make_unique<pf::Window>(pf::Screen::bounds()))
{
    g_shared = this;
    connect(&m_devices.push, &pf::PushService::didRegister, this,
            &PVAppDelegate::didRegisterForRemoteNotificationsWithDeviceToken);
    connect(&m_devices.push, &pf::PushService::didFailToRegister, this,
            &PVAppDelegate::didFailToRegisterForRemoteNotificationsWithError);
    connect(&m_devices.push, &pf::PushService::didReceive, this,
            &PVAppDelegate::didReceiveRemoteNotification);
}

PVAppDelegate::~PVAppDelegate()
{
    // This removes every observation this object still holds before its members go.
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    // Screens go before the window that shows them.
    if (m_window)
        m_window->setRootViewController(nullptr);
    m_window.reset();
    if (g_shared == this)
        g_shared = nullptr;
}

PVAppDelegate *PVAppDelegate::sharedAppDelegate()
{
    return g_shared;
}

PVTabBarViewController *PVAppDelegate::tabBarViewController() const
{
    // This is null before setupTabBarController sets the root, or when the root is not a
    // PVTabBarViewController.
    return m_window ? qobject_cast<PVTabBarViewController *>(m_window->rootViewController()) : nullptr;
}

UserIntroView *PVAppDelegate::introView() const
{
    // m_intro is a guarded pointer, so this turns null once the intro view is deleted.
    return qobject_cast<UserIntroView *>(m_intro.data());
}

bool PVAppDelegate::didFinishLaunchingWithOptions(const QJsonObject &launchPayload)
{
    // The intro's first picture is decoded beside the making of the tab frame and log-in, for the first
    // frame it is drawn in.
    if (introIsDue())
        UserIntroView::prepareFirstPage();
    // 1. The window exists from construction; there is no status bar to show.
    // 2. Remote notifications: badge, sound and alert.
    m_devices.push.registerForRemoteNotifications(pf::PushService::Badge | pf::PushService::Sound |
                                                  pf::PushService::Alert);
    // 3. A push that started the app is handled before the tab frame exists. A forced log-out it asks
    // for would find no observer yet, so the request is kept and honoured once the tab frame is up.
    bool loginRequested = false;
    // The lambda holds a reference to a local variable, so the observer is removed again before
    // this function returns. It only catches posts made while the launch payload is being handled.
    pf::NotificationCenter::defaultCenter().addObserver(
        this, AppNotification::kSetupLogin, [&loginRequested](const auto &) { loginRequested = true; });
    if (!launchPayload.isEmpty())
        opratePushMSG(launchPayload);
    pf::NotificationCenter::defaultCenter().removeObserver(this, AppNotification::kSetupLogin);
    // 4.
    m_isRefashRequest = true;
    // 5. to 12.
    setupOtherConfig();
    setupShare();
    setupTabBarController();
    // The request is honoured only while still logged in. When logged out, setupTabBarController
    // has already shown the login.
    if (loginRequested && LMUserDetail::isLogin())
        setupLogin();
    // This runs after the tab frame is root, so the intro view is added over it.
    setupAppIntroduce();
    checkUpgrade();
    checkDevice();
    updateTimestamp();
    monitorNetworkStatus();
    return true;
}

void PVAppDelegate::applicationWillEnterForeground()
{
    pf::NotificationCenter::defaultCenter().post(AppNotification::kAppWillEnterForeground);
    checkDevice();
    Osprey::sharedInstance().checkVersionDaily();
    updateTimestamp();
}

void PVAppDelegate::applicationDidEnterBackground()
{
    // The count is taken on leaving the foreground and read back through
    // applicationIconBadgeNumber.
    m_iconBadge = LocalizePush::shareLocalizePush().getUnReadBadgleCount();
}

void PVAppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray &token)
{
    QString text = pf::PushService::describeToken(token);
    // Angle brackets and spaces are stripped before the token is stored. For example, "<ab12
    // cd34>" becomes "ab12cd34".
    text.remove(QLatin1Char('<')).remove(QLatin1Char('>')).remove(QLatin1Char(' '));
    LocalData::updateDeviceToken(text);
    // registerDevice sends the stored token, so the token is stored first.
    registerDevice();
}

void PVAppDelegate::didFailToRegisterForRemoteNotificationsWithError(const QString &error)
{
    Q_UNUSED(error);
}

void PVAppDelegate::didReceiveRemoteNotification(const QJsonObject &payload)
{
    opratePushMSG(payload);
}

void PVAppDelegate::opratePushMSG(const QJsonObject &payload)
{
    HandlePush::handelPushMessage(payload);
}

bool PVAppDelegate::handleOpenURL(const QUrl &url)
{
    return m_devices.shareKit.handleOpenUrl(url.toString());
}

bool PVAppDelegate::openURL(const QUrl &url, const QString &sourceApplication)
{
    Q_UNUSED(sourceApplication);
    return m_devices.shareKit.handleOpenUrl(url.toString());
}

void PVAppDelegate::setupOtherConfig()
{
    const DeploymentKeys keys = DeploymentKeys::fromSettings();
    m_devices.crashReporter.start(keys.crashReporterKey);
    m_devices.analytics.start(keys.analyticsKey, 1, QStringLiteral("website"));
    // Cached entries never expire unless stored with a lifetime of their own.
    pf::DiskCache::shared().setDefaultLifetime(double(std::numeric_limits<float>::max()));
    pf::NetworkActivity::setTracksRequests(true);
}

void PVAppDelegate::setupShare()
{
    const DeploymentKeys keys = DeploymentKeys::fromSettings();
    pf::ShareKit &kit = m_devices.shareKit;
    kit.registerApp(keys.shareKitKey);
    kit.connect({QStringLiteral("QZone"), keys.qzoneKey, keys.qzoneSecret, {}});
    kit.connect({QStringLiteral("QQ"), keys.qqAppId, {}, {}});
    kit.connect({QStringLiteral("SinaWeibo"), keys.weiboKey, keys.weiboSecret, keys.redirectUri});
    kit.connect({QStringLiteral("TencentWeibo"), keys.qzoneKey, keys.qzoneSecret, keys.redirectUri});
    kit.connect({QStringLiteral("WeChat"), keys.weChatAppId, {}, {}});
    // WeChat's own SDK is registered too, with the same app id as the share-kit entry.
    m_devices.weChat.registerApp(keys.weChatAppId);
    kit.connect({QStringLiteral("Mail"), {}, {}, {}});
    kit.connect({QStringLiteral("SMS"), {}, {}, {}});
}

void PVAppDelegate::setupTabBarController()
{
    struct Tab {
        const char *title;
        const char *controller;
        const char *image;
        const char *selectedImage;
    };
    static const Tab tabs[] = {
        {"首页", "HomeViewController", "tab_home.png", "tab_home_pre.png"},
        {"邻里", "NeighborController", "tab_neighbor.png", "tab_neighbor_pre.png"},
        {"扫描", "CenterViewController", "tab_scanner.png", "tab_scanner_pre.png"},
        {"周边", "SurroundingViewController", "tab_near2.png", "tab_near_pre2.png"},
        {"我", "PersonalViewController", "tab_person.png", "tab_person_pre.png"},
    };
    std::vector<PVTabBarItemModel> models;
    for (const Tab &tab : tabs) {
        PVTabBarItemModel model;
        model.itemTitle = QString::fromUtf8(tab.title);
        // Titles are UTF-8 text, while controller and image names are Latin-1 literals, hence the
        // two conversions.
        model.controllerName = QLatin1String(tab.controller);
        model.itemImageName = QLatin1String(tab.image);
        model.selectedItemImageName = QLatin1String(tab.selectedImage);
        models.push_back(model);
    }
    auto *frame = new PVTabBarViewController(std::move(models), 0);
    frame->setTabBarBgImage(QStringLiteral("tabbar_Bg.png"));
    m_window->setRootViewController(frame);
    m_window->setBackgroundColor(pf::Color::whiteColor());
    m_window->makeKeyAndVisible();
    // The login is presented only after the frame is root and visible, because showLogin presents
    // over tabBarViewController().
    if (!LMUserDetail::isLogin())
        setupLogin();
}

void PVAppDelegate::setupAppIntroduce()
{
    if (!introIsDue())
        return;
    // The intro covers the whole window, and this delegate gets goToHomeController when the intro
    // ends.
    auto *intro = new UserIntroView(m_window->bounds());
    m_window->addSubview(intro);
    intro->setDelegate(this);
    m_intro = intro;
}

void PVAppDelegate::checkUpgrade()
{
    Osprey &osprey = Osprey::sharedInstance();
    osprey.setAppID(QString());
    osprey.setAlertType(1);
    osprey.checkVersionDaily();
}

void PVAppDelegate::checkDevice()
{
    if (!LMUserDetail::isLogin())
        return;
    // The value is sampled when the check is sent, not when its reply arrives.
    const quint64 checkedAfter = LogInRenewal::shared().finished();
    PushAPI::CheckDeviceIsValidBlockSuc(
        this,
        [this, checkedAfter](const QString &, const QJsonObject &reply) {
            // The value is read through toVariant, so both the number 1 and the string "1" count
            // as the account being used elsewhere, which forces the login.
            if (reply.value(QStringLiteral("r")).toVariant().toInt() == 1) {
                showErrMsg(QStringLiteral("你的账号在另一台机器上登录，请重新登录"), 2.0);
                setupLogin();
            } else {
                checkUserInfo(checkedAfter);
            }
        },
        [this](const QString &, const pf::HttpError &error) { showErrMsg(failureText(error), 2.0); });
}

void PVAppDelegate::updateTimestamp()
{
    BaseHttpClient::getTimestampe(
        this, [](const QString &, const QJsonValue &) {}, [](const QString &, const pf::HttpError &) {});
}

void PVAppDelegate::monitorNetworkStatus()
{
    // m_monitoring keeps the signal from being connected twice on repeated calls. Without a
    // reachability watcher, nothing is watched.
    if (m_monitoring || !m_devices.reachability)
        return;
    m_monitoring = true;
    connect(m_devices.reachability.get(), &pf::Reachability::changed, this,
            &PVAppDelegate::reachabilityChanged);
}

void PVAppDelegate::checkUserInfo()
{
    checkUserInfo(LogInRenewal::shared().finished());
}

void PVAppDelegate::checkUserInfo(quint64 checkedAfter)
{
    // This stops when logged out, when no account is stored, or when askForLostPassword has
    // already shown the login because the stored password is empty.
    if (!LMUserDetail::isLogin() || !LocalData::fetchNormalUserInfo() || askForLostPassword())
        return;
    // One log-in with the renewal of a log-in the server lost: a request refused meanwhile waits for it,
    // and a renewal under way, or finished since the device check was sent, is this log-in.
    const QPointer<PVAppDelegate> self(this);
    LogInRenewal::shared().logInSilently(
        checkedAfter, [self](bool loggedIn, const std::optional<pf::HttpError> &failure) {
            if (!self)
                return;
            if (loggedIn) {
                pf::NotificationCenter::defaultCenter().post(AppNotification::kAppBecomeActive);
            } else if (failure && failure->code != BaseHttpClient::kServerErrorCode) {
                self->showErrMsg(kNetworkFailed, 2.0);
            } else if (failure && LMUserDetail::isLogin()) {
                // A refusal the renewal handed to the app's handler has ended the log-in already.
                self->silentLogInFailed(QString(), failure);
            }
        });
}

void PVAppDelegate::silentLogInFailed(const QString &mobile, const std::optional<pf::HttpError> &refusal)
{
    if (!refusal) {
        showLogin(mobile);
        return;
    }
    showErrMsg(refusal->description, 2.0);
    setupLogin();
}

bool PVAppDelegate::askForLostPassword()
{
    const std::optional<QJsonObject> account = LocalData::fetchNormalUserInfo();
    // An account with a non-empty "psw" goes on to a silent log-in; only the empty case is handled
    // here.
    if (!account || !account->value(QLatin1String("psw")).toString().isEmpty())
        return false;
    pf::log("The stored password cannot be read: the log-in screen opens instead of a silent log-in");
    showLogin(account->value(QLatin1String("name")).toString());
    return true;
}

void PVAppDelegate::setupLogin()
{
    showLogin();
}

bool PVAppDelegate::showLogin(const QString &mobile)
{
    PVTabBarViewController *frame = tabBarViewController();
    // A login screen that is already shown stays. Any other presented screen (the scanner, a web page)
    // goes first: a resident logged out must not be left on a screen that still looks logged in.
    if (frame && (!frame->presentedViewController() || frame->presentedViewController() != m_loginScreen)) {
        if (frame->presentedViewController())
            frame->dismissViewController(false);
        // If a screen is still presented after the dismiss, no login is made on this call.
        std::unique_ptr<pf::ViewController> login =
            frame->presentedViewController() ? nullptr
            : mobile.isEmpty() ? pf::ScreenRegistry::shared().create(QStringLiteral("LoginViewController"))
                               : pf::ScreenRegistry::shared().create(QStringLiteral("LoginViewController"),
                                                                     {{QStringLiteral("mobile"), mobile}});
        if (login) {
            auto *navigation = new pf::NavigationController(login.release());
            navigation->setNavigationBarHidden(true);
            frame->presentViewController(navigation, false);
            // The login is tracked so that a second call while it is shown leaves it in place. The
            // guarded pointer turns null when the navigation controller is deleted.
            m_loginScreen = navigation;
        }
    }
    // This is read before the user record is cleared below, so it says whether a resident was
    // logged in when this call began.
    const bool residentLeft = LMUserDetail::isLogin();
    if (residentLeft) {
        // His requests end: none of their replies would be shown, and a loading HUD they put up goes.
        BaseHttpClient::residentLeaves();
        hud::hideSpinning();
    }
    // This runs even when no one was logged in, so the unread push data is cleared on every call.
    LocalizePush::shareLocalizePush().removePushDic();
    LMUserDetail::updateUserDetail(std::nullopt);
    if (residentLeft)
        pf::NotificationCenter::defaultCenter().post(AppNotification::kResidentLeft);
    return true;
}

void PVAppDelegate::registerDevice()
{
    PushAPI::RegisterDeviceBlockSuc(
        this, [](const QString &, const QJsonObject &) { pf::log("register device suc"); },
        [](const QString &, const pf::HttpError &error) { pf::log("error:%@", error.description); });
}

void PVAppDelegate::reachabilityChanged(pf::Reachability *watcher)
{
    // A null watcher is treated as reachable and is only logged.
    if (watcher && !watcher->isReachable())
        showNoticeMsg(QStringLiteral("无网络连接，请检查网络"), 2.0);
    else
        pf::log("network reachable");
}

void PVAppDelegate::goToHomeController()
{
    // This records the intro's end in the history flag that introIsDue reads, then shows the
    // login.
    LocalData::updateFlagOfHistoryRecord();
    setupLogin();
}

// HUD and notices.

void PVAppDelegate::showLoading(const QString &text)
{
    hud::showLoading(text);
}

void PVAppDelegate::hideLoading()
{
    hud::hideLoading();
}

void PVAppDelegate::hideLoadingWithSuc(const QString &text, double interval)
{
    hud::hideLoadingWithSuc(text, interval);
}

void PVAppDelegate::hideLoadingWithErr(const QString &text, double interval)
{
    hud::hideLoadingWithErr(text, interval);
}

void PVAppDelegate::showSucMsg(const QString &text, double interval)
{
    hud::showSucMsg(text, interval);
}

void PVAppDelegate::showErrMsg(const QString &text, double interval)
{
    hud::showErrMsg(text, interval);
}

void PVAppDelegate::showNetworkError()
{
    hud::showNetworkError();
}

void PVAppDelegate::showNoticeMsg(const QString &text, double interval)
{
    hud::showNoticeMsg(text, interval);
}

void PVAppDelegate::showNoticeMsg(const QString &text, double interval, std::function<void()> block)
{
    hud::showNoticeMsg(text, interval, std::move(block));
}
