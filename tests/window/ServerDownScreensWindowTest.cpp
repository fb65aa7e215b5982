// Screens a resident uses after the server program has stopped: each says the failure in the app's words,
// stays usable (the rows it had, or a way to ask again) and never shows a blank screen or a spinner; once
// the server is back, a tap on the words that ask again brings what the screen was to show.
#include "app/community/AreaNotiveViewController.h"
#include "app/home/MoreViewController.h"
#include "app/repairs/ComplaintRepairDetailViewController.h"
#include "app/repairs/EShiFuViewController.h"
#include "app/shell/ReloadButton.h"
#include "app/webcontainer/PVWebViewController.h"
#include "platform/web/WebSetup.h"
#include "tests/support/ServerProgram.h"
#include "tests/window/ResidentWindowFixture.h"

#include <QPointer>
#include <map>
#include <memory>

static testsupport::BeforeApplication prepareServerDownEngine([] { pf::prepareWebEngine(); });

namespace {

class ServerDownScreensFixture;

// What a screen left after the failure.
struct LeftOnFailure {
    pf::View *area = nullptr;     // the part of the screen that must not be left blank
    pf::Button *reload = nullptr; // the words that ask again
    std::function<bool()> loaded; // whether what the screen was to show has come
};

struct ServerDownScreen {
    const char *name;
    // Reaches the screen, stops the server and does what fails.
    LeftOnFailure (ServerDownScreensFixture::*fail)();
};

void PrintTo(const ServerDownScreen &screen, std::ostream *out)
{
    *out << screen.name;
}

class ServerDownScreensFixture : public ResidentWindowFixture {
public:
    // The home grid's 更多服务 with the server stopped: the failure is said, then a button asks again.
    LeftOnFailure moreServices()
    {
        auto *more = openFromGrid<MoreViewController>("更多服务");
        if (!more)
            return {};
        // Asked again, it fails again and says so again, the button back. The first message has gone
        // before the tap, so the one seen is the second failure's own.
        expectToldAfter(kCannotConnect, [&] { EXPECT_TRUE(tap(more->reloadButton())); });
        EXPECT_TRUE(waitUntil([&] { return driver().visibleTexts().contains(ReloadButton::kText); }));
        return {more->collectionView(), more->reloadButton(),
                [more] { return !more->dataArray().isEmpty(); }};
    }
    // The home grid's E通知: the pages stay empty, the words that ask again in their place.
    LeftOnFailure notices()
    {
        auto *notices = openFromGrid<AreaNotiveViewController>("E通知");
        if (!notices)
            return {};
        return {notices->mScrollView(), notices->reloadButton(),
                [notices] { return !notices->alls().isEmpty(); }};
    }
    // The home grid's 社区公告, a web page: the engine shows no page of its own, the words are left over it.
    LeftOnFailure noticesPage()
    {
        auto *page = openFromGrid<PVWebViewController>("社区公告");
        if (!page)
            return {};
        auto loaded = std::make_shared<bool>(false);
        QObject::connect(page->webview(), &pf::WebView::didFinishLoad, page, [loaded] { *loaded = true; });
        return {page->webview(), page->reloadButton(), [loaded] { return *loaded; }};
    }
    // E维修 → 公共报修: the form is built from the customer reply, which fails; the words are left in its
    // place under the title bar.
    LeftOnFailure publicRepair()
    {
        if (!tapGridItem("E维修") || !waitForTopOf<EShiFuViewController>(homeNavigation()))
            return {};
        stopServerProgram();
        expectToldAfter(kCannotConnect, [&] {
            EXPECT_TRUE(tapFound([&] { return driver().findByTag(EShiFuViewController::PublicRepairTag); },
                                 "公共报修"));
        });
        QPointer<ComplaintRepairDetailViewController> form =
            waitForTopOf<ComplaintRepairDetailViewController>(homeNavigation());
        if (!form || !waitForWords())
            return {};
        return {form->reloadButton(), form->reloadButton(), [form] { return form->btnSubmit() != nullptr; }};
    }

protected:
    int screenHeight() const override { return 568; }

    void beforeStart() override
    {
        ResidentWindowFixture::beforeStart();
        useServerProgram();
    }

    // Stops the server once the home grid shows, taps its item showing `item` and answers the screen of
    // type T it opens, with the failure said and the words that ask again on it.
    template <class T> T *openFromGrid(const QString &item)
    {
        // The home's grid comes from the server, and its pictures with it.
        EXPECT_TRUE(waitUntil([&] { return driver().findByText(item) != nullptr; }));
        stopServerProgram();
        bool opened = false;
        expectToldAfter(kCannotConnect, [&] { opened = tapGridItem(item); });
        T *screen = opened ? waitForTopOf<T>(homeNavigation()) : nullptr;
        return screen && waitForWords() ? screen : nullptr;
    }
    bool waitForWords()
    {
        const bool shown = waitUntil([&] { return driver().visibleTexts().contains(ReloadButton::kText); });
        EXPECT_TRUE(shown) << "no words that ask again";
        return shown;
    }

    void expectToldAfter(const QString &text, const std::function<void()> &step)
    {
        EXPECT_TRUE(toldAfter(text, step)) << text.toStdString();
    }

    static inline const QString kCannotConnect = QStringLiteral("未能连接到服务器。");
};

class ServerDownScreensWindowTest : public ServerDownScreensFixture,
                                    public testing::WithParamInterface<ServerDownScreen> {};

TEST_P(ServerDownScreensWindowTest, SaysTheFailureIsNeverLeftBlankAndLoadsOnceAskedAgain)
{
    SKIP_WITHOUT_WINDOW_DISPLAY();
    showLoggedIn();
    if (HasFatalFailure())
        return;
    const LeftOnFailure left = (this->*GetParam().fail)();
    ASSERT_NE(left.area, nullptr);
    ASSERT_NE(left.reload, nullptr);
    // Once the message has gone, nothing spins and the area is not one plain colour.
    waitUntil([&] { return pf::ProgressHud::current(app->delegate().window()) == nullptr; });
    settle();
    EXPECT_FALSE(spinning());
    const QImage picture = windowtest::grabHost(*host);
    keepPicture(picture, QStringLiteral("server-down-%1").arg(GetParam().name));
    const QRect pixels = windowtest::pixelRect(*host, left.area, 2);
    std::map<QRgb, int> colours;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            ++colours[picture.pixel(x, y)];
    int most = 0;
    for (const auto &[colour, count] : colours)
        most = std::max(most, count);
    EXPECT_LT(most, pixels.width() * pixels.height() * 995 / 1000) << "a blank screen";

    // The server starts again on the same port with its state: one tap on the words brings the content.
    ASSERT_FALSE(program.startOver().isEmpty()) << program.output().toStdString();
    ASSERT_TRUE(tap(left.reload));
    EXPECT_TRUE(waitUntil(left.loaded));
    settle();
    EXPECT_FALSE(driver().visibleTexts().contains(ReloadButton::kText));
    keepPicture(windowtest::grabHost(*host), QStringLiteral("server-back-%1").arg(GetParam().name));
}

const ServerDownScreen kServerDownScreens[] = {
    {"more_services", &ServerDownScreensFixture::moreServices},
    {"notices", &ServerDownScreensFixture::notices},
    {"notices_page", &ServerDownScreensFixture::noticesPage},
    {"public_repair", &ServerDownScreensFixture::publicRepair},
};

INSTANTIATE_TEST_SUITE_P(Screens, ServerDownScreensWindowTest, testing::ValuesIn(kServerDownScreens),
                         [](const testing::TestParamInfo<ServerDownScreen> &info) {
                             return info.param.name;
                         });

} // namespace
