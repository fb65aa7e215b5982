// The resident stays logged in while the server program starts over under the running app: on a fresh
// state (the pair the app holds is still accepted but acts for nobody) or with its issued keys forgotten
// (the pair is refused, and the new one is bound to no account). The account screens show the resident's
// own figures and list, never "请先登录" under a logged-in home; a stored password the fresh server
// refuses takes the resident to the log-in screen with the server's word. The same holds for an app that
// starts again with the resident stored after the server started over, which logs in once.
#include "app/common/LocalData.h"
#include "app/repairs/RecordViewController.h"
#include "platform/ui/NavigationController.h"
#include "tests/support/QuietTransport.h"
#include "tests/support/ServerProgram.h"
#include "tests/window/ResidentWindowFixture.h"

#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <utility>

namespace {

struct StartOver {
    const char *name;
    bool freshState;    // the state file is replaced by a new one
    bool keysForgotten; // the issued-keys file is emptied
};

void PrintTo(const StartOver &way, std::ostream *out)
{
    *out << way.name;
}

class ServerStartsOverFixture : public ResidentWindowFixture {
protected:
    int screenHeight() const override { return 568; }

    void beforeStart() override
    {
        ResidentWindowFixture::beforeStart();
        ASSERT_TRUE(folder.isValid());
        const QString origin = program.start(arguments(statePath()));
        ASSERT_FALSE(origin.isEmpty()) << program.output().toStdString();
        config.server = origin;
        config.apply();
    }
    void TearDown() override
    {
        ResidentWindowFixture::TearDown();
        again.stop();
    }

    QString statePath() const { return folder.filePath(QStringLiteral("state-%1.sqlite").arg(m_starts)); }
    QStringList arguments(const QString &state) const
    {
        return {"--key",   kKey,  "--secret", kSecret,
                "--state", state, "--keys",   folder.filePath(QStringLiteral("keys.json"))};
    }

    // Stops the server program and starts it again on the same port, as `way` says.
    void startOver(const StartOver &way)
    {
        const QString port = QString::number(QUrl(program.origin()).port());
        program.stop();
        if (way.freshState)
            ++m_starts;
        if (way.keysForgotten) {
            QFile keys(folder.filePath(QStringLiteral("keys.json")));
            ASSERT_TRUE(keys.open(QIODevice::WriteOnly | QIODevice::Truncate));
        }
        // It prints each request, for `again.requestLines`.
        const QString origin = again.start(arguments(statePath()) + QStringList{"--port", port}, true);
        ASSERT_EQ(origin, program.origin()) << again.output().toStdString();
    }

    // Quits the app, starts the server program over as `way` says, and starts the app again on what it
    // keeps, its window shown.
    void startAgainAfter(const StartOver &way)
    {
        host.reset();
        app.reset();
        startOver(way);
        if (HasFatalFailure())
            return;
        app = std::make_unique<HalvioApp>(config, false);
        app->launch();
        showWindow();
    }

    // How many key exchanges and log-ins the program started over was asked for, once the app has no
    // request on its way.
    std::pair<qsizetype, qsizetype> exchangesAndLogIns()
    {
        EXPECT_TRUE(waitUntil(testsupport::transportQuiet));
        const QStringList lines = again.requestLines();
        EXPECT_FALSE(lines.isEmpty()) << again.output().toStdString();
        return {lines.filter(QRegularExpression("^POST /1\\.0/auth[ ?]")).size(),
                lines.filter(QRegularExpression("^POST /1\\.0/customer/login[ ?]")).size()};
    }

    // 我: the tab's rows once `figures` show.
    void expectPersonalFigures(const QStringList &figures)
    {
        ASSERT_TRUE(tapText("我"));
        EXPECT_TRUE(waitUntil([&] {
            const QStringList shown = driver().visibleTexts();
            return std::all_of(figures.cbegin(), figures.cend(),
                               [&](const QString &figure) { return shown.contains(figure); });
        })) << driver().visibleTexts().join(' ').toStdString();
    }

    // The HUD's text or a toast, as it shows now.
    QString hudText() const
    {
        pf::ProgressHud *hud = pf::ProgressHud::current(app->delegate().window());
        return hud ? hud->text() : QString();
    }

    QTemporaryDir folder;
    ServerProgram again; // the program started over
    int m_starts = 0;
};

class ServerStartsOverWindowTest : public ServerStartsOverFixture,
                                   public testing::WithParamInterface<StartOver> {};

TEST_P(ServerStartsOverWindowTest, TheAccountScreensShowTheResidentsOwnFiguresAndList)
{
    SKIP_WITHOUT_WINDOW_DISPLAY();
    showLoggedIn();
    if (HasFatalFailure())
        return;
    startOver(GetParam());
    if (HasFatalFailure())
        return;

    // 我, opened for the first time after the server started over, shows the sample figures, not the
    // zeros it starts with.
    expectPersonalFigures({"￥500", "14张", "7条"});
    settle();
    EXPECT_NE(hudText(), "请先登录");
    EXPECT_FALSE(driver().visibleTexts().contains("请先登录"));
    ASSERT_EQ(frame()->presentedViewController(), nullptr) << "the log-in screen opened";

    // 投诉记录 lists the resident's seven complaints.
    pf::NavigationController *stack = frame()->navigationControllers().at(4);
    ASSERT_TRUE(tapCell("投诉记录"));
    QPointer<RecordViewController> records = waitForTopOf<RecordViewController>(stack);
    ASSERT_NE(records, nullptr);
    EXPECT_TRUE(waitUntil([&] { return records->dataArray().size() == 7; })) << records->dataArray().size();
    settle();
    EXPECT_NE(hudText(), "请先登录");
    EXPECT_TRUE(driver().visibleTexts().contains("小区垃圾清运不及时"));
    keepPicture(windowtest::grabHost(*host), QStringLiteral("server-starts-over-%1").arg(GetParam().name));
    EXPECT_TRUE(LMUserDetail::isLogin());
}

TEST_P(ServerStartsOverWindowTest, AStartLogsTheStoredResidentInOnceAndShowsTheResidentsData)
{
    SKIP_WITHOUT_WINDOW_DISPLAY();
    showLoggedIn();
    if (HasFatalFailure())
        return;
    startAgainAfter(GetParam());
    if (HasFatalFailure())
        return;

    // The start's silent log-in and the renewal a refused request asks for are one log-in, whichever
    // comes first; "请先登录" shows at no moment.
    bool askedToLogIn = false;
    const auto watching = [&](const std::function<bool()> &done) {
        return waitUntil([&] {
            askedToLogIn = askedToLogIn || showsMessage(QStringLiteral("请先登录"));
            return done();
        });
    };
    ASSERT_TRUE(watching([&] {
        pf::View *tab = driver().findByText("我");
        return tab && driver().whatCovers(tab).isEmpty();
    }));
    ASSERT_TRUE(tapText("我"));
    const QStringList figures = {"￥500", "14张", "7条"};
    EXPECT_TRUE(watching([&] {
        const QStringList shown = driver().visibleTexts();
        return std::all_of(figures.cbegin(), figures.cend(),
                           [&](const QString &figure) { return shown.contains(figure); });
    })) << driver().visibleTexts().join(' ').toStdString();
    EXPECT_TRUE(watching(testsupport::transportQuiet));
    EXPECT_EQ(exchangesAndLogIns(), std::make_pair(qsizetype(1), qsizetype(1)))
        << again.requestLines().join('\n').toStdString();
    EXPECT_FALSE(askedToLogIn);
    EXPECT_EQ(frame()->presentedViewController(), nullptr) << "the log-in screen opened";
    EXPECT_TRUE(LMUserDetail::isLogin());
    keepPicture(windowtest::grabHost(*host),
                QStringLiteral("start-after-server-starts-over-%1").arg(GetParam().name));
}

const StartOver kWays[] = {
    {"fresh_state", true, false},
    {"keys_forgotten", false, true},
};

INSTANTIATE_TEST_SUITE_P(Ways, ServerStartsOverWindowTest, testing::ValuesIn(kWays),
                         [](const testing::TestParamInfo<StartOver> &info) { return info.param.name; });

class ServerStartsOverRefusalWindowTest : public ServerStartsOverFixture {};

TEST_F(ServerStartsOverRefusalWindowTest,
       AStoredPasswordTheFreshServerRefusesLeadsToTheLogInScreenWithItsWord)
{
    SKIP_WITHOUT_WINDOW_DISPLAY();
    showLoggedIn();
    if (HasFatalFailure())
        return;
    // The password stored for the silent log-in is one the server refuses.
    LocalData::updateNormalUserInfo(QStringLiteral("13800138000"), QStringLiteral("000000"));
    startOver({"fresh_state", true, false});
    if (HasFatalFailure())
        return;

    ASSERT_TRUE(tapText("我"));
    EXPECT_TRUE(told(QStringLiteral("密码错误")));
    EXPECT_TRUE(waitUntil([&] { return frame()->presentedViewController() != nullptr; }));
    EXPECT_FALSE(LMUserDetail::isLogin());
    settle();
    EXPECT_TRUE(driver().visibleTexts().contains("登录"));
}

TEST_F(ServerStartsOverRefusalWindowTest, AStartWhoseStoredPasswordTheFreshServerRefusesEndsAtTheLogInScreen)
{
    SKIP_WITHOUT_WINDOW_DISPLAY();
    showLoggedIn();
    if (HasFatalFailure())
        return;
    LocalData::updateNormalUserInfo(QStringLiteral("13800138000"), QStringLiteral("000000"));
    startAgainAfter({"fresh_state", true, false});
    if (HasFatalFailure())
        return;

    EXPECT_TRUE(told(QStringLiteral("密码错误")));
    EXPECT_TRUE(waitUntil([&] { return frame()->presentedViewController() != nullptr; }));
    EXPECT_EQ(exchangesAndLogIns(), std::make_pair(qsizetype(1), qsizetype(1)))
        << again.requestLines().join('\n').toStdString();
    EXPECT_FALSE(LMUserDetail::isLogin());
    settle();
    EXPECT_TRUE(driver().visibleTexts().contains("登录"));
}

} // namespace
