// Payments through the Tenpay gateway as a resident makes them: the built halvio-server program runs as a
// process of its own with its state in a temporary file, the app runs in its window on the real clock
// (real slides, fades and HUDs), and every screen is reached by taps from the home screen. The gateway's
// page is looked at on the window's pixels before its link is clicked, and every road ends with the
// resident told how it went and no spinner left turning.
#include "app/bills/ElectricityMainViewController.h"
#include "app/bills/IBuyElecNowViewController.h"
#include "app/bills/PowerCardCell.h"
#include "app/cashier/banks/MobileBankViewController.h"
#include "app/cashier/result/PaySucceViewController.h"
#include "app/cashier/result/PaySuccessViewController.h"
#include "app/cashier/road/ConfirmPayViewController.h"
#include "app/cashier/road/PropertyConfirmationViewController.h"
#include "app/common/AppEnvironment.h"
#include "app/common/LMUserDetail.h"
#include "app/common/LocalData.h"
#include "app/common/SharedDataModel.h"
#include "app/feeoffset/EPropertyViewController.h"
#include "app/program/AppConfig.h"
#include "app/program/HalvioApp.h"
#include "app/propertyfee/OrderSureViewController.h"
#include "app/propertyfee/PropertyManagementFeeViewController.h"
#include "app/shell/PVAppDelegate.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "app/webcontainer/TenWebPayViewController.h"
#include "platform/foundation/CredentialStore.h"
#include "platform/foundation/DiskCache.h"
#include "platform/foundation/SettingsStore.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "platform/web/WebSetup.h"
#include "platform/web/WebView.h"
#include "server/PaymentRoutes.h"
#include "tests/app/PayPages.h"
#include "tests/support/ClearTap.h"
#include "tests/support/ServerProgram.h"
#include "tests/window/WebClicks.h"
#include "tests/window/WindowFixture.h"

#include <QDir>
#include <QJsonObject>
#include <QPointer>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

static testsupport::BeforeApplication prepareTenpayRoadEngine([] { pf::prepareWebEngine(); });

const QString kRoadKey = QStringLiteral("123456");
const QString kRoadSecret = QStringLiteral("abcdEFGH12345678");
// The gateway page's "确认支付" button.
const QColor kPayButtonColour(0xFF, 0x66, 0x00);

class TenpayRoadWindowTest : public testing::Test {
protected:
    TenpayRoadWindowTest()
    {
        pf::SettingsStore::setStandard(&settings);
        pf::CredentialStore::setShared(&credentials);
        QDir cacheFolder(pf::DiskCache::shared().folder());
        for (const QString &name : cacheFolder.entryList(QDir::Files))
            cacheFolder.remove(name);
    }
    ~TenpayRoadWindowTest() override
    {
        pf::SettingsStore::setStandard(nullptr);
        pf::CredentialStore::setShared(nullptr);
    }

    void SetUp() override
    {
        if (!windowtest::hasDisplay())
            return;
        origin = server.startWithStateOfItsOwn(kRoadKey, kRoadSecret);
        ASSERT_FALSE(origin.isEmpty()) << server.output().toStdString();
    }
    void TearDown() override
    {
        host.reset();
        app.reset();
        SharedDataModel::sharedInstance().typeWY = QString();
        server.stop();
    }

    // Starts the app against the server as the demo starts it, `settings` stored as deployment values,
    // logs the sample resident in (the intro was seen on an earlier start) and shows the window.
    void startLoggedIn(const QJsonObject &settings = {})
    {
        AppConfig config;
        config.server = origin;
        config.apiKey = kRoadKey;
        config.apiSecret = kRoadSecret;
        config.settings = settings;
        config.apply();
        LocalData::updateFlagOfHistoryRecord();
        app = std::make_unique<HalvioApp>(config, false);
        app->launch();
        host = std::make_unique<pf::WindowHost>(
            app->delegate().window(),
            pf::WindowHost::fittedScale(pf::Screen::bounds().height(), windowtest::kDisplayHeight, 40));
        ASSERT_TRUE(windowtest::showHost(*host));

        ASSERT_TRUE(waitUntil([&] { return driver().findAll<pf::TextField>().size() >= 2; }));
        const auto fields = driver().findAll<pf::TextField>();
        fields[0]->setText(QString());
        fields[1]->setText(QString());
        ASSERT_TRUE(driver().typeText(fields[0], "13800138000"));
        ASSERT_TRUE(driver().typeText(fields[1], "demo1234"));
        app->delegate().window()->endEditing(true);
        ASSERT_TRUE(tapText("登录"));
        ASSERT_TRUE(
            waitUntil([&] { return LMUserDetail::isLogin() && !frame()->presentedViewController(); }));
    }

    pf::TestDriver driver() const { return pf::TestDriver(app->delegate().window()); }
    PVTabBarViewController *frame() const { return app->delegate().tabBarViewController(); }
    pf::Window *window() const { return app->delegate().window(); }

    // Runs the event loop on the real clock until `done` holds (the app's slides and fades take their
    // real time).
    static bool waitUntil(const std::function<bool()> &done, int timeoutMs = 30000)
    {
        return testsupport::waitFor(done, timeoutMs);
    }
    // Taps `view` (found anew each time) once it shows and nothing covers it (see `tapWhenClear`).
    bool tapWhenStill(const std::function<pf::View *()> &find,
                      const QString &what = QStringLiteral("the button"))
    {
        return testsupport::tapWhenClear(
            driver(), [] {}, find, what);
    }
    bool tapText(const QString &text)
    {
        return tapWhenStill([&] { return driver().findByText(text); }, u'"' + text + u'"');
    }
    // The list row, or the home grid's item, showing `text`, inside `within` when given.
    bool tapRow(const QString &text, const std::function<pf::View *()> &within = {})
    {
        return tapWhenStill(
            [&]() -> pf::View * {
                pf::View *inside = within ? within() : nullptr;
                if (within && !inside)
                    return nullptr;
                for (pf::View *view : driver().findAllByText(text)) {
                    if (inside && !view->isDescendantOf(inside))
                        continue;
                    for (pf::View *cell = view; cell; cell = cell->superview()) {
                        if (dynamic_cast<pf::TableViewCell *>(cell) ||
                            dynamic_cast<pf::CollectionViewCell *>(cell))
                            return cell;
                    }
                }
                return nullptr;
            },
            QStringLiteral("the row \"%1\"").arg(text));
    }
    // The screen of type T once it is on top of the screens shown, its slide over.
    template <class T> T *waitForScreen()
    {
        T *found = nullptr;
        waitUntil([&] {
            found = nullptr;
            for (pf::NavigationController *stack : stacks()) {
                if (auto *top = dynamic_cast<T *>(stack->topViewController()))
                    found = top;
            }
            return found && found->view()->isVisibleOnScreen() && !window()->touchesHeld();
        });
        return found;
    }
    // Every navigation stack: the tabs' and those presented by any screen on them, nested.
    std::vector<pf::NavigationController *> stacks() const
    {
        std::vector<pf::NavigationController *> all;
        std::function<void(pf::ViewController *)> collect = [&](pf::ViewController *screen) {
            if (!screen)
                return;
            if (auto *stack = qobject_cast<pf::NavigationController *>(screen)) {
                all.push_back(stack);
                for (pf::ViewController *child : stack->viewControllers())
                    collect(child);
            }
            collect(screen->presentedViewController());
        };
        collect(frame()->presentedViewController());
        for (pf::NavigationController *stack : frame()->navigationControllers())
            collect(stack);
        return all;
    }
    pf::Button *buttonTagged(pf::ViewController *screen, int tag) const
    {
        for (pf::Button *button : driver().findAll<pf::Button>()) {
            if (button->tag() == tag && button->isDescendantOf(screen->view()))
                return button;
        }
        return nullptr;
    }

    // Says where a road stopped.
    static bool step(bool done, const char *what)
    {
        if (!done)
            ADD_FAILURE() << "the road stops at " << what;
        return done;
    }

    // 首页 → E缴费 → 缴往期物业费 → 立即缴费 → 2014-03 ticked → `channel` → 付款: the order's cashier.
    PropertyConfirmationViewController *propertyFeeCashier(const QString &channel)
    {
        if (!step(tapRow("E缴费"), "E缴费"))
            return nullptr;
        QPointer<EPropertyViewController> hub = waitForScreen<EPropertyViewController>();
        if (!step(hub && tapWhenStill([&] { return buttonTagged(hub, 1); }), "缴往期物业费"))
            return nullptr;
        QPointer<PropertyManagementFeeViewController> fees =
            waitForScreen<PropertyManagementFeeViewController>();
        if (!step(fees && tapWhenStill([&] { return buttonTagged(fees, 102); }), "立即缴费"))
            return nullptr;
        QPointer<OrderSureViewController> order = waitForScreen<OrderSureViewController>();
        if (!step(order && waitUntil([&] { return order->panel() != nullptr; }), "订单确认"))
            return nullptr;
        if (!step(tapRow("2014-03", [&] { return order->billTable(); }), "2014-03"))
            return nullptr;
        order->scrollView()->setContentOffset(order->scrollView()->maximumContentOffset());
        if (!step(
                tapRow(channel,
                       [&]() -> pf::View * { return order->panel() ? order->panel()->payTable() : nullptr; }),
                "the channel"))
            return nullptr;
        order->scrollView()->setContentOffset(order->scrollView()->maximumContentOffset());
        if (!step(tapWhenStill([&] { return order->panel() ? order->panel()->btnPay() : nullptr; }), "付款"))
            return nullptr;
        QPointer<PropertyConfirmationViewController> cashier =
            waitForScreen<PropertyConfirmationViewController>();
        return step(cashier && waitUntil([&] { return cashier->payButton() != nullptr; }), "the cashier")
                   ? cashier
                   : nullptr;
    }
    // 首页 → 商铺买电 → 立即买电 → 10元 → 手机银行 → 支付 → 确认支付: the bank chooser.
    MobileBankViewController *electricityBankChooser()
    {
        if (!step(tapRow("商铺买电"), "商铺买电"))
            return nullptr;
        QPointer<ElectricityMainViewController> cards = waitForScreen<ElectricityMainViewController>();
        if (!step(cards && tapWhenStill([&]() -> pf::View * {
                      PowerCardCell *cell = driver().find<PowerCardCell>();
                      return cell ? cell->actionButton(PowerCardCell::Action::Buy) : nullptr;
                  }),
                  "立即买电"))
            return nullptr;
        QPointer<IBuyElecNowViewController> purchase = waitForScreen<IBuyElecNowViewController>();
        if (!step(purchase && waitUntil([&] { return purchase->panel() != nullptr; }), "the purchase"))
            return nullptr;
        if (!step(tapWhenStill([&]() -> pf::View * {
                      for (pf::Button *button : driver().findAll<pf::Button>()) {
                          if (button->tag() == IBuyElecNowViewController::kAmountRowTag &&
                              button->isDescendantOf(purchase->scrollView()))
                              return button;
                      }
                      return nullptr;
                  }),
                  "the amount row"))
            return nullptr;
        if (!step(tapRow("10元", [&]() -> pf::View * { return purchase->popup(); }), "10元"))
            return nullptr;
        purchase->scrollView()->setContentOffset(purchase->scrollView()->maximumContentOffset());
        if (!step(tapRow("手机银行直连支付",
                         [&]() -> pf::View * {
                             return purchase->panel() ? purchase->panel()->payTable() : nullptr;
                         }),
                  "手机银行"))
            return nullptr;
        purchase->scrollView()->setContentOffset(purchase->scrollView()->maximumContentOffset());
        if (!step(tapWhenStill([&] { return purchase->panel() ? purchase->panel()->btnPay() : nullptr; }),
                  "支付"))
            return nullptr;
        QPointer<ConfirmPayViewController> cashier = waitForScreen<ConfirmPayViewController>();
        if (!step(cashier && tapWhenStill([&] { return cashier->payButton(); }), "确认支付"))
            return nullptr;
        QPointer<MobileBankViewController> chooser = waitForScreen<MobileBankViewController>();
        return step(chooser != nullptr, "the bank chooser") ? chooser : nullptr;
    }

    // The gateway's page of the property fees' quick pay, from the log-in on; null when a step failed.
    TenWebPayViewController *quickPayGatewayShown()
    {
        startLoggedIn();
        if (HasFatalFailure())
            return nullptr;
        PropertyConfirmationViewController *cashier =
            propertyFeeCashier("财付通快捷支付，支持储蓄卡和信用卡");
        if (!cashier || !tapWhenStill([&] { return cashier->payButton(); }))
            return nullptr;
        return gatewayShown();
    }

    // The gateway's page once the window shows it in the page screen's web view: the page's own pay
    // button on the window's pixels, no spinner.
    TenWebPayViewController *gatewayShown()
    {
        QPointer<TenWebPayViewController> page = waitForScreen<TenWebPayViewController>();
        if (!page)
            return nullptr;
        pf::WebView *web = page->myWebView();
        // Loaded first: the window's pixels may lag behind the scene on a busy machine.
        if (!step(testsupport::waitFor([&] { return !web->isLoading() && web->url().isValid(); },
                                       testsupport::kEngineWaitMs),
                  "the gateway page's load"))
            return nullptr;
        QImage image;
        const bool shown =
            testsupport::waitFor([&] { return payButtonShown(web, image); }, testsupport::kEngineWaitMs);
        QDir().mkpath(HALVIO_APP_SCREENS_DIR);
        image.save(QStringLiteral(HALVIO_APP_SCREENS_DIR "/window-tenpay-road-%1.png").arg(page->TenType));
        EXPECT_TRUE(shown) << "the gateway page is not seen in the window: "
                           << web->url().toString().toStdString();
        EXPECT_FALSE(page->activityIndicatorView()->isAnimating());
        return shown ? page : nullptr;
    }
    // Whether the window's pixels show the gateway page's pay button in `web` in its own colour, not pale
    // as while a tap of the page's is on its way; `image` is the picture looked at.
    bool payButtonShown(pf::WebView *web, QImage &image) const
    {
        image = windowtest::grabHost(*host);
        return windowtest::countColour(image, windowtest::pixelRect(*host, web), kPayButtonColour).inside >
               500;
    }
    // Clicks the gateway page's link `selector` where the window shows it, as the resident's pointer.
    bool clickLink(TenWebPayViewController *page, const QString &selector)
    {
        return windowtest::clickElement(
            driver(), [] {}, page->myWebView(), selector);
    }
    // Clicks the link twice where the window shows it, as a quick double click: the second click comes
    // before the first one's page.
    bool doubleClickLink(TenWebPayViewController *page, const QString &selector)
    {
        return windowtest::clickElement(
            driver(), [] {}, page->myWebView(), selector, 2);
    }
    // The message the resident is left with: an alert's, or the result page's first row.
    QString messageShown(TenWebPayViewController *page)
    {
        QString message;
        waitUntil([&] {
            if (auto *alert = driver().find<pf::AlertView>())
                message = alert->message();
            else if (auto *result = qobject_cast<PayResultViewController *>(
                         page && page->navigationController()
                             ? page->navigationController()->topViewController()
                             : nullptr))
                message = paypages::resultRows(driver(), result).value(0);
            return !message.isEmpty();
        });
        return message;
    }
    // Whether the spinners stop, as the result page's own load ends: none is left turning.
    bool spinnerStops()
    {
        return waitUntil([&] { return !spinnerTurning(); });
    }
    bool spinnerTurning() const
    {
        for (auto *indicator : driver().findAll<pf::ActivityIndicatorView>()) {
            if (indicator->isAnimating())
                return true;
        }
        const pf::ProgressHud *hud = pf::ProgressHud::current(window());
        return hud && !hud->isHidden() && hud->state() == pf::ProgressHud::State::Spinning;
    }

    pf::SettingsStore settings{testsupport::dataFolder() + QStringLiteral("/settings.cbor")};
    pf::CredentialStore credentials{[] {
        pf::CredentialStore::Options options;
        options.backend = pf::CredentialStore::Backend::File;
        options.filePath = testsupport::dataFolder() + QStringLiteral("/credentials");
        return options;
    }()};
    ServerProgram server;
    QString origin;
    std::unique_ptr<HalvioApp> app;
    std::unique_ptr<pf::WindowHost> host;
};

TEST_F(TenpayRoadWindowTest, PropertyFeeQuickPayShowsTheGatewayPageAndEndsOnTheResultPage)
{
    SKIP_WITHOUT_WINDOW_DISPLAY();
    QPointer<TenWebPayViewController> page = quickPayGatewayShown();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(driver().visibleTexts().contains("财付通快捷支付"));

    ASSERT_TRUE(clickLink(page, "a.pay"));
    QPointer<PaySucceViewController> result = waitForScreen<PaySucceViewController>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(paypages::resultRows(driver(), result).value(0), "订单缴费成功 !");
    EXPECT_TRUE(spinnerStops());
}

// The gateway's page left open while the server program is killed and started again on its files pays
// the order: the page's own link, clicked after the restart, ends on the result page.
TEST_F(TenpayRoadWindowTest, AGatewayPageLeftOpenAcrossARestartPays)
{
    SKIP_WITHOUT_WINDOW_DISPLAY();
    QPointer<TenWebPayViewController> page = quickPayGatewayShown();
    ASSERT_NE(page, nullptr);

    ASSERT_EQ(server.startOver(ServerProgram::Stop::Kill), origin) << server.output().toStdString();
    ASSERT_TRUE(clickLink(page, "a.pay"));
    QPointer<PaySucceViewController> result = waitForScreen<PaySucceViewController>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(paypages::resultRows(driver(), result).value(0), "订单缴费成功 !");
    EXPECT_TRUE(spinnerStops());
    QDir().mkpath(HALVIO_APP_SCREENS_DIR);
    windowtest::grabHost(*host).save(HALVIO_APP_SCREENS_DIR "/window-tenpay-road-after-restart.png");
}

// A pay tap on the gateway's page while the server program is stopped brings no new page: the app says
// the server cannot be reached and keeps the page, whose buttons come back. Once the program is started
// again, one tap on the same page pays the order, asking the gateway once.
TEST_F(TenpayRoadWindowTest, APayTapThatMetAStoppedServerPaysOnTheSamePageOnceItIsBack)
{
    SKIP_WITHOUT_WINDOW_DISPLAY();
    QPointer<TenWebPayViewController> page = quickPayGatewayShown();
    ASSERT_NE(page, nullptr);
    pf::WebView *web = page->myWebView();

    server.stop();
    ASSERT_TRUE(clickLink(page, "a.pay"));
    pf::AlertView *alert = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (alert = driver().find<pf::AlertView>()) != nullptr; }));
    EXPECT_EQ(alert->message(), "未能连接到服务器。");
    ASSERT_TRUE(tapText("确定"));
    ASSERT_TRUE(waitUntil([&] { return driver().find<pf::AlertView>() == nullptr; }));

    // It prints each request from here on, for `requestLines`.
    ASSERT_EQ(server.startOver(ServerProgram::Stop::Term, {}, true), origin) << server.output().toStdString();
    QImage image;
    const bool back =
        testsupport::waitFor([&] { return payButtonShown(web, image); }, testsupport::kEngineWaitMs);
    QDir().mkpath(HALVIO_APP_SCREENS_DIR);
    image.save(HALVIO_APP_SCREENS_DIR "/window-tenpay-road-buttons-back.png");
    ASSERT_TRUE(back) << "the pay button stays pale";
    EXPECT_FALSE(spinnerTurning());

    ASSERT_TRUE(clickLink(page, "a.pay"));
    QPointer<PaySucceViewController> result = waitForScreen<PaySucceViewController>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(paypages::resultRows(driver(), result).value(0), "订单缴费成功 !");
    EXPECT_TRUE(spinnerStops());
    const QStringList lines = server.requestLines();
    const QStringList payments =
        lines.filter(QStringLiteral("GET %1?").arg(server::PaymentRoutes::kGatewayPath))
            .filter(QStringLiteral("action=pay"));
    EXPECT_EQ(payments.size(), 1) << lines.join('\n').toStdString();
}

TEST_F(TenpayRoadWindowTest, ElectricityBankPayShowsTheGatewayPageAndEndsOnTheResultPage)
{
    SKIP_WITHOUT_WINDOW_DISPLAY();
    startLoggedIn();
    if (HasFatalFailure())
        return;
    QPointer<MobileBankViewController> chooser = electricityBankChooser();
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(tapWhenStill([&] { return chooser->btnXing(); }));
    ASSERT_TRUE(tapRow("中国银行（信用卡）", [&]() -> pf::View * { return chooser->myTableView(); }));
    QPointer<TenWebPayViewController> page = gatewayShown();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->payUrl.contains("bank_type=BOC")) << page->payUrl.toStdString();
    EXPECT_TRUE(driver().visibleTexts().contains("财付通银行直连"));

    ASSERT_TRUE(clickLink(page, "a.pay"));
    ASSERT_NE(waitForScreen<PaySuccessViewController>(), nullptr);
    EXPECT_TRUE(spinnerStops());
}

// A double click on the bank page's pay or fail link settles the order once and ends on the result page
// with how it went: the second click neither asks the gateway for a spent link nor leaves the resident
// on a page that says so.
struct DoubleClickRoad {
    const char *name;
    const char *link;
    const char *message; // the result page's first row
};

void PrintTo(const DoubleClickRoad &road, std::ostream *out)
{
    *out << road.name;
}

class TenpayDoubleClickWindowTest : public TenpayRoadWindowTest,
                                    public testing::WithParamInterface<DoubleClickRoad> {};

TEST_P(TenpayDoubleClickWindowTest, EndsOnTheResultPage)
{
    SKIP_WITHOUT_WINDOW_DISPLAY();
    startLoggedIn();
    if (HasFatalFailure())
        return;
    QPointer<MobileBankViewController> chooser = electricityBankChooser();
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(tapWhenStill([&] { return chooser->btnXing(); }));
    ASSERT_TRUE(tapRow("中国银行（信用卡）", [&]() -> pf::View * { return chooser->myTableView(); }));
    QPointer<TenWebPayViewController> page = gatewayShown();
    ASSERT_FALSE(page.isNull());

    ASSERT_TRUE(doubleClickLink(page, GetParam().link));
    QPointer<PaySuccessViewController> result = waitForScreen<PaySuccessViewController>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(paypages::resultRows(driver(), result).value(0), QString::fromUtf8(GetParam().message));
    EXPECT_TRUE(spinnerStops());
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(page->hasOpenedResult());
    const auto &stack = page->navigationController()->viewControllers();
    EXPECT_EQ(std::count_if(stack.begin(), stack.end(),
                            [](pf::ViewController *screen) {
                                return qobject_cast<PaySuccessViewController *>(screen) != nullptr;
                            }),
              1);
}

const DoubleClickRoad kDoubleClickRoads[] = {
    {"pay", "a.pay", "支付成功 !"},
    {"fail", "a.fail", "支付失败 !"},
};

INSTANTIATE_TEST_SUITE_P(Links, TenpayDoubleClickWindowTest, testing::ValuesIn(kDoubleClickRoads),
                         [](const testing::TestParamInfo<DoubleClickRoad> &info) { return info.param.name; });

// A port of this machine that refuses every connection for as long as it is held: bound, so that no other
// program can be given it (a server program another test starts beside this one asks for any free port),
// and never listening. A port only found free and let go again may be listened on by then.
class RefusingPort {
public:
    RefusingPort()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_socket >= 0 && ::bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
            ::getsockname(m_socket, reinterpret_cast<sockaddr *>(&address), &length) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~RefusingPort()
    {
        if (m_socket >= 0)
            ::close(m_socket);
    }
    RefusingPort(const RefusingPort &) = delete;
    RefusingPort &operator=(const RefusingPort &) = delete;

    // 0 when no port could be held.
    quint16 port() const { return m_port; }

private:
    int m_socket = -1;
    quint16 m_port = 0;
};

// A gateway that cannot be reached, and a payment the gateway refuses: the resident is told, and no
// spinner is left turning.
struct FailedGatewayRoad {
    const char *name;
    bool gatewayReachable;
    const char *message; // the start of the message left on screen
};

void PrintTo(const FailedGatewayRoad &road, std::ostream *out)
{
    *out << road.name;
}

class TenpayFailureWindowTest : public TenpayRoadWindowTest,
                                public testing::WithParamInterface<FailedGatewayRoad> {};

TEST_P(TenpayFailureWindowTest, EndsWithAMessageAndNoSpinner)
{
    SKIP_WITHOUT_WINDOW_DISPLAY();
    QJsonObject settings;
    // Held to the test's end: the page's load is refused.
    RefusingPort closed;
    if (!GetParam().gatewayReachable) {
        ASSERT_NE(closed.port(), 0);
        settings.insert(AppEnvironment::kTenpayGatewayOriginKey,
                        QStringLiteral("http://127.0.0.1:%1").arg(closed.port()));
    }
    startLoggedIn(settings);
    if (HasFatalFailure())
        return;
    QPointer<PropertyConfirmationViewController> cashier =
        propertyFeeCashier("财付通快捷支付，支持储蓄卡和信用卡");
    ASSERT_NE(cashier, nullptr);
    ASSERT_TRUE(tapWhenStill([&] { return cashier->payButton(); }));
    TenWebPayViewController *page = nullptr;
    if (GetParam().gatewayReachable) {
        page = gatewayShown();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(clickLink(page, "a.fail"));
    } else {
        page = waitForScreen<TenWebPayViewController>();
        ASSERT_NE(page, nullptr);
    }
    const QString message = messageShown(page);
    EXPECT_FALSE(message.isEmpty());
    EXPECT_TRUE(message.startsWith(QString::fromUtf8(GetParam().message))) << message.toStdString();
    EXPECT_FALSE(spinnerTurning());
}

const FailedGatewayRoad kFailedGatewayRoads[] = {
    {"page_fails_to_load", false, ""},
    {"payment_refused", true, "订单缴费失败"},
};

INSTANTIATE_TEST_SUITE_P(Roads, TenpayFailureWindowTest, testing::ValuesIn(kFailedGatewayRoads),
                         [](const testing::TestParamInfo<FailedGatewayRoad> &info) {
                             return info.param.name;
                         });

} // namespace
