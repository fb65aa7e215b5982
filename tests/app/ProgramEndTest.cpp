// The program itself, as a separate process: SIGTERM and SIGINT end it in order, and no data folder of a
// run (settings, credentials) is left in the temporary folder, neither its own nor one a killed run left;
// a whole tour against the local server ends every thread of ours before the application object goes.
#include "platform/foundation/ShutdownPoint.h"
#include "server/ApiServer.h"
#include "tests/net/NetFixture.h"
#include "tests/support/ShutdownReport.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

QStringList runFolders(const QString &temporary)
{
    return QDir(temporary).entryList({"halvio-run-*", "qt_temp-*"}, QDir::Dirs | QDir::NoDotAndDotDot);
}

// A run folder as a run of process `pid` would have left it, with a secret in it.
QString leaveFolder(const QString &temporary, qint64 pid)
{
    const QString folder = QString("%1/halvio-run-%2-AbCdEf").arg(temporary).arg(pid);
    EXPECT_TRUE(QDir().mkpath(folder + "/halvio/private"));
    QFile secrets(folder + "/halvio/private/credentials.json");
    EXPECT_TRUE(secrets.open(QIODevice::WriteOnly));
    secrets.write(R"({"LUMORA_SECRET":"left behind"})");
    return QFileInfo(folder).fileName();
}

} // namespace

TEST(ProgramEnd, TermAndIntEndATourInOrderAndClearWhatAKilledRunLeft)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        const QString temporary = testsupport::dataFolder() + QString("/tmp-%1").arg(signal);
        ASSERT_TRUE(QDir().mkpath(temporary));
        QProcess ended;
        ended.start("/bin/true");
        ASSERT_TRUE(ended.waitForStarted());
        const qint64 endedPid = ended.processId();
        ASSERT_TRUE(ended.waitForFinished());
        const QString killedRun = leaveFolder(temporary, endedPid);
        const QString liveRun = leaveFolder(temporary, ::getpid()); // a run still going: kept

        QProcess program;
        QProcessEnvironment environment = testsupport::childEnvironment();
        environment.insert("TMPDIR", temporary);
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // A server that does not answer: the tour waits at the log-in while the signal comes.
        program.start(HALVIO_PROGRAM,
                      {"--screenshots=" + temporary + "/screens", "--server=http://127.0.0.1:9"});
        ASSERT_TRUE(program.waitForStarted());
        const QString prefix = QString("halvio-run-%1-").arg(program.processId());
        // Started and its settings written: the run's folder holds the app's data.
        ASSERT_TRUE(testsupport::waitFor([&] {
            for (const QString &name : runFolders(temporary)) {
                if (name.startsWith(prefix) && QDir(temporary + "/" + name + "/halvio").exists())
                    return true;
            }
            return false;
        }));
        EXPECT_FALSE(runFolders(temporary).contains(killedRun));
        EXPECT_TRUE(runFolders(temporary).contains(liveRun));

        ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), signal), 0);
        ASSERT_TRUE(program.waitForFinished(testsupport::timeLeftMs(60000))) << "the program does not end";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit); // not ended by the signal itself
        EXPECT_EQ(runFolders(temporary), QStringList{liveRun});
    }
}

TEST(ProgramEnd, ATourEndsEveryThreadOfOursBeforeTheApplicationGoesAndLeavesNothingBehind)
{
    server::ApiServer server({kKey, kSecret});
    ASSERT_TRUE(server.loadSamples(HALVIO_SAMPLE_DIR).error.isEmpty());
    ASSERT_NE(server.listenLocal(), 0);
    const QString temporary = testsupport::dataFolder() + "/tmp";
    const QString reportFile = testsupport::dataFolder() + "/shutdown-report";
    ASSERT_TRUE(QDir().mkpath(temporary));

    QProcess program;
    QProcessEnvironment environment = testsupport::childEnvironment();
    environment.insert("TMPDIR", temporary);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("HALVIO_API_SECRET", kSecret);
    environment.insert(pf::ShutdownPoint::kReportVariable, reportFile);
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(HALVIO_PROGRAM, {"--screenshots=" + testsupport::dataFolder() + "/screens",
                                   "--server=" + server.baseUrl(), "--key=" + kKey});
    ASSERT_TRUE(program.waitForStarted());
    // The server is in this process: its replies go out while the event loop runs. Its log keeps only
    // the latest requests, so what the tour asked is noted on the way.
    bool loggedIn = false;
    bool pictures = false;
    ASSERT_TRUE(testsupport::waitFor(
        [&] {
            for (const server::RecordedRequest &request : server.requests()) {
                loggedIn = loggedIn || request.path == "/1.0/customer/login";
                pictures = pictures || request.path.startsWith("/files/");
            }
            return program.state() == QProcess::NotRunning;
        },
        240000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);

    // The tour logged in and showed the server's pictures, so the network threads and queues ran.
    EXPECT_TRUE(loggedIn);
    EXPECT_TRUE(pictures);
    const testsupport::ShutdownReport report = testsupport::ShutdownReport::read(reportFile);
    ASSERT_TRUE(report.written);
    EXPECT_TRUE(report.applicationAlive);
    EXPECT_EQ(report.own, QStringList()) << qPrintable(report.threads.join(", "));
    EXPECT_EQ(QDir(temporary).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
}
