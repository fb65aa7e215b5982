// The program itself, as a separate process: SIGTERM and SIGINT end it in order, and no data folder of a
// run (settings, credentials) is left in the temporary folder, neither its own nor one a killed run left.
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
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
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
        ASSERT_TRUE(program.waitForFinished(60000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit); // not ended by the signal itself
        EXPECT_EQ(runFolders(temporary), QStringList{liveRun});
    }
}
