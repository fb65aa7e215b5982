// The whole app against the local API server with its sample data: the first start, the intro, the
// log-in over the tab frame, the five tabs after logging in with the sample account, and the home screen
// following the address set in its popup.
#include "app/account/UserAddressView.h"
#include "app/common/LMUserDetail.h"
#include "app/home/HomeViewController.h"
#include "app/program/AppConfig.h"
#include "app/program/HalvioApp.h"
#include "app/shell/PVAppDelegate.h"
#include "app/shell/intro/UserIntroView.h"
#include "app/shell/scan/ScannerViewController.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/app/AppFixture.h"
#include "tests/support/ShownText.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>

namespace {

// Adds to AppFixture the two helpers that the launching tests share. One returns what the tab
// frame presents, and the other walks from the intro to a logged-in tab frame. The three
// configuration tests use only AppFixture's data folder and AppConfig::parse, and never launch the
// app.
class EndToEndTest : public AppFixture {
protected:
    // Returns whatever the tab frame has presented over itself, or null. passIntroAndLogIn reads
    // it to see the log-in screen appear and then to see it dismissed.
    pf::ViewController *presented() const
    {
        return app->delegate().tabBarViewController()->presentedViewController();
    }

    // Pages through the intro, then logs in on the sample account; `shots` takes the screenshots.
    void passIntroAndLogIn(bool shots)
    {
        PVAppDelegate &delegate = app->delegate();
        // The intro lies over everything; four drags take it through its pages and past the last one.
        ASSERT_NE(delegate.introView(), nullptr);
        if (shots)
            shoot("01-intro.png");
        // swipeThroughIntro comes from AppFixture. The assertion that follows holds only once the
        // delegate has dropped its intro view.
        swipeThroughIntro();
        ASSERT_EQ(delegate.introView(), nullptr);

        // The log-in screen is over the tab frame.
        auto *navigation = qobject_cast<pf::NavigationController *>(presented());
        // qobject_cast yields null when the presented screen is not a navigation controller, and
        // the assertion then stops the helper before topViewController is dereferenced.
        ASSERT_NE(navigation, nullptr);
        EXPECT_EQ(QString::fromLatin1(navigation->topViewController()->metaObject()->className()),
                  "LoginViewController");
        if (shots)
            shoot("02-login.png");

        // submitLogIn reports trouble through gtest assertions. Those return only from
        // submitLogIn, so HasFatalFailure is checked here before waiting on a log-in that will not
        // come.
        submitLogIn();
        if (HasFatalFailure())
            return;
        // The log-in answers asynchronously, so waitFor polls the shared user record until it
        // reports a logged-in user.
        ASSERT_TRUE(testsupport::waitFor([&] { return LMUserDetail::isLogin(); }));
        // The log-in screen is dismissed on the fake clock. Up to 20 half-second steps, 10 seconds
        // of app time, are given before the check that nothing is presented; the loop stops early
        // as soon as presented() is null.
        for (int i = 0; i < 20 && presented(); ++i) {
            clock->advance(0.5);
            QCoreApplication::processEvents();
        }
        ASSERT_EQ(presented(), nullptr);
    }
};

TEST_F(EndToEndTest, FirstStartThroughTheIntroAndTheLogInToTheFiveTabs)
{
    app->launch();
    PVAppDelegate &delegate = app->delegate();
    PVTabBarViewController *frame = delegate.tabBarViewController();
    ASSERT_NE(frame, nullptr);

    // Passing true captures the intro and log-in screens as 01 and 02.
    passIntroAndLogIn(true);
    // A fatal failure inside the helper returns only from the helper, so the test has to end here
    // itself.
    if (HasFatalFailure())
        return;
    // The sample account's mobile number is read back from the shared user record that the log-in
    // filled.
    EXPECT_EQ(LMUserDetail::getUserDetail()->mobile, "13800138000");
    clock->advance(3); // lets the HUD fade
    shoot("03-home.png");

    // Five tabs; each shows its own screen.
    const QStringList titles = {"首页", "邻里", "扫描", "周边", "我"};
    // All five tab titles must be on screen before any of them is tapped.
    for (int tab = 0; tab < titles.size(); ++tab) {
        ASSERT_NE(driver().findByText(titles[tab]), nullptr) << titles[tab].toStdString();
    }
    // Going from the last tab down to the first, each tap moves the selection away from the tab
    // that was current. After the scan tab the frame is back on tab 0, so the next tap, tab 1,
    // still changes it.
    for (int tab = 4; tab >= 0; --tab) {
        ASSERT_TRUE(driver().tapText(titles[tab])) << titles[tab].toStdString();
        // Half a second of app time lets the switch finish before the index is read.
        clock->advance(0.5);
        EXPECT_EQ(frame->currentItemIndex(), tab);
        if (tab == 2) {
            // The scan tab opens the camera scanner over everything; its back button returns home.
            auto *scanner = dynamic_cast<ScannerViewController *>(frame->presentedViewController());
            ASSERT_NE(scanner, nullptr);
            ASSERT_TRUE(driver().tap(scanner->overlay().back));
            clock->advance(0.5);
            // The scanner's back button leaves the frame on tab 0, not on tab 2.
            EXPECT_EQ(frame->currentItemIndex(), 0);
        }
    }
}

TEST_F(EndToEndTest, TheSigningSecretNeedNotBeOnTheCommandLine)
{
    // One file in the test data folder is shared by all three cases, so only the environment and
    // the arguments vary.
    const QString file = testsupport::dataFolder() + "/secret.json";
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(R"({"apiSecret": "FromTheFile00000"})");
    out.close();

    // Each case sets or clears HALVIO_API_SECRET, passes its own arguments, and names the secret
    // expected to win. Together the rows fix the order: command line over environment, and
    // environment over file.
    struct Case {
        const char *name;
        QByteArray environment;
        QStringList arguments;
        QString secret;
    };
    const Case cases[] = {
        {"file", {}, {"halvio", "--config", file}, "FromTheFile00000"},
        {"environment over the file", "FromTheEnv000000", {"halvio", "--config", file}, "FromTheEnv000000"},
        {"command line over both",
         "FromTheEnv000000",
         {"halvio", "--config", file, "--secret", "Typed"},
         "Typed"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // An empty environment field removes the variable, so a value left by an earlier case or
        // by the shell cannot override the file in the first case.
        if (c.environment.isEmpty())
            qunsetenv("HALVIO_API_SECRET");
        else
            qputenv("HALVIO_API_SECRET", c.environment);
        // A fresh AppConfig for each case keeps a secret from one case out of the next.
        AppConfig parsed;
        QString error;
        ASSERT_TRUE(AppConfig::parse(c.arguments, &parsed, &error)) << error.toStdString();
        EXPECT_EQ(parsed.apiSecret, c.secret);
    }
    // Cleared after the loop so later tests run without the variable.
    qunsetenv("HALVIO_API_SECRET");

    AppConfig ignored;
    QString help;
    // With --help, parse returns false and puts the help text in the error string. simplified()
    // folds line breaks and runs of spaces, so a phrase wrapped across lines still matches.
    EXPECT_FALSE(AppConfig::parse({"halvio", "--help"}, &ignored, &help));
    EXPECT_TRUE(help.simplified().contains("HALVIO_API_SECRET")) << help.toStdString();
    EXPECT_TRUE(help.simplified().contains("process list"));
}

TEST_F(EndToEndTest, ConfigurationFileAndCommandLineMerge)
{
    const QString file = testsupport::dataFolder() + "/halvio.json";
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    const QString filePictures = testsupport::dataFolder() + "/pictures-of-the-file";
    const QString typedPictures = testsupport::dataFolder() + "/pictures-typed";
    ASSERT_TRUE(QDir().mkpath(filePictures) && QDir().mkpath(typedPictures));
    // The camera folder path is spliced into the JSON as UTF-8 bytes. The nested settings map is
    // expected to come through unchanged in AppConfig::settings.
    out.write(R"({"server": "http://127.0.0.1:9000", "screenHeight": 480, "systemVersion": "6.1",
                 "cameraFolder": ")" +
              filePictures.toUtf8() + R"(",
                 "settings": {"HALVIO_WEATHER_BASE_URL": "http://127.0.0.1:9001"}})");
    out.close();

    AppConfig parsed;
    QString error;
    // The file says 6.1 but --system-version says 7.1, and the command line wins. Keys the command
    // line leaves out keep the file's values.
    ASSERT_TRUE(AppConfig::parse({"halvio", "--config", file, "--system-version", "7.1"}, &parsed, &error))
        << error.toStdString();
    EXPECT_EQ(parsed.server, "http://127.0.0.1:9000");
    EXPECT_EQ(parsed.screenHeight, 480);
    EXPECT_EQ(parsed.systemVersion, "7.1");
    EXPECT_EQ(parsed.cameraFolder, filePictures);
    EXPECT_EQ(parsed.settings.value("HALVIO_WEATHER_BASE_URL"), "http://127.0.0.1:9001");
    AppConfig typed;
    ASSERT_TRUE(
        AppConfig::parse({"halvio", "--config", file, "--camera-folder", typedPictures}, &typed, &error))
        << error.toStdString();
    EXPECT_EQ(typed.cameraFolder, typedPictures);
    EXPECT_EQ(typed.windowScale, 0) << "fitted to the screen unless forced";
    ASSERT_TRUE(AppConfig::parse({"halvio", "--config", file, "--window-scale", "1.5"}, &typed, &error));
    EXPECT_EQ(typed.windowScale, 1.5);

    // Each list must be refused with a message. The rows are: a non-http server; a scale that is
    // not a number; a scale of 9; a server URL with a query; a screen height of 500; a camera
    // folder that does not exist; a camera folder that is a file; and a missing config file.
    const QStringList bad[] = {{"halvio", "--server", "ftp://x"},
                               {"halvio", "--window-scale", "big"},
                               {"halvio", "--window-scale", "9"},
                               {"halvio", "--server", "http://x/api?y=1"},
                               {"halvio", "--screen-height", "500"},
                               {"halvio", "--camera-folder", testsupport::dataFolder() + "/no-pictures"},
                               {"halvio", "--camera-folder", file},
                               {"halvio", "--config", testsupport::dataFolder() + "/missing.json"}};
    for (const QStringList &arguments : bad) {
        AppConfig ignored;
        EXPECT_FALSE(AppConfig::parse(arguments, &ignored, &error)) << arguments.join(' ').toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST_F(EndToEndTest, ConfigurationRefusesWhatItCannotUseAndSaysWhy)
{
    const QString file = testsupport::dataFolder() + "/halvio.json";
    struct Case {
        const char *content;
        const char *says;
    };
    // Each file content is paired with part of the message it must produce. The rows cover
    // malformed versions, a wrong value type, a JSON array, a bare JSON string, and truncated
    // JSON.
    const Case cases[] = {
        {R"({"systemVersion": "abc"})", "\"systemVersion\" must be a version number such as 6.1 or 7.0"},
        {R"({"systemVersion": "7"})", "\"systemVersion\" must be a version number"},
        {R"({"systemVersion": "7.0 beta"})", "\"systemVersion\" must be a version number"},
        {R"({"cameraFolder": 2})", "\"cameraFolder\" must be a text"},
        {R"([{"server": "http://127.0.0.1:9000"}])", "must hold a JSON object {…}, not a list"},
        {R"("http://127.0.0.1:9000")", "must hold a JSON object {…}, not a bare value"},
        {R"({"server": "http://127.0.0.1:9000",)", "is not valid JSON"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.content);
        QFile out(file);
        // Truncate keeps a shorter content from leaving the tail of the previous one in the file.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.content);
        out.close();
        AppConfig ignored;
        QString error;
        EXPECT_FALSE(AppConfig::parse({"halvio", "--config", file}, &ignored, &error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.says))) << error.toStdString();
        // QJsonParseError's text for a successful parse is "no error occurred". Finding it here
        // would mean a parser message was shown for a refusal that had nothing to do with parsing.
        EXPECT_FALSE(error.contains("no error occurred")) << error.toStdString();
    }
    AppConfig ignored;
    QString error;
    // The version check also covers --system-version on the command line, and the message names
    // the file's key.
    EXPECT_FALSE(AppConfig::parse({"halvio", "--system-version", "abc"}, &ignored, &error));
    EXPECT_TRUE(error.contains("systemVersion")) << error.toStdString();
}

TEST_F(EndToEndTest, TheHomeScreenShowsTheCommunityAndFollowsItsAddress)
{
    app->launch();
    passIntroAndLogIn(false);
    if (HasFatalFailure())
        return;
    // The home screen is the root of the first tab's navigation stack.
    auto *home = dynamic_cast<HomeViewController *>(
        app->delegate().tabBarViewController()->navigationControllers().at(0)->viewControllers().front());
    ASSERT_NE(home, nullptr);
    // The community, three banners with their copies, the grid and the activity block.
    const auto title = [&] { return showntext::barTitle(driver(), home->view()); };
    const auto popupShown = [&] { return driver().find<UserAddressView>(); };
    // The title, the slide's five pages and the activity data come from separate loads, so all
    // three are awaited together.
    const bool shown = testsupport::waitFor([&] {
        return title() == "翠湖花园" && home->slide()->pageCount() == 5 && !home->activityData().isEmpty();
    });
    ASSERT_TRUE(shown) << title().toStdString() << " " << home->slide()->pageCount() << " "
                       << home->activityData().size();
    clock->advance(3);
    for (const char *text : {"社区公告", "更多服务", "社区活动", "邻里市集"})
        EXPECT_NE(driver().findByText(QString::fromUtf8(text)), nullptr) << text;

    // After a registration the log-in asks for the address: the popup opens and, untouched, closes.
    pf::NotificationCenter::defaultCenter().post("kSetUserAddress", QStringLiteral("1"));
    ASSERT_NE(popupShown(), nullptr);
    // Seven untouched seconds let the popup close itself. The deferred deletes are then delivered
    // so that find no longer sees the deleted view.
    clock->advance(7);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(popupShown(), nullptr);

    // Tapping the community sets an address; the title and the configuration follow it.
    ASSERT_TRUE(driver().tap(showntext::barTitleLabel(driver(), home->view())));
    UserAddressView *popup = popupShown();
    ASSERT_NE(popup, nullptr);
    // These are the five levels in the order the popup takes them. Each level's button loads its
    // list, and the row with the given name is then tapped.
    const std::pair<UserAddressView::AddressType, const char *> path[] = {
        {UserAddressView::Province, "北京市"},
        {UserAddressView::City, "北京市"},
        {UserAddressView::District, "朝阳区"},
        {UserAddressView::Community, "望京花园"},
        {UserAddressView::Building, "5号楼"}};
    for (const auto &[type, name] : path) {
        ASSERT_TRUE(driver().tap(popup->button(type)));
        // Each level's list comes from the server, so the row search waits until dataArray is
        // non-empty.
        ASSERT_TRUE(testsupport::waitFor([&] { return !popup->dataArray().isEmpty(); })) << name;
        clock->advance(0.5);
        pf::TableViewCell *row = nullptr;
        // The last visible cell whose text equals the name is kept. If none matches, row stays
        // null and the assertion fails, naming the level.
        for (pf::TableViewCell *cell : popup->tableView()->visibleCells())
            row = cell->textLabel()->text() == QString::fromUtf8(name) ? cell : row;
        ASSERT_TRUE(row && driver().tap(row)) << name;
        clock->advance(0.5);
    }
    EXPECT_EQ(popup->unitNumber()->text(), "1201"); // kept from the record
    shoot("04-address.png");
    ASSERT_TRUE(driver().tap(popup->sureBtn()));
    // Confirming reloads the home for the new community, so the new title and a page count of 4
    // are awaited together.
    ASSERT_TRUE(
        testsupport::waitFor([&] { return title() == "望京花园" && home->slide()->pageCount() == 4; }));
    EXPECT_EQ(popupShown(), nullptr);
    // The shared user record now carries the chosen community's id.
    EXPECT_EQ(LMUserDetail::getUserDetail()->community_id, "1004");
    clock->advance(3);
    EXPECT_NE(driver().findByText("物业缴费"), nullptr);
    EXPECT_TRUE(waitForCompleteScreen());
    shoot("05-home-wangjing.png");
}

} // namespace
