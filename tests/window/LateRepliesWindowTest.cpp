// One phone, two residents, on a slow line: the server program sits behind a proxy that holds the replies
// of 张三's home (his cards, his community, the message count, the push counters) and of his 我's
// counters while he logs out and 李四 logs in. Those his log-out did not end land in 李四's time and change
// nothing: every tab, the card list, 周边, the stored community and the card cache show 李四's own only,
// and so after the app starts again. And when 张三 logs out while the first load of every tab he opened
// is on the line, each tab loads again for 李四 as he opens it and shows his own as soon as it comes.
#include "app/common/LocalData.h"
#include "app/common/ShareCache.h"
#include "app/home/PersonalViewController.h"
#include "app/merchants/MemberCardController.h"
#include "app/merchants/nearby/SurroundingViewController.h"
#include "app/shell/tabbar/PVTabBar.h"
#include "app/shell/tabbar/PVTabBarButton.h"
#include "platform/ui/AlertView.h"
#include "tests/support/HoldingProxy.h"
#include "tests/support/QuietTransport.h"
#include "tests/support/ShownText.h"
#include "tests/window/ResidentWindowFixture.h"

namespace {

const QString kLeavingMobile = QStringLiteral("13800138000");
const QString kNextMobile = QStringLiteral("13900139000");
// What of 张三's could show: his community, his cards' merchants and his gold card's balance.
const QStringList kLeaversOwn{"翠湖花园", "一叶茶舍", "花间小馆", "268.5", "8.5折"};
// The requests of 张三's home whose replies are held, by a text of their target or form: his cards, his
// community, the message count and the push counters (an agent envelope's operation).
const QStringList kLeaversHomeLoads{"membercardCardlist", "communityGetByLumoraID",
                                    "messagecenterCountunread", "checkmsg"};
// 我's counters.
const QString kLeaversCounters = QStringLiteral("personalGetTotals");
const QPointF kBarBackArrow(22, 42);

class LateRepliesWindowTest : public ResidentWindowFixture, public testing::WithParamInterface<int> {
protected:
    int screenHeight() const override { return GetParam(); }

    void beforeStart() override
    {
        ResidentWindowFixture::beforeStart();
        useServerProgram();
        if (HasFatalFailure())
            return;
        const QString origin = proxy.start(QUrl(config.server));
        ASSERT_FALSE(origin.isEmpty());
        config.server = origin;
        config.apply();
    }

    // The texts on screen that show something of 张三's.
    QStringList zhangSansShown() const
    {
        QStringList shown;
        for (const QString &text : driver().visibleTexts()) {
            for (const QString &own : kLeaversOwn) {
                if (text.contains(own))
                    shown << text;
            }
        }
        return shown;
    }

    static QStringList idsOf(const QList<std::shared_ptr<MemberCard>> &cards)
    {
        QStringList ids;
        for (const auto &card : cards)
            ids << card->cardid.toVariant().toString();
        ids.sort();
        return ids;
    }
    QStringList cachedCardIds() const
    {
        QStringList ids;
        for (const QJsonValue &card : ShareCache::getArrayCacheForKey(home()->cacheKey("homecards")))
            ids << card.toObject().value("cardid").toVariant().toString();
        ids.sort();
        return ids;
    }
    bool badgeShows(int tab) const
    {
        return !frame()->tabBar()->items().at(tab)->badgeValueView()->isHidden();
    }

    // Whether every held kind of request in `texts` has a reply held.
    bool holdsRepliesOf(const QStringList &texts) const
    {
        const QString held = proxy.heldRequests().join(u'\n');
        return std::all_of(texts.cbegin(), texts.cend(),
                           [&](const QString &text) { return held.contains(u'(' + text + u')'); });
    }

    // 首页 as 李四's: his community's title, his one card, no message bubble; nothing of 张三's.
    void expectLiSisHome()
    {
        ASSERT_TRUE(tapText("首页"));
        settle();
        EXPECT_TRUE(waitUntil([&] { return showntext::barTitle(driver(), home()->view()) == "天河公馆"; }))
            << showntext::barTitle(driver(), home()->view()).toStdString();
        EXPECT_TRUE(waitUntil([&] { return idsOf(home()->cardSection()->cards()) == QStringList{"20011"}; }))
            << idsOf(home()->cardSection()->cards()).join(' ').toStdString();
        EXPECT_TRUE(home()->bubble()->isHidden()) << "the message button has a dot";
        EXPECT_FALSE(badgeShows(1)) << "the message tab has a dot";
        EXPECT_FALSE(badgeShows(4)) << "我 has a dot";
        EXPECT_TRUE(zhangSansShown().isEmpty()) << zhangSansShown().join(' ').toStdString();
        keepPicture(windowtest::grabHost(*host), "late-replies-home");
    }

    // 更多 → 我的会员卡: 李四's one card.
    void expectLiSisCardList()
    {
        // The cards are the home's last section: the resident drags the list up to them.
        auto *table = showntext::onlyShownIn<pf::TableView>(driver(), home()->view());
        ASSERT_NE(table, nullptr);
        table->setContentOffset(table->maximumContentOffset());
        settle();
        ASSERT_TRUE(tapText("更多"));
        const QPointer<MemberCardController> list = waitForTopOf<MemberCardController>(homeNavigation());
        ASSERT_TRUE(list);
        EXPECT_EQ(idsOf(list->cardsArray).join(' ').toStdString(), "20011");
        EXPECT_TRUE(zhangSansShown().isEmpty()) << zhangSansShown().join(' ').toStdString();
        ASSERT_TRUE(tapButtonAt(kBarBackArrow, QStringLiteral("the back arrow")));
        EXPECT_TRUE(waitUntil([&] { return homeNavigation()->viewControllers().size() == 1; }));
        settle();
    }

    // 周边: centred on 李四's community, with its merchants.
    void expectLiSisNearby()
    {
        expectNearbyMerchants("天河公馆", 3);
        EXPECT_TRUE(zhangSansShown().isEmpty()) << zhangSansShown().join(' ').toStdString();
    }

    // 我: 李四's name and counters, no dot.
    void expectLiSisPersonal()
    {
        ASSERT_TRUE(tapText("我"));
        settle();
        EXPECT_TRUE(waitUntil([&] {
            const QStringList texts = driver().visibleTexts();
            return texts.contains("李四") && texts.contains("￥50") && texts.contains("0条");
        })) << driver().visibleTexts().join(' ').toStdString();
        EXPECT_FALSE(driver().visibleTexts().contains("张三"));
        EXPECT_FALSE(driver().visibleTexts().contains("￥500"));
        EXPECT_FALSE(badgeShows(4)) << "我 has a dot";
    }

    // What the app keeps: 李四's community as the current one, his cards under his cache key.
    void expectLiSisKept()
    {
        EXPECT_EQ(LocalData::getCurrentCommunity().toObject().value("name").toString().toStdString(),
                  "天河公馆");
        EXPECT_EQ(cachedCardIds().join(' ').toStdString(), "20011");
    }

    // 张三 logs out, what he asked still on the line, and 李四 logs in: 李四's own pass as they come.
    void passToLiSi()
    {
        proxy.stopHolding();
        logOut();
        if (HasFatalFailure())
            return;
        AppFixture::logIn(kNextMobile);
    }

    void expectOnlyLiSis()
    {
        expectLiSisHome();
        if (HasFatalFailure())
            return;
        expectLiSisCardList();
        if (HasFatalFailure())
            return;
        expectLiSisNearby();
        expectLiSisPersonal();
        expectLiSisKept();
    }

    HoldingProxy proxy;
};

TEST_P(LateRepliesWindowTest, RepliesForTheResidentWhoLeftChangeNothingOfTheNext)
{
    SKIP_WITHOUT_WINDOW_DISPLAY();
    app->launch();
    showWindow();
    swipeThroughIntro();

    // 张三's home loads, its replies held on the line; then his 我's counters.
    for (const QString &text : kLeaversHomeLoads + QStringList{kLeaversCounters})
        proxy.hold(text);
    AppFixture::logIn(kLeavingMobile);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(waitUntil([&] { return holdsRepliesOf(kLeaversHomeLoads); }))
        << proxy.heldRequests().join(' ').toStdString();
    ASSERT_TRUE(tapText("我"));
    ASSERT_TRUE(waitUntil([&] { return holdsRepliesOf({kLeaversCounters}); }))
        << proxy.heldRequests().join(' ').toStdString();
    passToLiSi();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(tapText("首页"));
    ASSERT_TRUE(waitUntil([&] {
        return showntext::barTitle(driver(), home()->view()) == "天河公馆" &&
               idsOf(home()->cardSection()->cards()) == QStringList{"20011"};
    })) << "李四's home does not show";

    // 张三's replies still out land.
    proxy.release();
    ASSERT_TRUE(waitUntil([&] { return proxy.heldCount() == 0 && testsupport::transportQuiet(); }));
    settle();
    expectOnlyLiSis();
    if (HasFatalFailure())
        return;

    // The app starts again on what it kept.
    host.reset();
    app.reset();
    app = std::make_unique<HalvioApp>(config, false);
    app->launch();
    showWindow();
    ASSERT_TRUE(waitUntil([&] { return LMUserDetail::isLogin() && !frame()->presentedViewController(); }));
    settle();
    expectOnlyLiSis();
}

TEST_P(LateRepliesWindowTest, EveryTabWhoseFirstLoadTheLogOutEndedLoadsForTheNextResident)
{
    SKIP_WITHOUT_WINDOW_DISPLAY();
    app->launch();
    showWindow();
    swipeThroughIntro();

    // 张三's community comes, so that his 周边 centres on it; the rest of his home is held on the line.
    QStringList homeLoads = kLeaversHomeLoads;
    homeLoads.removeAll("communityGetByLumoraID");
    for (const QString &text : homeLoads)
        proxy.hold(text);
    AppFixture::logIn(kLeavingMobile);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(waitUntil([&] {
        return holdsRepliesOf(homeLoads) && showntext::barTitle(driver(), home()->view()) == "翠湖花园";
    })) << proxy.heldRequests().join(' ').toStdString();
    // He opens each other tab that loads his own, and its first load is held too: the neighbour page's
    // address, 周边's merchants, 我's counters.
    const std::pair<QString, QString> tabLoads[] = {
        {"邻里", "/1.0/linli"}, {"周边", "searchbygis4open"}, {"我", kLeaversCounters}};
    for (const auto &[tab, load] : tabLoads) {
        proxy.hold(load);
        ASSERT_TRUE(tapText(tab));
        ASSERT_TRUE(waitUntil([&] { return holdsRepliesOf({load}); }))
            << tab.toStdString() << ": " << proxy.heldRequests().join(' ').toStdString();
    }
    passToLiSi();
    if (HasFatalFailure())
        return;
    expectLiSisHome();
    if (HasFatalFailure())
        return;
    expectNeighbourPage("/files/linli_1002.html");
    expectLiSisNearby();
    expectLiSisPersonal();
    proxy.release();
}

INSTANTIATE_TEST_SUITE_P(BothHeights, LateRepliesWindowTest, testing::Values(480, 568),
                         [](const testing::TestParamInfo<int> &info) { return std::to_string(info.param); });

} // namespace
