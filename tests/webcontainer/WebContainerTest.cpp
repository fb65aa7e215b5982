/*
 * Checks the web container screen against two signed pages on the API server's origin; the first
 * page links to the second and embeds an image from it. Each test pushes a screen and counts ended
 * loads with a Loads watcher, and it moves to the next page by clicking the link through a script.
 * The title label, the back and close buttons, the progress bar, the refresh button and the reload
 * words after a failed load are then checked against the web view's state. A failure is made by
 * loading from a local port that a probe server held and then released.
 */
#include "app/shell/ReloadButton.h"
#include "app/shell/WebPages.h"
#include "app/views/ProgressBar.h"
#include "app/webcontainer/PVWebViewController.h"
#include "app/webcontainer/WebScreens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/WindowHost.h"
#include "platform/web/WebSetup.h"
#include "tests/webcontainer/WebFixture.h"

#include <QDir>
#include <QPainter>

// As in the payment tests, the engine is set up before the application object is made.
static testsupport::BeforeApplication prepareWebContainerEngine([] { pf::prepareWebEngine(); });

class WebContainer : public WebFixture {
protected:
    void SetUp() override
    {
        WebFixture::SetUp();
        // The second page is added first because the first page's image and link both embed its
        // signed address; the empty data: icon gives each page its own icon, so the engine fetches
        // none from the server.
        second = addPage("/pages/two", "<link rel='icon' href='data:,'><title>第二页</title><body "
                                       "style='background:#e8f0fa'><p>two</p></body>");
        first = addPage("/pages/one", "<html><head><meta charset='utf-8'><link rel='icon' href='data:,'>"
                                      "<title>社区公告</title></head>"
                                      "<body style='background:#e8f0fa; font-family: sans-serif'>"
                                      "<h2>社区公告</h2><p>本周六上午九点在小区广场举办邻里活动。</p>"
                                      "<img src='" +
                                          second.toUtf8() +
                                          "&img=1' width=1 height=1>"
                                          "<a id='next' href='" +
                                          second.toUtf8() + "'>下一页</a></body></html>");
    }

    PVWebViewController *push(PVWebViewController *screen)
    {
        navigation->pushViewController(screen, false);
        // Made after the push, so the count starts from this screen's first load.
        loads = std::make_unique<Loads>(screen->webview());
        return screen;
    }

    void next(PVWebViewController *screen, int loadsBefore)
    {
        // The click runs inside the page, so the page starts the navigation itself, as a tap on
        // the link would.
        run(screen->webview(), "document.getElementById('next').click()");
        ASSERT_TRUE(loads->waitFor(loadsBefore + 1));
    }

    QString first;
    QString second;
    std::unique_ptr<Loads> loads;
};

TEST_F(WebContainer, TitleComesFromTheFirstPageAndStays)
{
    PVWebViewController *screen = push(new PVWebViewController(first));
    // Empty until the first load ends; the title then comes from the document and is kept for
    // later pages.
    EXPECT_EQ(screen->title(), QString(""));
    ASSERT_TRUE(loads->waitFor(1));
    EXPECT_EQ(screen->lblTitle()->text(), QStringLiteral("社区公告"));
    EXPECT_EQ(screen->mytitle(), QStringLiteral("社区公告"));
    next(screen, 1);
    EXPECT_EQ(screen->webview()->title(), QStringLiteral("第二页"));
    EXPECT_EQ(screen->lblTitle()->text(), QStringLiteral("社区公告"));

    // A title from the opener is never replaced; openers below the container ask for it by name.
    registerWebScreens();
    auto *titled =
        dynamic_cast<PVWebViewController *>(webpages::browser(QStringLiteral("物业通知"), first).release());
    ASSERT_NE(titled, nullptr);
    push(titled);
    ASSERT_TRUE(loads->waitFor(1));
    EXPECT_EQ(titled->lblTitle()->text(), QStringLiteral("物业通知"));

    // The page as it shows in the container.
    save(screenWithPage(titled->webview()), "web-container-page.png");
}

TEST_F(WebContainer, BackWalksThePageHistoryThenLeavesAndCloseLeavesAtOnce)
{
    PVWebViewController *screen = push(new PVWebViewController(QStringLiteral("公告"), first));
    ASSERT_TRUE(loads->waitFor(1));
    // Close stays hidden while the history holds only the first page, and shows once a second page
    // has loaded.
    EXPECT_TRUE(screen->btnClose()->isHidden());

    next(screen, 1);
    EXPECT_FALSE(screen->btnClose()->isHidden());
    // With history to walk, back goes back one page (the third ended load) and keeps the screen on
    // a stack of two.
    ASSERT_TRUE(driver().tap(screen->btnBack()));
    ASSERT_TRUE(loads->waitFor(3));
    EXPECT_EQ(screen->webview()->url().path(), QStringLiteral("/pages/one"));
    EXPECT_FALSE(screen->btnClose()->isHidden()); // never hidden again
    EXPECT_EQ(navigation->viewControllers().size(), 2u);

    // With no history left, back pops the screen; the clock advance lets the pop finish.
    ASSERT_TRUE(driver().tap(screen->btnBack()));
    clock->advance(1);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);

    // Close leaves from any page of the history.
    screen = push(new PVWebViewController(QStringLiteral("公告"), first));
    ASSERT_TRUE(loads->waitFor(1));
    next(screen, 1);
    // Close pops straight from the second page without walking back.
    ASSERT_TRUE(driver().tapText(QStringLiteral("关闭")));
    clock->advance(1);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(WebContainer, ProgressFollowsTheResourcesAndRefreshReopensTheFirstPage)
{
    PVWebViewController *screen = push(new PVWebViewController(QStringLiteral("公告"), first));
    // The bar sits just under the 64-point top, spans the full 320 width and is kProgressHeight
    // high.
    ASSERT_EQ(screen->progress()->frame(), QRectF(0, 64, 320, PVWebViewController::kProgressHeight));
    // Each report, with the bar and the counters as the screen left them after hearing it.
    struct Report {
        int done, total;
        float bar;
        int countAfter, completedAfter;
    };
    QList<Report> reported;
    QObject context;
    QObject::connect(screen->webview(), &pf::WebView::resourceProgress, &context,
                     [&](pf::WebView *web, int done, int total) {
                         reported << Report{done, total, screen->progress()->progress(), web->resourceCount(),
                                            web->resourceCompletedCount()};
                     });
    // Every report must match its ratio, a finished page must have reset both counters to 0, and
    // the last report must be complete with the bar at 1.
    const auto check = [&] {
        ASSERT_FALSE(reported.isEmpty());
        for (const Report &r : reported) {
            EXPECT_FLOAT_EQ(r.bar, float(r.done) / float(r.total));
            if (r.done == r.total) { // counted from 0 again for the next page
                EXPECT_EQ(r.countAfter, 0);
                EXPECT_EQ(r.completedAfter, 0);
            }
        }
        EXPECT_EQ(reported.last().done, reported.last().total);
        EXPECT_FLOAT_EQ(screen->progress()->progress(), 1.0f);
    };
    ASSERT_TRUE(loads->waitFor(1));
    check();

    next(screen, 1);
    reported.clear();
    // Refresh from the second page loads the first page's address again, not the current one, and
    // ends with the page shown and the reload words hidden.
    ASSERT_TRUE(driver().tapText(QStringLiteral("刷新")));
    ASSERT_TRUE(loads->waitFor(3));
    EXPECT_EQ(screen->webview()->url().path(), QStringLiteral("/pages/one"));
    check();
    EXPECT_FALSE(screen->webview()->isHidden());
    EXPECT_TRUE(screen->control()->isHidden());
}

TEST_F(WebContainer, AFailedLoadLeavesInThePagesPlaceWordsThatLoadItAgain)
{
    // A port nothing listens on, until a server of pages starts there.
    quint16 port = 0;
    {
        // The probe takes a free port and releases it when it goes out of scope, leaving nothing
        // listening there.
        ForeignPages probe;
        port = quint16(probe.port());
    }
    ASSERT_NE(port, 0);
    PVWebViewController *screen = push(new PVWebViewController(
        QStringLiteral("社区公告"), QStringLiteral("http://127.0.0.1:%1/notice").arg(port)));
    // The failed load counts as ended, through didFailLoad.
    ASSERT_TRUE(loads->waitFor(1));
    clock->advance(1);
    EXPECT_TRUE(driver().visibleTexts().contains(ReloadButton::kText));
    // The page is not left under the words: its picture would look live and answer nothing.
    EXPECT_TRUE(screen->webview()->isHidden());

    // One tap (a second finds the words gone) loads the page again, and it shows.
    ForeignPages pages(port);
    ASSERT_EQ(pages.port(), port);
    pages.add("notice", "<meta charset='utf-8'><title>社区公告</title><p>周六停水</p>");
    // The first tap removes the words at once, so the second tap finds none; exactly two loads
    // end, so the tap started only one.
    ASSERT_TRUE(driver().tapText(ReloadButton::kText));
    EXPECT_FALSE(driver().tapText(ReloadButton::kText));
    ASSERT_TRUE(loads->waitFor(2));
    clock->advance(1);
    EXPECT_EQ(loads->ended, 2);
    EXPECT_EQ(run(screen->webview(), "document.body.innerText"), QStringLiteral("周六停水"));
    EXPECT_FALSE(driver().visibleTexts().contains(ReloadButton::kText));
    EXPECT_FALSE(screen->webview()->isHidden());
}

TEST_F(WebContainer, ALoadStartedAfterAFailureShowsThePageAgain)
{
    quint16 port = 0;
    {
        ForeignPages probe;
        port = quint16(probe.port());
    }
    ASSERT_NE(port, 0);
    PVWebViewController *screen = push(new PVWebViewController(QStringLiteral("公告"), first));
    ASSERT_TRUE(loads->waitFor(1));
    // The dead port makes this load fail, which hides the page and shows the reload words.
    run(screen->webview(), QStringLiteral("location.href='http://127.0.0.1:%1/gone'").arg(port));
    ASSERT_TRUE(loads->waitFor(2));
    clock->advance(1);
    EXPECT_TRUE(screen->webview()->isHidden());
    EXPECT_FALSE(screen->control()->isHidden());

    // Whatever starts the next load, the page's own script here, the page comes back with it and the
    // words go.
    run(screen->webview(), QStringLiteral("location.href='%1'").arg(second));
    // Ending the third load shows the page from the second address and hides the reload words
    // again.
    ASSERT_TRUE(loads->waitFor(3));
    clock->advance(1);
    EXPECT_EQ(screen->webview()->url().path(), QStringLiteral("/pages/two"));
    EXPECT_FALSE(screen->webview()->isHidden());
    EXPECT_TRUE(screen->control()->isHidden());
    EXPECT_FALSE(driver().visibleTexts().contains(ReloadButton::kText));
}
