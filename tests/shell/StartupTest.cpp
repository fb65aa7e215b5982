// Start-up, the device check and silent re-login, the login screen over the tab frame, push tokens and
// payloads at launch, the background badge and the network notice.
#include "app/shell/intro/UserIntroView.h"
#include "app/shell/push/LocalizePush.h"
#include "app/shell/push/PushItem.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "app/shell/version/Osprey.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/http/HttpTransport.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NoticeBanner.h"
#include "platform/ui/ScreenRegistry.h"
#include "tests/shell/ShellFixture.h"

#include <QCoreApplication>

namespace {

// Path of the envelope whose form carries module and func. seen() names each such request as
// "module/func" instead of by method and path.
const QString kStartupEnvelope = QStringLiteral("/1.0/parvel/businessagentRequest");

class LoginStandIn : public pf::ViewController {
    Q_OBJECT
    Q_PROPERTY(QString mobile MEMBER mobile)
public:
    QString mobile;
};

class StartupTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        Osprey::resetSharedInstance();
        ASSERT_TRUE(server.loadSamples(HALVIO_SAMPLE_DIR).error.isEmpty());
        pf::ScreenRegistry::shared().add<LoginStandIn>(QStringLiteral("LoginViewController"), false);
    }
    void TearDown() override
    {
        pf::ScreenRegistry::shared().remove(QStringLiteral("LoginViewController"));
        ShellFixture::TearDown();
    }

    // "GET /1.0/ts", "POST pushtoken/checktoken", … in the order the server saw them.
    QStringList seen() const
    {
        QStringList names;
        for (const server::RecordedRequest &r : server.requests()) {
            // Envelope requests are named by their module and func form values, so several calls
            // over the one path can be told apart.
            if (r.path == kStartupEnvelope)
                names << QStringLiteral("%1/%2").arg(*r.formValue("module"), *r.formValue("func"));
            else
                names << QString::fromLatin1(r.method) + QLatin1Char(' ') + r.path;
        }
        return names;
    }
    // Matches whole names only, such as "pushtoken/checktoken" or "GET /1.0/ts".
    bool saw(const QString &name) const { return seen().contains(name); }
    void settle()
    {
        // Lets every request of the start-up reach the server and its reply come back.
        int count = -1;
        // Each pass waits up to waitFor's 300 limit for a new request and stops after a pass in
        // which none came. It then processes pending events so the last replies are delivered.
        while (count != server.requests().size()) {
            count = server.requests().size();
            testsupport::waitFor([&] { return server.requests().size() > count; }, 300);
        }
        QCoreApplication::processEvents();
    }
    bool loginShown() const
    {
        PVTabBarViewController *frame = delegate->tabBarViewController();
        auto *navigation =
            frame ? qobject_cast<pf::NavigationController *>(frame->presentedViewController()) : nullptr;
        return navigation && dynamic_cast<LoginStandIn *>(navigation->topViewController()) &&
               navigation->isNavigationBarHidden();
    }
    // Whether `message` lies above the presented log-in screen on the window, so it can be read.
    bool aboveTheLogin(const pf::View *message) const
    {
        PVTabBarViewController *frame = delegate->tabBarViewController();
        pf::ViewController *login = frame ? frame->presentedViewController() : nullptr;
        if (!message || !login)
            return false;
        const std::vector<pf::View *> &layers = delegate->window()->subviews();
        const auto messageAt = std::find(layers.begin(), layers.end(), message);
        const auto loginAt = std::find(layers.begin(), layers.end(), login->view());
        // Later in the window's subview list means drawn above. Both the message and the log-in
        // view must be direct subviews of the window.
        return messageAt != layers.end() && loginAt != layers.end() && messageAt > loginAt;
    }
    // Stored number and password for the silent re-login. One test checks the log-in request's
    // password field against it.
    static void storeRememberedAccount() { LocalData::updateNormalUserInfo("13800138000", "secret1"); }
    void setToken(const QString &hex) { ASSERT_TRUE(devices->push.setDeviceToken(hex)); }
};

TEST_F(StartupTest, FirstStartShowsTheLoginOverTheTabFrameWithTheIntroAboveAndSendsNoDeviceCheck)
{
    setToken("<0123abcd 4567ef89>");
    ASSERT_TRUE(delegate->didFinishLaunchingWithOptions());
    settle();

    // Exactly one push registration is recorded for the launch.
    EXPECT_EQ(devices->push.registrations(), QList<int>{7});
    EXPECT_EQ(LocalData::getDeviceToken(), "0123abcd4567ef89");
    ASSERT_NE(delegate->tabBarViewController(), nullptr);
    EXPECT_EQ(delegate->window()->rootViewController(), delegate->tabBarViewController());
    EXPECT_TRUE(loginShown());
    EXPECT_TRUE(delegate->isRefashRequest());
    ASSERT_NE(delegate->introView(), nullptr);
    // The intro view is the window's last subview, so it lies above the log-in screen.
    EXPECT_EQ(delegate->window()->subviews().back(), delegate->introView());

    EXPECT_TRUE(testsupport::waitFor([&] { return saw("GET /1.0/version"); }));
    EXPECT_TRUE(testsupport::waitFor([&] { return saw("GET /1.0/ts"); }));
    // Without a stored user no device check is sent, even though a device token exists.
    EXPECT_FALSE(saw("pushtoken/checktoken"));
    EXPECT_FALSE(saw("pushtoken/regtoken")); // nobody is logged in

    // Sets the history flag to "1" and leaves the log-in screen that is already shown in place.
    delegate->goToHomeController();
    EXPECT_EQ(LocalData::getFlagOfHistoryRecord(), "1");
    EXPECT_TRUE(loginShown()); // the one already shown stays
}

// The launch itself sends the version check and then the time-stamp, before the network watcher starts
// and before it returns.
TEST_F(StartupTest, FirstStartSendsItsChecksFromTheLaunchInOrder)
{
    ASSERT_TRUE(delegate->didFinishLaunchingWithOptions());
    // Requests are already pending in the transport when the launch returns, so the launch sent
    // them itself.
    EXPECT_GT(AppEnvironment::current().transport().pendingCount(), 0);

    settle();
    const QStringList order = seen();
    const int version = order.indexOf("GET /1.0/version");
    ASSERT_GE(version, 0);
    // The time-stamp request comes after the version check in the order the server saw them.
    EXPECT_GT(order.indexOf("GET /1.0/ts"), version);
}

TEST_F(StartupTest, StoredUserWithTokenIsCheckedAndLoggedInAgainSilently)
{
    storeUser();
    storeRememberedAccount();
    // With the history flag set this is not a first start, so no intro is expected.
    LocalData::updateFlagOfHistoryRecord();
    setToken("00112233445566778899aabbccddeeff");
    int active = 0;
    // Counts appBecomeActive posts to the delegate. Waiting for the first one shows that the
    // launch has run through.
    pf::NotificationCenter::defaultCenter().addObserver(delegate.get(), "appBecomeActive",
                                                        [&active](const auto &) { ++active; });

    delegate->didFinishLaunchingWithOptions();
    ASSERT_TRUE(testsupport::waitFor([&] { return active == 1; }));
    settle();

    const QStringList order = seen();
    EXPECT_TRUE(order.contains("pushtoken/regtoken"));
    EXPECT_TRUE(order.contains("GET /1.0/version"));
    EXPECT_TRUE(order.contains("GET /1.0/ts"));
    // The silent log-in follows the device check: key exchange, then the log-in with the stored pair.
    const int check = order.indexOf("pushtoken/checktoken");
    const int auth = order.indexOf("POST /1.0/auth");
    const int login = order.indexOf("POST /1.0/customer/login");
    ASSERT_GE(check, 0);
    EXPECT_LT(check, auth);
    EXPECT_LT(auth, login);
    const server::RecordedRequest &checkRequest = server.requests()[check];
    // The check's params form value holds JSON. objid goes through toVariant().toString(), so a
    // number and a string match alike.
    const QJsonObject params = QJsonDocument::fromJson(checkRequest.formValue("params")->toUtf8()).object();
    EXPECT_EQ(params.value("pushtoken"), "00112233445566778899aabbccddeeff");
    EXPECT_EQ(params.value("objid").toVariant().toString(), "10001");
    EXPECT_EQ(*server.requests()[login].formValue("password"), "secret1");

    // After a silent re-login no log-in screen is shown and the intro has gone.
    EXPECT_FALSE(loginShown());
    EXPECT_EQ(delegate->introView(), nullptr);
    EXPECT_EQ(active, 1);
}

TEST_F(StartupTest, StoredUserWithoutTokenIsNeitherCheckedNorLoggedInAgain)
{
    // A failed push registration leaves no device token, and with no token neither the check nor
    // the re-login runs.
    devices->push.setRegistrationError("push refused");
    storeUser();
    storeRememberedAccount();
    delegate->didFinishLaunchingWithOptions();
    settle();
    EXPECT_FALSE(saw("pushtoken/checktoken"));
    EXPECT_FALSE(saw("POST /1.0/customer/login"));
    EXPECT_TRUE(LMUserDetail::isLogin());
    EXPECT_FALSE(loginShown());
}

// A stored number whose password is lost: only the silent log-in the device check leads to turns into the
// log-in screen with the number; a start that sends no device check leaves the resident logged in.
TEST_F(StartupTest, LostStoredPasswordAsksForTheLoginOnlyWhereTheSilentLoginWouldRun)
{
    // Each run builds a new delegate and clears the recorded requests, so seen() holds only that
    // launch.
    for (const bool withToken : {true, false}) {
        SCOPED_TRACE(withToken ? "device token" : "no device token");
        storeUser();
        // The number is stored with an empty password.
        LocalData::updateNormalUserInfo("13800138000", QString());
        LocalData::updateFlagOfHistoryRecord();
        // The stored token is cleared, so only setToken gives this launch one.
        LocalData::updateDeviceToken(QString());
        if (withToken)
            setToken("00112233445566778899aabbccddeeff");
        else
            devices->push.setRegistrationError("push refused");
        delegate = std::make_unique<PVAppDelegate>(*devices);
        server.clearRequests();
        delegate->didFinishLaunchingWithOptions();
        settle();

        EXPECT_EQ(saw("pushtoken/checktoken"), withToken);
        EXPECT_FALSE(saw("POST /1.0/customer/login"));
        EXPECT_EQ(loginShown(), withToken);
        // With a token, the check leads to a re-login that cannot run, so the resident is logged
        // out. Without one the resident stays logged in.
        EXPECT_EQ(LMUserDetail::isLogin(), !withToken);
        if (withToken) {
            auto *navigation = qobject_cast<pf::NavigationController *>(
                delegate->tabBarViewController()->presentedViewController());
            // The log-in screen is handed the stored number.
            EXPECT_EQ(dynamic_cast<LoginStandIn *>(navigation->topViewController())->mobile, "13800138000");
        }
    }
}

TEST_F(StartupTest, DeviceCheckOutcomes)
{
    struct Case {
        server::ApiReply reply;
        QString shown; // empty: nothing
        bool loginScreen;
        bool silentLogin;
    };
    const std::vector<Case> cases = {
        {server::ApiReply::json({{"result", 0}, {"r", 1}}), "你的账号在另一台机器上登录，请重新登录", true,
         false},
        {server::ApiReply::json({{"result", 0}, {"r", 0}}), QString(), false, true},
        {server::ApiReply::failure(5, "服务器维护中"), "服务器维护中", false, false},
        {server::ApiReply::empty(503), "网络连接失败，请检查网络", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        storeUser();
        storeRememberedAccount();
        LocalData::updateDeviceToken("00112233445566778899aabbccddeeff");
        // The route matches on the module and func form values of the envelope.
        server.on("POST", kStartupEnvelope, {{"module", "pushtoken"}, {"func", "checktoken"}}, c.reply);
        delegate = std::make_unique<PVAppDelegate>(*devices);
        // The tab frame must exist before checkDevice, because a forced log-out presents the
        // log-in over it.
        delegate->setupTabBarController();
        server.clearRequests();
        delegate->checkDevice();
        settle();
        if (c.shown.isEmpty()) {
            EXPECT_EQ(hud(), nullptr);
        } else {
            ASSERT_NE(hud(), nullptr);
            EXPECT_EQ(hud()->text(), c.shown);
        }
        EXPECT_EQ(loginShown(), c.loginScreen);
        if (c.loginScreen) {
            EXPECT_TRUE(aboveTheLogin(hud())); // why the resident was logged out stays readable
        }
        EXPECT_EQ(LMUserDetail::isLogin(), !c.loginScreen);
        // Every outcome, the forced log-out included, keeps the stored password.
        EXPECT_EQ(LocalData::fetchNormalUserInfo().value_or(QJsonObject()).value("psw"), "secret1")
            << "a log-out the device check forces keeps the stored password";
        EXPECT_EQ(saw("POST /1.0/customer/login"), c.silentLogin);
    }
}

TEST_F(StartupTest, SilentLoginRefusedByTheServerAsksForTheLoginButANetworkFailureKeepsTheUser)
{
    for (const bool serverRefuses : {true, false}) {
        storeUser();
        storeRememberedAccount();
        server.on("POST", "/1.0/customer/login",
                  serverRefuses ? server::ApiReply::failure(2, "密码已修改") : server::ApiReply::empty(502));
        delegate = std::make_unique<PVAppDelegate>(*devices);
        delegate->setupTabBarController();
        delegate->checkUserInfo();
        // Waits until the outcome puts up its HUD.
        ASSERT_TRUE(testsupport::waitFor([&] { return hud() != nullptr; }));
        EXPECT_EQ(hud()->text(), serverRefuses ? "密码已修改" : "网络连接失败，请检查网络");
        EXPECT_EQ(loginShown(), serverRefuses);
        if (serverRefuses) {
            EXPECT_TRUE(aboveTheLogin(hud()));
        }
        EXPECT_EQ(LMUserDetail::isLogin(), !serverRefuses);
        EXPECT_EQ(LocalData::fetchNormalUserInfo().value_or(QJsonObject()).value("psw"), "secret1");
    }
}

TEST_F(StartupTest, ForcedLogOutInTheLaunchPushIsHonouredOnceTheTabFrameExists)
{
    storeUser();
    LocalData::updateFlagOfHistoryRecord();
    // The alert of the launch payload becomes the banner's title.
    const QJsonObject payload{{"aps", QJsonObject{{"alert", "请重新登录"}}}, {"m", "c6"}};
    delegate->didFinishLaunchingWithOptions(payload);
    // The payload logs the resident out and shows the log-in, and the banner lies above the log-in
    // so it can be read.
    EXPECT_TRUE(loginShown());
    EXPECT_FALSE(LMUserDetail::isLogin());
    ASSERT_NE(pf::NoticeBanner::current(delegate->window()), nullptr);
    EXPECT_EQ(pf::NoticeBanner::current(delegate->window())->title(), "请重新登录");
    EXPECT_TRUE(aboveTheLogin(pf::NoticeBanner::current(delegate->window())));
}

TEST_F(StartupTest, BackgroundPutsTheUnreadTotalOnTheIconAndTheLoginClearsTheCounters)
{
    delegate->applicationDidEnterBackground();
    // With no stored push cards the icon badge is 0.
    EXPECT_EQ(delegate->applicationIconBadgeNumber(), 0);

    PushItem card = PushItem::initWithDic(QJsonObject{{"c1", 2}, {"c5", 1}, {"c6", 1}, {"c15", 4}});
    card.cardid = "7";
    LocalizePush::shareLocalizePush().updatePushArray(QList<PushItem>{card});
    delegate->applicationDidEnterBackground();
    // Stored with card id 7, these counters give an icon badge of 4.
    EXPECT_EQ(delegate->applicationIconBadgeNumber(), 4);

    storeUser();
    delegate->setupTabBarController();
    // The log-in clears the stored push array and logs the user out.
    delegate->setupLogin();
    EXPECT_FALSE(LocalizePush::shareLocalizePush().getPushArray().has_value());
    EXPECT_FALSE(LMUserDetail::isLogin());
}

TEST_F(StartupTest, TheLoginReplacesAScreenPresentedBeforeIt)
{
    storeUser();
    delegate->setupTabBarController();
    // A QPointer, so the test can see that the screen is deleted once the log-in replaces it.
    QPointer<pf::ViewController> scanner = new pf::ViewController;
    delegate->tabBarViewController()->presentViewController(scanner, false);
    ASSERT_EQ(delegate->tabBarViewController()->presentedViewController(), scanner);

    EXPECT_TRUE(delegate->showLogin());
    // Runs the posted deferred deletes so the replaced screen is really gone before the QPointer
    // is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(loginShown());
    EXPECT_FALSE(scanner);
    EXPECT_FALSE(LMUserDetail::isLogin());

    // Asked again while it is shown, the same log-in screen stays.
    pf::ViewController *login = delegate->tabBarViewController()->presentedViewController();
    // Asking while the log-in is shown keeps the same presented screen.
    delegate->showLogin();
    EXPECT_EQ(delegate->tabBarViewController()->presentedViewController(), login);
}

TEST_F(StartupTest, LosingTheNetworkDropsANotice)
{
    delegate->monitorNetworkStatus();
    // Losing reachability drops the banner without further calls.
    devices->standInReachability()->setState(pf::Reachability::State::NotReachable);
    pf::NoticeBanner *banner = pf::NoticeBanner::current(delegate->window());
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->title(), "无网络连接，请检查网络");
}

} // namespace

#include "StartupTest.moc"
