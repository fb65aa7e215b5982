// The web engine as the program has it: a module of its own, loaded when the first view is made.
#include "platform/web/WebBackend.h"
#include "platform/web/WebSetup.h"
#include "platform/web/WebView.h"
#include "platform/webengine/QtWebBackend.h"
#include "tests/support/TestSupport.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace pf;

namespace {

// Each case starts without an engine and leaves the one linked into this binary installed again.
class WebEngineModule : public ::testing::Test {
protected:
    void SetUp() override { setWebBackendFactory(nullptr); }
    void TearDown() override
    {
        setWebBackendLoader(nullptr);
        setWebBackendFactory(&QtWebBackend::create);
    }
};

} // namespace

TEST_F(WebEngineModule, TheLoaderRunsOnceWhenTheFirstViewIsMadeAndWithoutAnEngineLoadsFail)
{
    int runs = 0;
    setWebBackendLoader([&] { ++runs; });
    EXPECT_EQ(runs, 0);
    WebView first;
    WebView second;
    EXPECT_EQ(runs, 1);

    int code = 0;
    QObject::connect(&first, &WebView::didFailLoad,
                     [&](WebView *, const WebError &error) { code = error.code; });
    first.loadUrl(QUrl(QStringLiteral("http://127.0.0.1:9/page")));
    EXPECT_EQ(code, 0); // reported after the call has returned, as a page's failure is
    ASSERT_TRUE(testsupport::waitFor([&] { return code != 0; }));
    EXPECT_EQ(code, WebView::kUnsupportedUrl);
    EXPECT_EQ(first.page(), nullptr);
    EXPECT_EQ(first.nativeView(), nullptr);
}

TEST_F(WebEngineModule, TheProgramsModuleLoadsAndShowsAPage)
{
    EXPECT_FALSE(loadWebEngineModule(QStringLiteral("/nonexistent/libhalvio_webengine.so")));
    ASSERT_TRUE(loadWebEngineModule(QStringLiteral(HALVIO_WEBENGINE_MODULE_PATH)));

    WebView view(QRectF(0, 0, 320, 480));
    bool finished = false;
    QObject::connect(&view, &WebView::didFinishLoad, [&](WebView *) { finished = true; });
    view.loadHtml(QStringLiteral("<title>From the module</title><p id='p'>shown</p>"));
    ASSERT_TRUE(testsupport::waitFor([&] { return finished; }, testsupport::kEngineWaitMs));
    EXPECT_EQ(view.title(), "From the module");
    EXPECT_EQ(view.evaluateJavaScriptAndWait(QStringLiteral("document.getElementById('p').textContent")),
              "shown");
}

TEST_F(WebEngineModule, AShownWindowStartsTheEngineOnceAfterItsFirstFrameWhenTheLoopIsIdle)
{
    // Counts the window's frames, so the loader can tell whether the first came before it.
    struct PaintCounter : QWidget {
        int frames = 0;
        void paintEvent(QPaintEvent *) override { ++frames; }
    } window;
    int framesBeforeStart = -1;
    int runs = 0;
    setWebBackendLoader([&] {
        ++runs;
        framesBeforeStart = window.frames;
    });
    window.resize(100, 100);
    window.show();
    startWebEngineWhenIdle(window.windowHandle());
    EXPECT_EQ(runs, 0);
    ASSERT_TRUE(testsupport::waitFor([&] { return runs > 0; }));
    EXPECT_GE(framesBeforeStart, 1);
    WebView view; // the first view finds the loader run
    EXPECT_EQ(runs, 1);
}
