// Screens a resident uses after the server program has stopped: each says the failure in the app's words,
// stays usable (the rows it had, or a way to ask again) and never shows a blank screen or a spinner.
#include "app/home/MoreViewController.h"
#include "app/shell/ReloadButton.h"
#include "tests/support/ServerProgram.h"
#include "tests/window/ResidentWindowFixture.h"

#include <map>

namespace {

class ServerDownScreensFixture;

struct ServerDownScreen {
    const char *name;
    // Reaches the screen, stops the server and does what fails; answers the part of the screen that
    // must not be left blank.
    pf::View *(ServerDownScreensFixture::*fail)();
};

void PrintTo(const ServerDownScreen &screen, std::ostream *out)
{
    *out << screen.name;
}

class ServerDownScreensFixture : public ResidentWindowFixture {
public:
    // The home grid's 更多服务 with the server stopped: the failure is said, then a button asks again.
    pf::View *moreServices()
    {
        // The home's grid comes from the server, and its pictures with it.
        EXPECT_TRUE(waitUntil([&] { return driver().findByText("更多服务") != nullptr; }));
        stopServerProgram();
        bool opened = false;
        expectToldAfter(kCannotConnect, [&] { opened = tapGridItem("更多服务"); });
        auto *more = opened ? waitForTopOf<MoreViewController>(homeNavigation()) : nullptr;
        if (!more)
            return nullptr;
        EXPECT_TRUE(waitUntil([&] { return driver().visibleTexts().contains(ReloadButton::kText); }));
        // Asked again, it fails again and says so again, the button back. The first message has gone
        // before the tap, so the one seen is the second failure's own.
        expectToldAfter(kCannotConnect, [&] { EXPECT_TRUE(driver().tap(more->reloadButton())); });
        EXPECT_TRUE(waitUntil([&] { return driver().visibleTexts().contains(ReloadButton::kText); }));
        return more->collectionView();
    }

protected:
    int screenHeight() const override { return 568; }

    void beforeStart() override
    {
        ResidentWindowFixture::beforeStart();
        useServerProgram();
    }

    void expectToldAfter(const QString &text, const std::function<void()> &step)
    {
        EXPECT_TRUE(toldAfter(text, step)) << text.toStdString();
    }

    static inline const QString kCannotConnect = QStringLiteral("未能连接到服务器。");
};

class ServerDownScreensWindowTest : public ServerDownScreensFixture,
                                    public testing::WithParamInterface<ServerDownScreen> {};

TEST_P(ServerDownScreensWindowTest, SaysTheFailureAndIsNeverLeftBlank)
{
    SKIP_WITHOUT_WINDOW_DISPLAY();
    showLoggedIn();
    if (HasFatalFailure())
        return;
    pf::View *area = (this->*GetParam().fail)();
    ASSERT_NE(area, nullptr);
    // Once the message has gone, nothing spins and the area is not one plain colour.
    waitUntil([&] { return pf::ProgressHud::current(app->delegate().window()) == nullptr; });
    settle();
    EXPECT_FALSE(spinning());
    const QImage picture = windowtest::grabHost(*host);
    keepPicture(picture, QStringLiteral("server-down-%1").arg(GetParam().name));
    const QRect pixels = windowtest::pixelRect(*host, area, 2);
    std::map<QRgb, int> colours;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            ++colours[picture.pixel(x, y)];
    int most = 0;
    for (const auto &[colour, count] : colours)
        most = std::max(most, count);
    EXPECT_LT(most, pixels.width() * pixels.height() * 995 / 1000) << "a blank screen";
}

const ServerDownScreen kServerDownScreens[] = {
    {"more_services", &ServerDownScreensFixture::moreServices},
};

INSTANTIATE_TEST_SUITE_P(Screens, ServerDownScreensWindowTest, testing::ValuesIn(kServerDownScreens),
                         [](const testing::TestParamInfo<ServerDownScreen> &info) {
                             return info.param.name;
                         });

} // namespace
