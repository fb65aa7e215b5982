/*
 * Drives WebView against pages served over real HTTP from this process, checking navigation
 * decisions, script results, history, load failures, placement of the native engine widget,
 * drawing without a desktop window, switching JavaScript off and forgetting stored web data.
 * PageServer hands out HTML registered by name on a loopback port chosen by the system. Recorder
 * subscribes to the view's load signals so a test can read them back in the order they came.
 * Because the engine reports asynchronously, each test acts on the view, then polls with
 * testsupport::waitFor, bounded by kEngineWaitMs, for the recorded effect before checking results.
 */
#include "platform/web/WebView.h"

#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowHost.h"
#include "platform/web/WebBackend.h"
#include "platform/web/WebSetup.h"
#include "platform/webengine/WebPage.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QTcpServer>
#include <gtest/gtest.h>

using namespace pf;

// The engine is set up through testsupport::BeforeApplication at static initialisation, so it is
// prepared before any test in this file builds a view.
static testsupport::BeforeApplication prepare([] { prepareWebEngine(); });

namespace {

// Pages served over real HTTP from this process.
class PageServer {
public:
    // Listening on port 0 lets the system pick a free port; QHttpServer::listen returns it, and
    // url() builds addresses from it.
    PageServer()
    {
        // The route takes one path segment as the page name, so url("photo") requests /photo and
        // looks up m_pages["photo"].
        m_server.route("/<arg>", [this](const QString &name) {
            const QByteArray page = m_pages.value(name);
            // QHash::value gives a null QByteArray for an unknown name, which becomes a 404 page
            // titled "missing"; a page registered with empty but non-null content is still served
            // with status 200.
            if (page.isNull())
                return QHttpServerResponse("text/html", "<title>missing</title>",
                                           QHttpServerResponse::StatusCode::NotFound);
            return QHttpServerResponse("text/html; charset=utf-8", page);
        });
        m_port = m_server.listen(QHostAddress::LocalHost, 0);
    }
    void add(const QString &name, const QByteArray &html) { m_pages.insert(name, html); }
    QUrl url(const QString &name) const
    {
        // Uses the numeric loopback host that listen() bound to, and tests compare view.url() with
        // this value, so this form must match what the engine reports back.
        return QUrl(QStringLiteral("http://127.0.0.1:%1/%2").arg(m_port).arg(name));
    }

private:
    QHttpServer m_server;
    QHash<QString, QByteArray> m_pages;
    int m_port = 0;
};

// Everything the view reports, in order.
struct Recorder {
    // Each signal appends a short tag to events; failures also keep the full WebError, and
    // progress keeps every (done, total) pair.
    explicit Recorder(WebView &view)
    {
        QObject::connect(&view, &WebView::didStartLoad, [this](WebView *) { events << "start"; });
        QObject::connect(&view, &WebView::didFinishLoad, [this](WebView *) {
            events << "finish";
            ++finished;
        });
        QObject::connect(&view, &WebView::didFailLoad, [this](WebView *, const WebError &error) {
            // The tag carries the error code, so a joined events list shows which failure
            // happened.
            events << QStringLiteral("fail %1").arg(error.code);
            errors << error;
        });
        QObject::connect(&view, &WebView::resourceProgress,
                         [this](WebView *, int done, int total) { progress << qMakePair(done, total); });
    }
    // finished is never reset, so callers pass the running total: the first load waits for 1, the
    // next for 2, and so on.
    bool waitFinished(int count)
    {
        return testsupport::waitFor([&] { return finished >= count; }, testsupport::kEngineWaitMs);
    }

    QStringList events;
    QList<WebError> errors;
    QList<QPair<int, int>> progress;
    int finished = 0;
};

} // namespace

TEST(WebView, GalleryNavigationIsInterceptedAndThePageGetsAScriptAnswer)
{
    PageServer server;
    server.add("photo", R"(<html><head><title>相册</title><script>
        var answers = [];
        function callBackJS(answer) { answers.push(answer.id + "=" + answer.url); }
        </script></head><body>
        <a id="ask" href="gallery:12">photo</a></body></html>)");

    WebView view(QRectF(0, 0, 320, 480));
    QObject screen;
    QList<WebView::NavigationRequest> asked;
    // The decision is asked for every navigation, the first load included; returning false refuses
    // it, so here gallery: addresses are refused and others go ahead.
    view.setDecision(&screen, [&](const WebView::NavigationRequest &request) {
        asked << request;
        return !request.url.startsWith(QLatin1String("gallery:"));
    });
    Recorder recorder(view);
    view.loadUrl(server.url("photo"));
    ASSERT_TRUE(recorder.waitFinished(1));
    EXPECT_EQ(view.title(), QStringLiteral("相册"));
    // The first request seen is the page load itself, before any script runs.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].url, server.url("photo").toString());

    // A script assigning location.href is reported with type LinkClicked.
    view.evaluateJavaScript("location.href = 'gallery:12'", nullptr, nullptr);
    ASSERT_TRUE(testsupport::waitFor([&] { return asked.size() == 2; }, testsupport::kEngineWaitMs));
    EXPECT_EQ(asked[1].url, QStringLiteral("gallery:12"));
    EXPECT_EQ(asked[1].type, WebView::NavigationType::LinkClicked);

    // Refused: the page stays, and answers the app's call.
    const auto answered = view.evaluateJavaScriptAndWait(
        R"(callBackJS({"id":"12","url":"http://img/1.jpg"}); answers.join(","))");
    // The refused navigation leaves the page loaded, so its script state survives and the last
    // expression's value comes back as text.
    ASSERT_TRUE(answered);
    EXPECT_EQ(*answered, QStringLiteral("12=http://img/1.jpg"));
    EXPECT_EQ(view.url(), server.url("photo"));
    // Still one finished load: the refused navigation started none.
    EXPECT_EQ(recorder.finished, 1);
}

TEST(WebView, ScriptResultsComeBackAsText)
{
    WebView view;
    Recorder recorder(view);
    view.loadHtml(QStringLiteral("<title>t</title><p>x</p>"));
    ASSERT_TRUE(recorder.waitFinished(1));
    // Each case pairs a script with the text its result turns into: strings, numbers and booleans
    // become their text, while undefined, null and objects become empty.
    const struct {
        const char *script;
        const char *text;
    } cases[] = {{"'abc'", "abc"},  {"1 + 2", "3"}, {"1.5", "1.5"},   {"true", "true"},
                 {"undefined", ""}, {"null", ""},   {"({a: 1})", ""}, {"document.title", "t"}};
    for (const auto &c : cases)
        EXPECT_EQ(view.evaluateJavaScriptAndWait(QString::fromLatin1(c.script)), QString::fromLatin1(c.text))
            << c.script;

    // A page without a title has none, not its address.
    view.loadHtml(QStringLiteral("<p>untitled</p>"), QUrl("http://127.0.0.1/untitled"));
    // The second loadHtml makes the second finished load in the running count.
    ASSERT_TRUE(recorder.waitFinished(2));
    EXPECT_EQ(view.title(), QString());

    // The callback is dropped when its context is gone first.
    bool called = false;
    {
        QObject context;
        // The context object is destroyed at the end of this block, before the engine can answer.
        view.evaluateJavaScript("'late'", &context, [&](const QString &) { called = true; });
    }
    // Waiting for a later evaluation gives the earlier answer time to come back, so called staying
    // false shows the callback was dropped with its context.
    ASSERT_TRUE(view.evaluateJavaScriptAndWait("0"));
    EXPECT_FALSE(called);
}

TEST(WebView, HistoryReloadAndProgress)
{
    PageServer server;
    server.add("one", "<title>One</title><a id='next' href='two'>two</a>");
    server.add("two", "<title>Two</title>");
    WebView view(QRectF(0, 0, 320, 480));
    Recorder recorder(view);

    view.loadUrl(server.url("one"));
    ASSERT_TRUE(recorder.waitFinished(1));
    EXPECT_FALSE(view.canGoBack());
    ASSERT_FALSE(recorder.progress.isEmpty());
    // The last progress report has done equal to total, for example (3, 3) for three resources,
    // matching the view's own counters.
    EXPECT_EQ(recorder.progress.last().first, recorder.progress.last().second);
    EXPECT_EQ(view.resourceCompletedCount(), view.resourceCount());
    // Zeroing the counters here means the positive count checked after the click belongs to the
    // second page alone.
    view.resetResourceCounts();

    // Clicking the link through script makes a real navigation, so back history appears.
    view.evaluateJavaScript("document.getElementById('next').click()", nullptr, nullptr);
    ASSERT_TRUE(recorder.waitFinished(2));
    EXPECT_EQ(view.title(), "Two");
    EXPECT_TRUE(view.canGoBack());
    EXPECT_GT(view.resourceCount(), 0);

    view.goBack();
    ASSERT_TRUE(recorder.waitFinished(3));
    EXPECT_EQ(view.url(), server.url("one"));
    EXPECT_TRUE(view.canGoForward());
    view.goForward();
    ASSERT_TRUE(recorder.waitFinished(4));
    EXPECT_EQ(view.title(), "Two");

    view.reload();
    ASSERT_TRUE(recorder.waitFinished(5));
    EXPECT_EQ(view.url(), server.url("two"));
    // Five loads, each started once: first page, click, back, forward and reload.
    EXPECT_EQ(recorder.events.count("start"), 5);
}

TEST(WebView, FailuresCarryAnErrorCodeAndACancelledLoadIsMinus999)
{
    WebView view;
    Recorder recorder(view);

    // Nothing listens on this port.
    QTcpServer probe;
    // Listening on port 0 and then closing yields a port that was just free, so connecting to it
    // is refused.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 closedPort = probe.serverPort();
    probe.close();
    view.loadUrl(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort)));
    ASSERT_TRUE(testsupport::waitFor([&] { return !recorder.errors.isEmpty(); }, testsupport::kEngineWaitMs));
    EXPECT_EQ(recorder.errors[0].code, WebView::kCannotConnect);
    // Said in the resident's words, and the engine shows no page of its own.
    EXPECT_EQ(recorder.errors[0].description.toStdString(), "未能连接到服务器。");
    const std::optional<QString> shown =
        view.evaluateJavaScriptAndWait(QStringLiteral("document.documentElement.outerHTML"));
    ASSERT_TRUE(shown.has_value());
    EXPECT_FALSE(shown->contains("ERR_CONNECTION_REFUSED")) << shown->toStdString();

    // A server that takes connections and never answers: the load stays open until stopped or replaced.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    // The listening socket lets the system accept the connection, but nothing reads or replies, so
    // the load does not finish on its own.
    const QUrl hanging(QStringLiteral("http://127.0.0.1:%1/").arg(silent.serverPort()));
    PageServer server;
    server.add("next", "<title>next</title>");

    recorder.errors.clear();
    recorder.events.clear();
    view.loadUrl(hanging);
    // Waiting for the start event makes stopLoading cancel a load already under way rather than
    // one not yet begun.
    ASSERT_TRUE(
        testsupport::waitFor([&] { return recorder.events.contains("start"); }, testsupport::kEngineWaitMs));
    // Stopping the open load reports it as a failure with code kCancelled.
    view.stopLoading();
    ASSERT_TRUE(testsupport::waitFor([&] { return !recorder.errors.isEmpty(); }, testsupport::kEngineWaitMs));
    EXPECT_EQ(recorder.errors[0].code, WebView::kCancelled);

    // Replaced by another navigation: the first fails as cancelled, the second finishes.
    recorder.errors.clear();
    recorder.events.clear();
    view.loadUrl(hanging);
    ASSERT_TRUE(
        testsupport::waitFor([&] { return recorder.events.contains("start"); }, testsupport::kEngineWaitMs));
    view.loadUrl(server.url("next"));
    ASSERT_TRUE(recorder.waitFinished(1));
    // Exactly one error, from the replaced load, while the replacement finishes; the events are
    // printed if the count differs.
    ASSERT_EQ(recorder.errors.size(), 1) << recorder.events.join(",").toStdString();
    EXPECT_EQ(recorder.errors[0].code, WebView::kCancelled);
    EXPECT_EQ(view.title(), "next");
}

TEST(WebView, DecisionIsDroppedWithItsContext)
{
    PageServer server;
    server.add("page", "<title>page</title>");
    WebView view;
    Recorder recorder(view);
    int asked = 0;
    {
        QObject screen;
        // screen is destroyed at the end of this block and takes the decision with it, so the load
        // below goes ahead without asking and asked stays 0.
        view.setDecision(&screen, [&](const WebView::NavigationRequest &) {
            ++asked;
            return false;
        });
    }
    view.loadUrl(server.url("page"));
    ASSERT_TRUE(recorder.waitFinished(1));
    EXPECT_EQ(asked, 0);
}

TEST(WebView, ShownByANativeWidgetOverItsFrameInAHostWindow)
{
    Window window(QRectF(0, 0, 320, 568));
    auto *web = new WebView(QRectF(0, 64, 320, 400));
    window.addSubview(web);
    EXPECT_EQ(web->nativeView(), nullptr); // not on the desktop yet: the page works unshown

    WindowHost host(&window);
    host.show();
    // The widget is made only once the host window is shown and syncNativeView runs.
    web->syncNativeView();
    ASSERT_NE(web->nativeView(), nullptr);
    const qreal scale = host.transform().m11();
    // The native geometry is the frame in window points times the host scale; at scale 2 the frame
    // (0, 64, 320, 400) becomes (0, 128, 640, 800).
    EXPECT_EQ(web->nativeView()->geometry(),
              QRect(0, qRound(64 * scale), qRound(320 * scale), qRound(400 * scale)));
    EXPECT_TRUE(web->nativeView()->isVisible());
    // The widget displays the view's own page object, not a second page.
    EXPECT_EQ(web->nativeView()->page(), web->page());

    // Moving the frame updates the widget at once, without another syncNativeView.
    web->setFrame(QRectF(0, 44, 320, 300));
    EXPECT_EQ(web->nativeView()->geometry().top(), qRound(44 * scale));

    // Visibility, unlike the frame, reaches the widget only through syncNativeView.
    web->setHidden(true);
    web->syncNativeView();
    EXPECT_FALSE(web->nativeView()->isVisible());
}

TEST(WebView, TheNativeWidgetFollowsMovesOfTheScreenAndListAroundTheView)
{
    Window window(QRectF(0, 0, 320, 568));
    auto *screen = new View(QRectF(320, 0, 320, 568)); // a pushed screen, still off to the right
    window.addSubview(screen);
    auto *list = new ScrollView(QRectF(0, 64, 320, 504));
    list->setContentSize(QSizeF(320, 1000));
    screen->addSubview(list);
    auto *web = new WebView(QRectF(0, 100, 320, 200));
    list->addSubview(web);
    WindowHost host(&window);
    host.show();
    web->syncNativeView();
    ASSERT_NE(web->nativeView(), nullptr);
    const qreal scale = host.transform().m11();

    // The screen slides in, then the list scrolls: the view's own frame never changes.
    screen->setFrame(QRectF(0, 0, 320, 568));
    // The widget follows moves of its ancestors through queued updates, hence processEvents before
    // its geometry is read.
    QCoreApplication::processEvents();
    // The web view sits at y 100 in the list, which sits at y 64 on the screen, so once the screen
    // is at x 0 the widget's top is at 164 points.
    EXPECT_EQ(web->nativeView()->geometry().topLeft(), QPoint(0, qRound(164 * scale)));
    // Scrolling the content by 50 points moves the widget up to 164 - 50 = 114 points.
    list->setContentOffset(QPointF(0, 50));
    QCoreApplication::processEvents();
    EXPECT_EQ(web->nativeView()->geometry().topLeft(), QPoint(0, qRound(114 * scale)));
}

TEST(WebView, DrawsItsPageWithoutADesktopWindowOnlyWhenAsked)
{
    PageServer server;
    server.add("green", "<html><body style='margin:0;background:#00ff00'></body></html>");
    Window window(QRectF(0, 0, 320, 568));
    auto *web = new WebView(QRectF(20, 20, 100, 100));
    window.addSubview(web);
    Recorder recorder(*web);
    web->loadUrl(server.url("green"));
    ASSERT_TRUE(recorder.waitFinished(1));
    // Renders the view tree offscreen at scale 1 and samples (50, 50), the middle of the 100 by
    // 100 frame.
    const auto centre = [&] { return ViewRenderer::render(web, 1).pixelColor(50, 50); };
    EXPECT_NE(centre(), QColor(0, 255, 0)) << "no engine widget is made unasked";

    // The setting is static and shared by every view, so it is switched off again at the end to
    // keep it from reaching later tests.
    WebView::setDrawsWithoutDesktopWindow(true);
    // syncNativeView makes the engine widget now that drawing without a desktop window is allowed.
    web->syncNativeView();
    EXPECT_TRUE(
        testsupport::waitFor([&] { return centre() == QColor(0, 255, 0); }, testsupport::kEngineWaitMs));
    WebView::setDrawsWithoutDesktopWindow(false);
}

TEST(WebView, WithJavaScriptOffThePagesScriptsDoNotRun)
{
    WebView view;
    Recorder recorder(view);
    // Scripts are enabled by default.
    EXPECT_TRUE(view.isJavaScriptEnabled());
    const QString page =
        QStringLiteral("<title>before</title><p>店铺介绍</p><script>document.title = 'ran';</script>");
    view.loadHtml(page);
    ASSERT_TRUE(recorder.waitFinished(1));
    EXPECT_EQ(view.title(), "ran");

    // Loaded again after switching scripts off, the same page keeps its markup title because the
    // inline script no longer runs.
    view.setJavaScriptEnabled(false);
    EXPECT_FALSE(view.isJavaScriptEnabled());
    view.loadHtml(page);
    ASSERT_TRUE(recorder.waitFinished(2));
    EXPECT_EQ(view.title(), "before");
}

TEST(WebView, PagesMadeAfterTheResidentLeftFindNoneOfHisCookiesOrStorage)
{
    PageServer server;
    server.add("account", "<title>account</title><p>x</p>");
    // Reads the cookie and the stored value joined by '|', giving "|" when both are empty.
    const QString read = QStringLiteral("document.cookie + '|' + (localStorage.getItem('who') || '')");
    // What a new page of the same origin finds.
    const auto found = [&] {
        // Builds a fresh view on each call, loads the same origin and returns what the script
        // reads, or "no answer" when no result comes back.
        WebView view;
        Recorder recorder(view);
        view.loadUrl(server.url("account"));
        EXPECT_TRUE(recorder.waitFinished(1));
        return view.evaluateJavaScriptAndWait(read).value_or(QStringLiteral("no answer"));
    };

    WebView his;
    Recorder recorder(his);
    his.loadUrl(server.url("account"));
    ASSERT_TRUE(recorder.waitFinished(1));
    ASSERT_EQ(his.evaluateJavaScriptAndWait(
                  "document.cookie = 'who=zhang; max-age=3600'; localStorage.setItem('who', 'zhang'); 'set'"),
              QStringLiteral("set"));
    // A second page of the same origin sees the cookie and storage set by the first.
    EXPECT_EQ(found(), QStringLiteral("who=zhang|zhang"));

    // After forgetWebData, a new page finds both empty.
    forgetWebData();
    EXPECT_EQ(found(), QStringLiteral("|"));
    // A page still open keeps working until it goes.
    EXPECT_EQ(his.evaluateJavaScriptAndWait("1 + 1"), QStringLiteral("2"));
}
