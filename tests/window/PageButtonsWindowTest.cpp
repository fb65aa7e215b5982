// The pages beside the Tenpay gateway's that a resident sends from, the fee-offset plans' pay page and the
// repair partner's form, each in a web view in a window against the server program: a tap while the
// program is stopped brings no new page, and the page's button comes back on the window's pixels; once
// the program is started again, a quick double click on the same page sends one request, which pays the
// order or files the repair.
#include "platform/ui/TestDriver.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/web/WebSetup.h"
#include "platform/web/WebView.h"
#include "tests/server/ServerClient.h"
#include "tests/support/ServerProgram.h"
#include "tests/window/WebClicks.h"
#include "tests/window/WindowFixture.h"

#include <QRegularExpression>

namespace {

static testsupport::BeforeApplication preparePageButtonsEngine([] { pf::prepareWebEngine(); });

// The colour of the button each page sends from.
const QColor kButtonColour(0xFF, 0x66, 0x00);

struct SendingPage {
    const char *name;
    // The page's address for the sample resident, logged in on the program at `origin`.
    QString (*open)(const QString &origin);
    const char *fill;     // a script that fills the page in before it is sent; none when empty
    const char *button;   // the selector of the button it is sent with
    const char *request;  // the request the button sends, as the program prints it
    const char *answered; // what the page that request brings shows
};

void PrintTo(const SendingPage &page, std::ostream *out)
{
    *out << page.name;
}

class PageButtonsWindowTest : public testing::TestWithParam<SendingPage> {
protected:
    // Whether the window's pixels come to show the page's button in its own colour (`full`), or pale.
    bool buttonShown(const pf::WindowHost &host, pf::WebView *web, bool full)
    {
        const auto looks = [&](const QImage &image) {
            const int coloured =
                windowtest::countColour(image, windowtest::pixelRect(host, web), kButtonColour).inside;
            return full ? coloured > 500 : coloured == 0;
        };
        return looks(windowtest::waitForPixels(host, *clock, looks));
    }
    QString pageText(pf::WebView *web)
    {
        return web
            ->evaluateJavaScriptAndWait(QStringLiteral("document.body?document.body.innerText:''"),
                                        testsupport::timeLeftMs(testsupport::kEngineWaitMs))
            .value_or(QString());
    }
    // Clicks the page's `button` in `window` once nothing covers it.
    bool click(pf::Window &window, pf::WebView *web, const QString &button, int times = 1)
    {
        return windowtest::clickElement(
            pf::TestDriver(&window), [this] { clock->advance(0.25); }, web, button, times);
    }

    pf::ScopedVirtualScheduler clock;
    ServerProgram program;
};

TEST_P(PageButtonsWindowTest, AButtonThatMetAStoppedServerComesBackAndSendsOnce)
{
    SKIP_WITHOUT_WINDOW_DISPLAY();
    const QString origin = program.startWithStateOfItsOwn(servertest::kKey, servertest::kSecret);
    ASSERT_FALSE(origin.isEmpty()) << program.output().toStdString();
    ASSERT_EQ(servertest::sendSigned(pf::HttpMethod::Post, origin, "/1.0/customer/login",
                                     {{"username", "13800138000"}, {"password", "1"}})
                  .json.value("result")
                  .toInt(-1),
              0);
    const QString address = GetParam().open(origin);
    ASSERT_FALSE(address.isEmpty());

    pf::Window window;
    auto *root = new pf::ViewController;
    window.setRootViewController(root);
    auto *web = new pf::WebView(QRectF(0, 0, 320, 568));
    root->view()->addSubview(web);
    int loads = 0;
    int failures = 0;
    QObject::connect(web, &pf::WebView::didFinishLoad, web, [&] { ++loads; });
    QObject::connect(web, &pf::WebView::didFailLoad, web, [&] { ++failures; });
    web->loadUrl(QUrl(address));
    pf::WindowHost host(&window, 1);
    ASSERT_TRUE(windowtest::showHost(host));
    ASSERT_TRUE(testsupport::waitFor([&] { return loads == 1; }, testsupport::kEngineWaitMs));
    if (*GetParam().fill)
        web->evaluateJavaScriptAndWait(QString::fromUtf8(GetParam().fill),
                                       testsupport::timeLeftMs(testsupport::kEngineWaitMs));
    const QString button = QString::fromLatin1(GetParam().button);
    ASSERT_TRUE(windowtest::elementCentre(web, button));
    ASSERT_TRUE(buttonShown(host, web, true));

    program.stop();
    ASSERT_TRUE(click(window, web, button));
    EXPECT_TRUE(buttonShown(host, web, false)) << "the button is not pale once tapped";
    ASSERT_TRUE(testsupport::waitFor([&] { return failures > 0; }, testsupport::kEngineWaitMs));
    ASSERT_TRUE(buttonShown(host, web, true)) << "the button stays pale";

    // It prints each request from here on, for `requestLines`.
    ASSERT_EQ(program.startOver(ServerProgram::Stop::Term, {}, true), origin)
        << program.output().toStdString();
    ASSERT_TRUE(click(window, web, button, 2));
    EXPECT_TRUE(testsupport::waitFor([&] { return pageText(web).contains(GetParam().answered); },
                                     testsupport::kEngineWaitMs))
        << pageText(web).toStdString();
    const QStringList lines = program.requestLines();
    EXPECT_EQ(lines.filter(QRegularExpression(QString::fromLatin1(GetParam().request))).size(), 1)
        << lines.join('\n').toStdString();
}

const SendingPage kSendingPages[] = {
    {"plan_pay_page",
     [](const QString &origin) {
         return servertest::sendSigned(pf::HttpMethod::Post, origin, "/1.0/activity/orderCreate",
                                       {{"rate_id", "11"}, {"amount", "10000.00"}, {"skyvane_unit", "4005"}})
             .json.value("url")
             .toString();
     },
     "", "a.pay", "^GET /planpay/\\w+\\?action=pay ", "支付成功"},
    {"repair_partner_form",
     [](const QString &origin) {
         return servertest::sendSigned(pf::HttpMethod::Get, origin, "/1.0/eweixiu")
             .json.value("url")
             .toString();
     },
     "document.querySelector('input[value=\"2|水龙头\"]').checked=true", "button", "^POST /eweixiu/order ",
     "报修已提交"},
};

INSTANTIATE_TEST_SUITE_P(Pages, PageButtonsWindowTest, testing::ValuesIn(kSendingPages),
                         [](const testing::TestParamInfo<SendingPage> &info) { return info.param.name; });

} // namespace
