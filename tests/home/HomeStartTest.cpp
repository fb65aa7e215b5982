// The home screen's start: what a logged-out start shows, the cached configuration then the server's,
// the community title, the bubble, the badge, the drop-down list and the popup it hosts.
#include "HomeFixture.h"
#include "app/account/UserAddressView.h"
#include "app/common/ShareCache.h"
#include "app/shell/push/LocalizePush.h"
#include "app/shell/tabbar/PVTabBar.h"
#include "app/shell/tabbar/PVTabBarButton.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextMeasurer.h"
#include "tests/support/ShownText.h"

#include <QJsonArray>
#include <functional>

namespace {

QJsonObject banner(const QString &name)
{
    const QString base = QStringLiteral("http://127.0.0.1:1/") + name;
    return {{"img", QString(base + ".jpg")}, {"act", "url"}, {"url", base}};
}

// Every character 20 points wide, so widths are known.
class WideMeasurer : public pf::TextMeasurer {
public:
    QSizeF measure(const QString &text, const pf::Font &, QSizeF, bool, int) const override
    {
        return {20.0 * text.size(), 20};
    }
};

// The screen a row of the drop-down list opens, by the name it was made under.
class DropDownRowScreen : public TestScreen {
public:
    QString className;
};

class HomeStartTest : public HomeFixture {
protected:
    // The arrow beside the community's name, when it shows `image`.
    pf::ImageView *arrow(const QString &image) const
    {
        return showntext::picture(driver(), home->view(), pf::Image::named(image));
    }
    // The drop-down list under the title bar's "more": a list laid on the dimmed control that closes it.
    pf::TableView *dropDown() const
    {
        for (pf::TableView *list : showntext::shownIn<pf::TableView>(driver(), home->view())) {
            if (dynamic_cast<pf::Control *>(list->superview()))
                return list;
        }
        return nullptr;
    }
    bool bubbleShown() const
    {
        return showntext::picture(driver(), home->view(), pf::Image::named("bubble_icon.png"));
    }
    // Opens the home with the popup a registration opens, taps `target` while that popup fades out, and
    // checks that a popup then shows whole, drawn over the home, and stays.
    void expectATapDuringTheFadeOpensThePopup(const std::function<pf::View *()> &target)
    {
        openHome(false);
        flush();
        pf::NotificationCenter::defaultCenter().post("kSetUserAddress", QStringLiteral("1"));
        clock->advance(5.5);
        const std::vector<UserAddressView *> popups = driver().findAll<UserAddressView>(false);
        ASSERT_EQ(popups.size(), 1u);
        QPointer<UserAddressView> fading = popups.front();
        ASSERT_TRUE(fading->isFading());

        ASSERT_TRUE(target());
        ASSERT_TRUE(driver().tap(target())) << "the fading popup takes no touches";
        EXPECT_TRUE(arrow("msg_arrow_up.png"));
        clock->advance(1.5);
        flush();
        EXPECT_EQ(communityChanges, 1) << "the fading popup has ended";
        EXPECT_TRUE(fading.isNull());
        UserAddressView *shown = addressPopup();
        ASSERT_TRUE(shown);
        EXPECT_FALSE(shown->isCountingDown());
        EXPECT_TRUE(arrow("msg_arrow_up.png") && !arrow("msg_arrow_down.png"));

        clock->advance(10);
        ASSERT_EQ(addressPopup(), shown) << "it stays";
        EXPECT_EQ(shown->alpha(), 1);
        EXPECT_TRUE(tabs->isTabbarHidden());
        // Drawn whole: the panel's own light grey, not the dimmed home under it.
        const QPointF corner = shown->centerView()->convertPointTo(QPointF(20, 8), nullptr);
        const QImage screen = driver().screenshot();
        const qreal scale = qreal(screen.height()) / delegate->window()->bounds().height();
        EXPECT_NEAR(qGray(screen.pixel((corner * scale).toPoint())), 227, 3);
    }
};

} // namespace

TEST_F(HomeStartTest, ALoggedOutStartShowsNothingAndAsksNothing)
{
    openHome();
    flush();
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(titleText().isEmpty());
    EXPECT_FALSE(arrow("msg_arrow_down.png") || arrow("msg_arrow_up.png"));
    EXPECT_TRUE(home->configData().isEmpty());
    EXPECT_EQ(home->slide()->pageCount(), 1);
    EXPECT_EQ(home->tv()->numberOfRowsInSection(0), 0);
}

TEST_F(HomeStartTest, TheCachedConfigurationShowsAtOnceThenTheServersReplacesItAndAFailureKeepsIt)
{
    storeResident();
    ShareCache::setDicCache({{"adlist", QJsonArray{banner("cached")}}, {"queryCls", QJsonArray{}}},
                            "configdata_10001");
    openHome(false);
    // Before any reply: the cached banner alone.
    ASSERT_EQ(home->slide()->pageItems().size(), 1);
    EXPECT_EQ(home->slide()->pageItems().front(), banner("cached"));
    settleRequests();
    ASSERT_TRUE(
        testsupport::waitFor([&] { return home->slide()->pageCount() == 5; })); // three banners, two copies
    EXPECT_EQ(titleText(), "翠湖花园");
    EXPECT_TRUE(arrow("msg_arrow_down.png"));
    // The server's reply is cached for the next start.
    EXPECT_EQ(ShareCache::getDicCacheForKey("configdata_10001")->value("adlist").toArray().size(), 3);
    const server::RecordedRequest config = [&] {
        for (const server::RecordedRequest &r : server.requests())
            if (r.path == "/1.0/setAble/getData")
                return r;
        return server::RecordedRequest();
    }();
    EXPECT_TRUE(config.form.contains({"community_id", "1001"}));
    EXPECT_TRUE(config.form.contains({"mobileType", "1"}));

    // A failed refresh keeps what is shown; a refresh without a cache empties only the activity row.
    server.on("POST", "/1.0/setAble/getData", server::ApiReply::failure(500, "down", 500));
    ShareCache::setDicCache({{"note", "nothing to show"}}, "configdata_10001");
    const int before = requestsTo("/1.0/setAble/getData");
    pf::NotificationCenter::defaultCenter().post("appBecomeActive");
    EXPECT_TRUE(testsupport::waitFor([&] { return requestsTo("/1.0/setAble/getData") > before; }));
    flush();
    EXPECT_EQ(home->slide()->pageCount(), 5);
    EXPECT_EQ(home->appViewModel()->data().size(), 13); // the sample grid's thirteen entries
    EXPECT_EQ(home->tv()->numberOfRowsInSection(0), 0);
}

TEST_F(HomeStartTest, ALongCommunityNameIsCutAtItsWidthLimitWithTheArrowRightAfterIt)
{
    pf::TextMeasurer::setShared(std::make_unique<WideMeasurer>());
    struct Case {
        QString name;
        qreal width;
    };
    const Case cases[] = {{"翠湖花园", 80}, {"天河区珠江新城翠湖花园二期", 120}};
    storeResident();
    openHome();
    for (const Case &c : cases) {
        LocalData::updateCurrentCommunity(QJsonObject{{"name", c.name}});
        home->prepareCommunity();
        ASSERT_TRUE(title()) << c.name.toStdString();
        EXPECT_EQ(title()->text(), c.name);
        EXPECT_EQ(title()->frame().width(), c.width) << c.name.toStdString();
        ASSERT_TRUE(arrow("msg_arrow_down.png"));
        EXPECT_EQ(arrow("msg_arrow_down.png")->frame().x(), (320 + c.width) / 2);
    }
    pf::TextMeasurer::setShared(nullptr);
}

TEST_F(HomeStartTest, TheBubbleShowsUnreadMessagesAndTheFifthTabCountsCoupons)
{
    storeResident();
    openHome();
    EXPECT_TRUE(testsupport::waitFor([&] { return bubbleShown(); }));
    // The sample's counters hold three coupons over two cards; a coupon push shows them on tab 4.
    PVTabBarButton *personal = tabs->tabBar()->items().at(4);
    EXPECT_TRUE(testsupport::waitFor([&] {
        pf::NotificationCenter::defaultCenter().post("getCoupon");
        return personal->badgeValueView()->titleForState(pf::Control::Normal) == "3";
    }));
    EXPECT_FALSE(personal->badgeValueView()->isHidden());

    server.on("GET", "/1.0/parvel/messagecenterCountunread",
              server::ApiReply::json({{"result", 0}, {"unreadcount", "0"}}));
    pf::NotificationCenter::defaultCenter().post("refreshMsgCenterBadgle");
    EXPECT_TRUE(testsupport::waitFor([&] { return !bubbleShown(); }));
}

TEST_F(HomeStartTest, TheDropDownListOpensAndEachRowClosesItAndOpensItsScreen)
{
    registerTestScreens<DropDownRowScreen>(
        {"EntranceGuardController", "MyQRController", "EntranceHelpController"},
        &DropDownRowScreen::className);
    storeResident();
    openHome();
    ASSERT_EQ(home->headerArray().size(), 3);
    home->titleMoreClicked();
    clock->advance(1);
    EXPECT_TRUE(home->isOpenList());
    ASSERT_TRUE(dropDown());
    EXPECT_EQ(dropDown()->frame().height(), 120);
    waitForPictures();
    driver().saveScreenshot(screenshotPath("home-list"));

    // 小区门禁, 我的二维码, 使用帮助: the door hub, the resident's QR code, the door help page.
    const char *const screens[] = {"EntranceGuardController", "MyQRController", "EntranceHelpController"};
    const int depth = stackDepth();
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        if (!home->isOpenList())
            home->titleMoreClicked();
        clock->advance(1);
        ASSERT_TRUE(dropDown());
        ASSERT_TRUE(driver().tap(dropDown()->cellForRowAtIndexPath(pf::IndexPath::forRow(row, 0))));
        clock->advance(1);
        EXPECT_FALSE(home->isOpenList());
        EXPECT_FALSE(dropDown());
        ASSERT_EQ(stackDepth(), depth + 1);
        auto *opened = dynamic_cast<DropDownRowScreen *>(topScreen());
        ASSERT_TRUE(opened);
        EXPECT_EQ(opened->className, screens[row]);
        homeNavigation()->popViewController(false);
        clock->advance(1);
    }

    // The dimmed background closes it and opens nothing.
    home->titleMoreClicked();
    clock->advance(1);
    ASSERT_TRUE(dropDown());
    driver().tapAt({60, 400});
    clock->advance(1);
    EXPECT_FALSE(dropDown());
    EXPECT_EQ(stackDepth(), depth);
}

TEST_F(HomeStartTest, TheTitleOpensThePopupForGoodAndItsEndReloadsTheCommunity)
{
    storeResident();
    openHome();
    ASSERT_TRUE(driver().tap(title()));
    ASSERT_NE(addressPopup(), nullptr);
    EXPECT_FALSE(addressPopup()->isCountingDown());
    EXPECT_TRUE(arrow("msg_arrow_up.png") && !arrow("msg_arrow_down.png"));
    clock->advance(0.2);
    EXPECT_TRUE(tabs->isTabbarHidden());
    clock->advance(10);
    EXPECT_NE(addressPopup(), nullptr) << "the countdown was stopped";

    const int configs = requestsTo("/1.0/setAble/getData");
    pf::NotificationCenter::defaultCenter().post("kSetUserAddress", QStringLiteral("2"));
    EXPECT_EQ(addressPopup(), nullptr);
    EXPECT_EQ(communityChanges, 1);
    clock->advance(0.2);
    EXPECT_FALSE(tabs->isTabbarHidden());
    EXPECT_TRUE(testsupport::waitFor([&] { return requestsTo("/1.0/setAble/getData") > configs; }));
}

// A new resident has no community yet: once the popup the registration opened has gone by itself, the
// arrow, all the title shows, opens it again and keeps it open.
TEST_F(HomeStartTest, WithoutACommunityTheArrowOpensThePopup)
{
    storeResident(QString(), QString());
    openHome(false);
    pf::NotificationCenter::defaultCenter().post("kSetUserAddress", QStringLiteral("1"));
    clock->advance(7);
    flush();
    ASSERT_EQ(addressPopup(), nullptr);
    EXPECT_TRUE(titleText().isEmpty());

    pf::ImageView *down = arrow("msg_arrow_down.png");
    ASSERT_TRUE(down);
    ASSERT_TRUE(driver().tap(down));
    ASSERT_NE(addressPopup(), nullptr);
    EXPECT_FALSE(addressPopup()->isCountingDown());
    EXPECT_TRUE(arrow("msg_arrow_up.png"));
}

TEST_F(HomeStartTest, APopupOpenedByARegistrationClosesByItself)
{
    storeResident();
    openHome();
    pf::NotificationCenter::defaultCenter().post("kSetUserAddress", QStringLiteral("1"));
    ASSERT_NE(addressPopup(), nullptr);
    EXPECT_TRUE(addressPopup()->isCountingDown());
    clock->advance(7);
    flush();
    EXPECT_EQ(addressPopup(), nullptr);
    EXPECT_EQ(communityChanges, 1);
}

// A popup a registration opened fades out by itself; a tap on the title or its arrow during the fade still
// opens the popup: once the fade has ended, a popup shows whole and stays.
TEST_F(HomeStartTest, ATapOnTheTitleDuringThePopupsFadeOpensItOnceTheFadeHasEnded)
{
    storeResident();
    expectATapDuringTheFadeOpensThePopup([this]() -> pf::View * { return title(); });
}

TEST_F(HomeStartTest, ATapOnTheArrowDuringThePopupsFadeOpensItOnceTheFadeHasEnded)
{
    storeResident(QString(), QString());
    expectATapDuringTheFadeOpensThePopup([this]() -> pf::View * { return arrow("msg_arrow_down.png"); });
}
