// The fee-offset plan's pay page in the in-app browser, in the app's window against the server program:
// once its "确认支付" met a stopped server, the page's place holds the words that load it again and no
// picture of the page whose buttons would look live; once the program is started again, the words bring
// the page back and its "确认支付" pays the order once.
#include "app/shell/ReloadButton.h"
#include "app/shell/WebPages.h"
#include "app/webcontainer/PVWebViewController.h"
#include "platform/web/WebSetup.h"
#include "platform/web/WebView.h"
#include "tests/server/ServerClient.h"
#include "tests/window/ResidentWindowFixture.h"
#include "tests/window/WebClicks.h"

#include <QPointer>
#include <QRegularExpression>

namespace {

static testsupport::BeforeApplication prepareFailedPayPageEngine([] { pf::prepareWebEngine(); });

// The colour of the page's "确认支付".
const QColor kPayColour(0xFF, 0x66, 0x00);
// The colour of the words that load the page again.
const QColor kWordsColour(132, 132, 132);

class FailedPayPageWindowTest : public ResidentWindowFixture {
protected:
    int screenHeight() const override { return 568; }

    void beforeStart() override
    {
        ResidentWindowFixture::beforeStart();
        useServerProgram();
    }

    // The pay page of a new order of the sample resident's first plan, ordered with a pair of the test's
    // own so that the app's stays as it is.
    QString orderPage()
    {
        const servertest::Pair pair = servertest::exchangedPair(program.origin());
        if (servertest::logInTo(program.origin(), "13800138000", "1", pair).json.value("result").toInt(-1) !=
            0)
            return {};
        return servertest::sendSigned(pf::HttpMethod::Post, program.origin(), "/1.0/activity/orderCreate",
                                      {{"rate_id", "11"}, {"amount", "10000.00"}, {"skyvane_unit", "4005"}},
                                      pair)
            .json.value("url")
            .toString();
    }

    // How many pixels of the page's "确认支付" colour and of the words' colour the window shows in the
    // page's place.
    struct Look {
        int pay = 0;
        int words = 0;
    };
    Look look(const QImage &image, const PVWebViewController *page) const
    {
        const QRect place = windowtest::pixelRect(*host, page->webview());
        return {
            windowtest::countColour(image, place, kPayColour).inside,
            windowtest::countColour(image, windowtest::pixelRect(*host, page->reloadButton()), kWordsColour)
                .inside};
    }
    QImage waitForLook(const PVWebViewController *page, const std::function<bool(const Look &)> &done)
    {
        return windowtest::waitForPixels(*host, *clock,
                                         [&](const QImage &image) { return done(look(image, page)); });
    }
    QString pageText(pf::WebView *web)
    {
        return web
            ->evaluateJavaScriptAndWait(QStringLiteral("document.body?document.body.innerText:''"),
                                        testsupport::timeLeftMs(testsupport::kEngineWaitMs))
            .value_or(QString());
    }
    // Clicks the page's pay link once nothing of the app covers it.
    bool clickPay(pf::WebView *web)
    {
        return windowtest::clickElement(
            driver(), [this] { clock->advance(0.25); }, web, QStringLiteral("a.pay"));
    }
};

TEST_F(FailedPayPageWindowTest, APayThatMetAStoppedServerLeavesTheWordsInThePagesPlaceAndPaysOnceAfter)
{
    SKIP_WITHOUT_WINDOW_DISPLAY();
    showLoggedIn();
    if (HasFatalFailure())
        return;
    const QString address = orderPage();
    ASSERT_FALSE(address.isEmpty());
    // On a stack presented over the tabs, as the plan's pay step opens it.
    auto *stack = new pf::NavigationController(new pf::ViewController);
    stack->setNavigationBarHidden(true);
    frame()->presentViewController(stack, false);
    stack->pushViewController(webpages::browser(QString(), address).release(), true);
    QPointer<PVWebViewController> page = waitForTopOf<PVWebViewController>(stack);
    ASSERT_NE(page, nullptr);
    pf::WebView *web = page->webview();
    int loads = 0;
    int failures = 0;
    QObject::connect(web, &pf::WebView::didFinishLoad, web, [&] { ++loads; });
    QObject::connect(web, &pf::WebView::didFailLoad, web, [&](pf::WebView *, const pf::WebError &error) {
        failures += error.code != pf::WebView::kCancelled;
    });
    ASSERT_TRUE(waitUntil(
        [&] { return !web->isLoading() && windowtest::elementCentre(web, QStringLiteral("a.pay")); }));
    ASSERT_GT(look(waitForLook(page, [](const Look &shown) { return shown.pay > 500; }), page).pay, 500);

    stopServerProgram();
    ASSERT_TRUE(clickPay(web));
    ASSERT_TRUE(waitUntil([&] { return failures == 1; }));
    // Once the message has gone, the page's place shows the words and nothing of the page.
    waitUntil([&] { return pf::ProgressHud::current(app->delegate().window()) == nullptr; });
    settle();
    const QImage failed =
        waitForLook(page, [](const Look &shown) { return shown.pay == 0 && shown.words > 100; });
    keepPicture(failed, QStringLiteral("failed-pay-page"));
    EXPECT_EQ(look(failed, page).pay, 0) << "a picture of the page, its button looking live";
    EXPECT_GT(look(failed, page).words, 100) << "no words that load the page again";
    EXPECT_TRUE(driver().visibleTexts().contains(ReloadButton::kText));

    // It prints each request from here on, for `requestLines`.
    const QString origin = program.origin();
    ASSERT_EQ(program.startOver(ServerProgram::Stop::Term, {}, true), origin)
        << program.output().toStdString();
    // Counted from the load the words start; the first one may have ended before it was watched.
    loads = 0;
    ASSERT_TRUE(tapText(ReloadButton::kText));
    ASSERT_TRUE(waitUntil([&] { return loads == 1 && !web->isLoading(); }));
    const QImage back = waitForLook(page, [](const Look &shown) { return shown.pay > 500; });
    keepPicture(back, QStringLiteral("failed-pay-page-back"));
    EXPECT_GT(look(back, page).pay, 500) << "the page's button is not back";
    EXPECT_FALSE(driver().visibleTexts().contains(ReloadButton::kText));

    ASSERT_TRUE(clickPay(web));
    EXPECT_TRUE(waitUntil([&] { return pageText(web).contains(QStringLiteral("支付成功")); }))
        << pageText(web).toStdString();
    const QStringList lines = program.requestLines();
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^GET /planpay/\\w+\\?action=pay "))).size(), 1)
        << lines.join('\n').toStdString();
}

} // namespace
