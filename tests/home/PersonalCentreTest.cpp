// The personal centre: its sections, the counters after every appearance, the head row, the push-sound
// switch, the screens its rows open with their values, the coupon badge, log-out and the version check.
#include "PersonalFixture.h"
#include "app/account/ProfileViewController.h"
#include "app/common/Defaults.h"
#include "app/home/MyCell.h"
#include "app/shell/personal/AboutViewController.h"
#include "app/shell/personal/ContactViewController.h"
#include "app/shell/personal/OrderListViewController.h"
#include "app/shell/personal/ServiceHelpViewController.h"
#include "app/shell/push/LocalizePush.h"
#include "app/shell/tabbar/PVTabBar.h"
#include "app/shell/tabbar/PVTabBarButton.h"
#include "app/shell/version/Osprey.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/AlertView.h"
#include "tests/support/QuietTransport.h"
#include "tests/support/ShownText.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>

namespace {

using PersonalCentreTest = PersonalFixture;

// Gives the subtitle text of a setting cell, or "<no cell>" when the lookup found none, so a
// missing cell fails the comparison with a readable value instead of dereferencing null.
QString subtitle(SettingCell *cell)
{
    return cell ? cell->subTitle()->text() : QStringLiteral("<no cell>");
}

} // namespace

// The screen's data holds seven sections but the table shows six. The row counts per shown section
// are 1, 2, 2, 1, 1 and 7; the last section's rows 2 and 6 are the version check and log-out
// tapped in later tests.
TEST_F(PersonalCentreTest, ShowsSixOfTheListsSevenSectionsAndTheCountersOfEachReply)
{
    storeResident();
    openPersonal();
    ASSERT_EQ(personal->data().size(), 7);
    ASSERT_EQ(table()->numberOfSections(), 6);
    const int rows[] = {1, 2, 2, 1, 1, 7};
    for (int section = 0; section < 6; ++section)
        EXPECT_EQ(table()->numberOfRowsInSection(section), rows[section]) << section;
    // These values come from the counters the server returns by default: a balance of 500, 14
    // coupons and 7 complaints. Row (2,0) carries no counter, so its subtitle stays empty.
    EXPECT_EQ(subtitle(settingCell(1, 0)), "￥500");
    EXPECT_EQ(subtitle(settingCell(1, 1)), "14张");
    EXPECT_EQ(subtitle(settingCell(2, 1)), "7条");
    EXPECT_EQ(subtitle(settingCell(2, 0)), "");

    // Every appearance asks again: a reply holding only "coupon" changes only the coupons, and a failed
    // fetch keeps what the last reply said.
    struct Case {
        server::ApiReply reply;
        QString balance, coupons, complaints;
    };
    // The cases run in order, and each one's expected values rest on the one before. The first
    // reply holds only "coupon": 7, so the balance stays ￥500. The failure keeps all three. The
    // last reply holds a balance of "0.5" and a complaint count of "0", giving ￥0.5 and 0条, while
    // the coupons stay at 7张.
    const Case cases[] = {
        {server::ApiReply::json({{"result", 0}, {"coupon", 7}}), "￥500", "7张", "7条"},
        {server::ApiReply::failure(500, "down", 500), "￥500", "7张", "7条"},
        {server::ApiReply::json({{"result", 0}, {"balance", "0.5"}, {"complain", "0"}}), "￥0.5", "7张",
         "0条"},
    };
    for (const Case &c : cases) {
        server.on("GET", "/1.0/personalGetTotals", c.reply);
        const int before = requestsTo("/1.0/personalGetTotals");
        // Leaving for tab 0 and coming back to tab 4 makes the personal screen appear again. Each
        // appearance sends a new counters request, which settleCounters waits for by the expected
        // request count.
        tabs->selectedItemAtIndex(0);
        tabs->selectedItemAtIndex(4);
        settleCounters(before + 1);
        EXPECT_EQ(subtitle(settingCell(1, 0)), c.balance);
        EXPECT_EQ(subtitle(settingCell(1, 1)), c.coupons);
        EXPECT_EQ(subtitle(settingCell(2, 1)), c.complaints);
    }
}

TEST_F(PersonalCentreTest, TheHeadRowMasksTheMobileNumberAndCirclesOnlyAJpgJpegOrPngAvatar)
{
    struct Case {
        QString name;
        QString avatar;
        QString shownName;
        bool loads;
    };
    // The cell is kept from one record to the next: a record without a name or an avatar (a number just
    // registered) shows "设置姓名" and the placeholder, not what the record before showed.
    const Case cases[] = {
        {"王五", "avatar.gif", "王五", false},         {"   ", "avatar_zhangsan.JPG", "设置姓名", true},
        {"李四", "avatar_zhangsan.jpg", "李四", true}, {QString(), QString(), "设置姓名", false},
        {"李四", "avatar_zhangsan.jpg", "李四", true},
    };
    storeResident();
    openPersonal();
    for (const Case &c : cases) {
        LMUserDetail user = *LMUserDetail::getUserDetail();
        user.name = c.name;
        // A null avatar stands for a record with no portrait at all, so the URL is left empty
        // rather than pointing into the server's files.
        user.portraitUrl = c.avatar.isNull() ? QString() : server.baseUrl() + "/files/" + c.avatar;
        LMUserDetail::updateUserDetail(user);
        personal->updateProfileSuc();
        auto *head = dynamic_cast<MyCell *>(rowCell(0, 0));
        ASSERT_NE(head, nullptr);
        // The mobile number is the same in every case, so its masked form must show each time.
        EXPECT_TRUE(driver().visibleTexts().contains("138****8000"));
        EXPECT_TRUE(driver().visibleTexts().contains(c.shownName)) << c.shownName.toStdString();
        NetImageView *avatar = showntext::onlyShownIn<NetImageView>(driver(), head);
        ASSERT_TRUE(avatar);
        EXPECT_EQ(avatar->imageURL().isValid(), c.loads) << c.avatar.toStdString();
        if (!c.loads) {
            EXPECT_EQ(avatar->image().qimage(), avatar->placeholderImage().qimage())
                << c.avatar.toStdString();
        }
        // "李四" must be visible only in the cases that set it. This catches a name left behind from
        // the previous record on the reused cell.
        EXPECT_EQ(driver().visibleTexts().contains("李四"), c.shownName == "李四");
    }
    // The loaded picture is circled: its corners are transparent, its centre is not.
    auto *head = dynamic_cast<MyCell *>(rowCell(0, 0));
    // The last case loads avatar_zhangsan.jpg. Once it has arrived, the corner pixel must be fully
    // transparent and the centre fully opaque, which shows the picture was clipped to a circle.
    EXPECT_TRUE(testsupport::waitFor([&] {
        NetImageView *avatar = showntext::onlyShownIn<NetImageView>(driver(), head);
        const QImage image = avatar ? avatar->image().qimage() : QImage();
        return !image.isNull() && qAlpha(image.pixel(0, 0)) == 0 &&
               qAlpha(image.pixel(image.width() / 2, image.height() / 2)) == 255;
    }));
}

TEST_F(PersonalCentreTest, ThePushSoundSwitchIsPerUserAndOnlyItsRowShowsIt)
{
    // A 480-point screen shows fewer rows, so the scrolling below has to reuse cells across
    // sections.
    pf::Screen::setHeight(480);
    storeResident();
    openPersonal();
    SettingCell *sound = settingCell(4, 0);
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->isopen()->isOn());
    // Tapping the switch turns it off and stores the choice for the logged-in user, as
    // LocalData::isAllowPushVoice shows.
    driver().tap(sound->isopen());
    EXPECT_FALSE(LocalData::isAllowPushVoice());

    // Another resident has his own choice.
    storeUser("10002");
    // updateProfileSuc redraws the list for whoever is stored now. User 10002 still has the switch
    // on, and going back to the resident shows his off state again.
    personal->updateProfileSuc();
    EXPECT_TRUE(settingCell(4, 0)->isopen()->isOn());
    storeResident();
    personal->updateProfileSuc();
    EXPECT_FALSE(settingCell(4, 0)->isopen()->isOn());

    // Scrolled up and down, cells move between rows: the switch and the indicator follow the row.
    for (int pass = 0; pass < 3; ++pass) {
        // Jumping to the bottom, the top and a middle offset, three times over, moves cells
        // between sections. Each visible setting cell must then show the switch only in section 4,
        // and the subtitle and disclosure indicator everywhere else.
        for (qreal y : {1000.0, 0.0, 200.0}) {
            table()->setContentOffset(QPointF(0, y));
            table()->layoutIfNeeded();
            for (pf::TableViewCell *cell : table()->visibleCells()) {
                auto *setting = dynamic_cast<SettingCell *>(cell);
                if (!setting)
                    continue;
                const pf::IndexPath path = table()->indexPathForCell(cell);
                const bool soundRow = path.section == 4;
                EXPECT_EQ(setting->isopen()->isHidden(), !soundRow) << path.section << "," << path.row;
                EXPECT_EQ(setting->subTitle()->isHidden(), soundRow);
                EXPECT_EQ(setting->accessoryType() == pf::TableViewCell::AccessoryType::DisclosureIndicator,
                          !soundRow);
            }
        }
    }
}

TEST_F(PersonalCentreTest, EachRowOpensItsScreenWithItsValuesAndOnlyTheCouponListKeepsTheTabBar)
{
    storeResident();
    openPersonal();
    const QString agreement = server.baseUrl();
    struct Case {
        int section, row;
        QString screen; // a stand-in's name, a page's address, or the class of a screen of ours
        // -1 where the row passes no modelview; only the records row passes 2.
        int modelview;
        bool tabBarHidden;
    };
    const Case cases[] = {
        {0, 0, "ProfileViewController", -1, true}, {1, 0, "MyRedBagViewController", -1, true},
        {1, 1, "CouponListController", -1, false}, {2, 0, "OrderListViewController", -1, true},
        {2, 1, "RecordViewController", 2, true},   {3, 0, "InviteViewController", -1, true},
        {5, 0, agreement + "/xieyiApp", -1, true}, {5, 1, agreement + "/xieyiApp/protocol", -1, true},
        {5, 3, "ContactViewController", -1, true}, {5, 4, "ServiceHelpViewController", -1, true},
        {5, 5, "AboutViewController", -1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.screen.toStdString());
        pf::TableView *rows = table();
        ASSERT_TRUE(rows);
        ASSERT_TRUE(tapRow(c.section, c.row));
        ASSERT_EQ(personalNavigation()->viewControllers().size(), 2u);
        pf::ViewController *top = personalTop();
        if (auto *standIn = dynamic_cast<ValuesScreen *>(top)) {
            EXPECT_EQ(standIn->className, c.screen);
            EXPECT_EQ(standIn->modelview, c.modelview);
            // Only the coupon list is given the tab frame and the personal screen as its coupon
            // delegate, and it is the only case that keeps the tab bar shown.
            EXPECT_EQ(standIn->tabBarScreen(), c.screen == "CouponListController" ? tabs : nullptr);
            EXPECT_EQ(standIn->couponDelegate, c.screen == "CouponListController" ? personal : nullptr);
        } else if (auto *page = dynamic_cast<TestPage *>(top)) {
            EXPECT_EQ(page->myurl, c.screen);
        } else {
            EXPECT_EQ(QString::fromLatin1(top->metaObject()->className()), c.screen);
        }
        EXPECT_EQ(tabs->isTabbarHidden(), c.tabBarHidden);
        // A row index below zero means no row is selected, so the tapped row must have been
        // deselected once its screen opened.
        EXPECT_FALSE(rows->indexPathForSelectedRow().row >= 0) << "the row stays selected";
        backToPersonal();
        EXPECT_FALSE(tabs->isTabbarHidden());
    }

    // A screen not built yet opens nothing and keeps the tab bar.
    pf::ScreenRegistry::shared().remove("InviteViewController");
    ASSERT_TRUE(tapRow(3, 0));
    EXPECT_EQ(personalNavigation()->viewControllers().size(), 1u);
    EXPECT_FALSE(tabs->isTabbarHidden());
}

// The rows are told apart by their "id", not by where they stand: a list in another order still opens,
// counts and switches the right thing, and a row without a known id does nothing.
TEST_F(PersonalCentreTest, RowsGoByTheirIdNotByWhereTheyStand)
{
    // Builds a bundle folder identical to the real one except for SettingArray.json: every other
    // entry is a symbolic link back to the original. The reordered list moves the rows into
    // different sections, adds a row without an id and drops several others.
    const QString bundle = pf::Bundle::folder();
    const QString reordered = testsupport::dataFolder() + "/reordered-bundle";
    QDir().mkpath(reordered);
    for (const QString &name : QDir(bundle).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (name != "SettingArray.json") {
            ASSERT_TRUE(QFile::link(bundle + "/" + name, reordered + "/" + name)) << name.toStdString();
        }
    }
    QFile list(reordered + "/SettingArray.json");
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(R"([[{"id": "profile", "title": ""}],
                  [{"id": "logout", "title": "退出登录"}, {"id": "records", "title": "订单记录"}],
                  [{"id": "coupons", "title": "我的优惠券"}, {"title": "无名行"}],
                  [{"id": "pushSound", "title": "推送声音"}, {"id": "redBag", "title": "我的红包"}],
                  [{"id": "complaints", "title": "投诉记录"}],
                  [{"id": "share", "title": "分享给好友"}]])");
    list.close();
    // The folder is reset right after opening, and the assertions below still see the reordered
    // rows, so the list is read while the screen opens.
    pf::Bundle::setFolder(reordered);
    storeResident();
    openPersonal();
    pf::Bundle::setFolder({});

    // The counters follow the ids: the coupons now appear at (2,0), the red bag's balance at (3,1)
    // and the complaints at (4,0). The id-less row at (2,1) shows nothing, and the switch appears
    // only at the pushSound row (3,0).
    EXPECT_EQ(subtitle(settingCell(2, 0)), "14张");
    EXPECT_EQ(subtitle(settingCell(3, 1)), "￥500");
    EXPECT_EQ(subtitle(settingCell(4, 0)), "7条");
    EXPECT_EQ(subtitle(settingCell(2, 1)), "");
    EXPECT_FALSE(settingCell(3, 0)->isopen()->isHidden());
    EXPECT_TRUE(settingCell(3, 1)->isopen()->isHidden());

    struct Case {
        int section, row;
        QString screen; // none: nothing opens
    };
    // The id-less row and the pushSound row open nothing. "records" at (1,1) opens the order list,
    // and "complaints" at (4,0) opens the records screen.
    const Case cases[] = {
        {0, 0, "ProfileViewController"},
        {1, 1, "OrderListViewController"},
        {2, 0, "CouponListController"},
        {3, 1, "MyRedBagViewController"},
        {4, 0, "RecordViewController"},
        {2, 1, ""},
        {3, 0, ""},
    };
    for (const Case &c : cases) {
        // Labels each case as section times ten plus row, so 21 means section 2, row 1.
        SCOPED_TRACE(c.section * 10 + c.row);
        ASSERT_TRUE(tapRow(c.section, c.row));
        if (c.screen.isEmpty()) {
            EXPECT_EQ(personalNavigation()->viewControllers().size(), 1u);
            continue;
        }
        ASSERT_EQ(personalNavigation()->viewControllers().size(), 2u);
        pf::ViewController *top = personalTop();
        auto *standIn = dynamic_cast<ValuesScreen *>(top);
        EXPECT_EQ(standIn ? standIn->className : QString::fromLatin1(top->metaObject()->className()),
                  c.screen);
        backToPersonal();
    }
    // The "logout" row now stands first in section 1 and still asks for confirmation.
    ASSERT_TRUE(tapRow(1, 0));
    auto *alert = driver().find<pf::AlertView>();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), "是否退出？");
}

TEST_F(PersonalCentreTest, LeavingTheCouponListClearsTheNewCouponsAndTheTabBadge)
{
    storeResident();
    openPersonal();
    PVTabBarButton *tab = tabs->tabBar()->items().at(4);
    // The sample counters hold three new coupons over two cards.
    EXPECT_TRUE(testsupport::waitFor([&] {
        pf::NotificationCenter::defaultCenter().post("getCoupon");
        return tab->badgeValueView()->titleForState(pf::Control::Normal) == "3";
    }));
    int homeBadgeRefreshes = 0;
    // The QObject only serves as the observer's key, so that it can be removed at the end before
    // it goes out of scope.
    QObject listener;
    pf::NotificationCenter::defaultCenter().addObserver(
        &listener, "refreshHomeBadgle", [&](const pf::Notification &) { ++homeBadgeRefreshes; });

    // The coupon list knows only the coupon-list delegate it was handed.
    ASSERT_TRUE(tapRow(1, 1));
    auto *coupons = dynamic_cast<ValuesScreen *>(personalTop());
    ASSERT_NE(coupons, nullptr);
    ASSERT_NE(coupons->couponDelegate, nullptr);
    // Calling the delegate the coupon list was handed must, in one step, zero the stored coupon
    // badge, post exactly one "refreshHomeBadgle" and hide the tab badge.
    coupons->couponDelegate->backToRefreshBadge();
    EXPECT_EQ(LocalizePush::shareLocalizePush().getSettingBadgleWithCoupon(), 0);
    EXPECT_EQ(homeBadgeRefreshes, 1);
    EXPECT_TRUE(tab->badgeValueView()->isHidden());
    pf::NotificationCenter::defaultCenter().removeObserver(&listener);
}

TEST_F(PersonalCentreTest, LogOutWithAShortPushTokenSendsOnlyTheLogOutAndShowsTheLoginOverTabZero)
{
    storeResident();
    // "abc" is the short push token the test name refers to. The remembered account also stores
    // the password, so the test can check what log-out removes.
    LocalData::updateDeviceToken("abc");
    LocalData::updateNormalUserInfo("13800138000", "demo1234");
    LocalData::updateRemember(true);
    LocalData::updateRememberAccount("13800138000", "demo1234");
    openPersonal();

    ASSERT_TRUE(tapRow(5, 6));
    auto *alert = driver().find<pf::AlertView>();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "警告");
    EXPECT_EQ(alert->message(), "是否退出？");
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "确定");
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "取消");
    // Cancelling must leave the resident logged in and his remembered password untouched.
    driver().tapText("取消");
    clock->advance(1);
    EXPECT_TRUE(LMUserDetail::isLogin());
    EXPECT_EQ(LocalData::getRememberAccount().value_or(QJsonObject()).value("psw"), "demo1234");

    ASSERT_TRUE(tapRow(5, 6));
    // Clearing the recorded requests before confirming means that only the requests caused by
    // log-out are checked below.
    server.clearRequests();
    driver().tapText("确定");
    clock->advance(1);
    flush();
    EXPECT_FALSE(LMUserDetail::isLogin());
    // The password he logged in with goes with him; his number stays for the log-in screen.
    EXPECT_FALSE(LocalData::fetchNormalUserInfo());
    // After log-out, the remembered account keeps only the "admin" number, with no password.
    EXPECT_EQ(LocalData::getRememberAccount(), (QJsonObject{{"admin", "13800138000"}}));
    EXPECT_EQ(tabs->currentItemIndex(), 0);
    auto *login = dynamic_cast<pf::NavigationController *>(tabs->presentedViewController());
    ASSERT_NE(login, nullptr);
    auto *standIn = dynamic_cast<ValuesScreen *>(login->viewControllers().front());
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(standIn->className, "LoginViewController");
    ASSERT_TRUE(testsupport::waitFor([&] { return requestsTo("/1.0/customer/logout") == 1; }));
    flush();
    // No token request: the only other one is the home tab's unread count as it appears. The home's
    // pictures may still be on their way from its first appearance, on a busy machine past the clearing.
    for (const server::RecordedRequest &request : server.requests())
        EXPECT_TRUE(request.path.startsWith("/files/") || request.path == "/1.0/customer/logout" ||
                    request.path == "/1.0/parvel/messagecenterCountunread")
            << request.path.toStdString();
}

TEST_F(PersonalCentreTest, ALogOutLeavesNothingOfTheResidentOnTheScreensTheTabFrameKeeps)
{
    // A real avatar is set, and both the counters and the home cards are loaded first, so every
    // check after log-out has something it could have kept.
    storeResident();
    LMUserDetail user = *LMUserDetail::getUserDetail();
    user.portraitUrl = server.baseUrl() + "/files/avatar_zhangsan.jpg";
    LMUserDetail::updateUserDetail(user);
    openPersonal();
    ASSERT_EQ(subtitle(settingCell(1, 0)), "￥500");
    ASSERT_TRUE(testsupport::waitFor([&] { return !home->cardSection()->cards().isEmpty(); }));
    // A screen the resident left open on the home tab.
    tabs->selectedItemAtIndex(0);
    flush();
    ASSERT_EQ(titleText(), "翠湖花园");
    // A bare screen pushed onto the home stack must be popped by log-out, leaving each tab's stack
    // at its root.
    tabs->navigationControllers().at(0)->pushViewController(new PVBaseViewController, false);
    tabs->selectedItemAtIndex(4);
    flush();

    ASSERT_TRUE(tapRow(5, 6));
    driver().tapText("确定");
    clock->advance(1);
    flush();
    ASSERT_FALSE(LMUserDetail::isLogin());
    for (pf::NavigationController *stack : tabs->navigationControllers())
        EXPECT_EQ(stack->viewControllers().size(), 1u);
    EXPECT_TRUE(home->cardSection()->cards().isEmpty());
    EXPECT_TRUE(home->cardSection()->recommendations().isEmpty());
    EXPECT_TRUE(home->configData().isEmpty());

    // Whoever comes next finds the counters of nobody, even when his own do not come.
    server.on("GET", "/1.0/personalGetTotals", server::ApiReply::failure(500, "down", 500));
    tabs->presentedViewController()->dismissViewController(false);
    flush();
    EXPECT_TRUE(titleText().isEmpty()) << titleText().toStdString();
    const int before = requestsTo("/1.0/personalGetTotals");
    tabs->selectedItemAtIndex(4);
    settleCounters(before + 1);
    // No stale values remain: the balance shows ￥0, and the coupons and complaints show 0.
    EXPECT_EQ(subtitle(settingCell(1, 0)), "￥0");
    EXPECT_EQ(subtitle(settingCell(1, 1)), "0张");
    EXPECT_EQ(subtitle(settingCell(2, 1)), "0条");
    auto *head = dynamic_cast<MyCell *>(rowCell(0, 0));
    ASSERT_NE(head, nullptr);
    const QStringList texts = driver().visibleTexts();
    // Neither the resident's name nor his masked number may remain in the head row, and the avatar
    // has no URL left to load.
    EXPECT_FALSE(texts.contains("张三"));
    EXPECT_FALSE(texts.contains("138****8000"));
    NetImageView *avatar = showntext::onlyShownIn<NetImageView>(driver(), head);
    ASSERT_TRUE(avatar);
    EXPECT_FALSE(avatar->imageURL().isValid());
}

TEST_F(PersonalCentreTest, TheVersionCheckReportsEachOutcomeAndUpgradeOpensTheInstallLink)
{
    storeResident();
    openPersonal();
    struct Case {
        server::ApiReply reply;
        std::optional<pf::ProgressHud::State> state; // none: the HUD is gone
        QString text;
    };
    // An empty object, an object without "result" and an empty "info" array all count as up to
    // date. A failure shows the server's own message as an error. None of these outcomes opens an
    // alert.
    const Case cases[] = {
        {server::ApiReply::json(QJsonObject()), pf::ProgressHud::State::Success, "当前为最新版本"},
        // No newer build described: the resident hears that the app is up to date.
        {server::ApiReply::json(QJsonObject{{"note", "no result"}}), pf::ProgressHud::State::Success,
         "当前为最新版本"},
        {server::ApiReply::json({{"result", 0}, {"info", QJsonArray()}}), pf::ProgressHud::State::Success,
         "当前为最新版本"},
        // A failure is said as such, never as "当前为最新版本".
        {server::ApiReply::failure(1, "服务器维护中"), pf::ProgressHud::State::Error, "服务器维护中"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        server.on("GET", "/1.0/version", c.reply);
        const int before = requestsTo("/1.0/version");
        ASSERT_TRUE(tapRow(5, 2));
        EXPECT_TRUE(testsupport::waitFor(
            [&] { return requestsTo("/1.0/version") > before && testsupport::transportQuiet(); }));
        flush();
        if (c.state) {
            ASSERT_NE(hud(), nullptr);
            EXPECT_EQ(hud()->state(), *c.state);
            EXPECT_EQ(hud()->text(), c.text);
        } else {
            EXPECT_EQ(hud(), nullptr);
        }
        EXPECT_EQ(driver().find<pf::AlertView>(), nullptr);
        // Advancing three seconds lets the HUD clear before the next case taps the row again.
        clock->advance(3);
    }

    server.on(
        "GET", "/1.0/version",
        server::ApiReply::json(json(
            R"({"result": 0, "info": [{"version": "4.1", "size": 12, "func": ["A", "B"], "bug": ["C"]}]})")));
    ASSERT_TRUE(tapRow(5, 2));
    ASSERT_TRUE(testsupport::waitFor([&] { return driver().find<pf::AlertView>() != nullptr; }));
    pf::AlertView *alert = driver().find<pf::AlertView>();
    EXPECT_EQ(alert->title(), "发现新版本");
    // The "func" and "bug" entries are joined into one list of bullet lines, A, B and then C, and
    // the size of 12 is shown as "12M".
    EXPECT_EQ(alert->message(), "最新版本:2.1\r\n新版本大小:12M\r\n主要功能:\r\n•A\r\n•B\r\n•C\r\n");
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "下一次");
    // Choosing "升级" must make the device open the install link exactly once.
    driver().tapText("升级");
    clock->advance(1);
    ASSERT_EQ(devices->device.openedUrls().size(), 1);
    EXPECT_EQ(devices->device.openedUrls().front().toString(), Osprey::installLink());
}

TEST_F(PersonalCentreTest, Screenshots)
{
    // For each height, a fresh app delegate is built over the same devices, so the screenshot is
    // taken at that screen height. The files are named personal-568 and personal-480.
    for (const qreal height : {568.0, 480.0}) {
        pf::Screen::setHeight(height);
        delegate = std::make_unique<PVAppDelegate>(*devices);
        storeResident();
        openPersonal();
        EXPECT_TRUE(driver().saveScreenshot(screenshotPath(QStringLiteral("personal-%1").arg(int(height)))));
    }
}
